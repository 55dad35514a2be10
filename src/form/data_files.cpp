#include "form/data_files.h"

#include <QDir>
#include <QFileInfo>

#include "form/line_file.h"
#include "form/marvek_car.h"

namespace marvek {

namespace {

// Says what became of the file and, when the folder is what cannot be written (a writable
// file in a read-only folder cannot be replaced either), names the folder rather than leave
// the player looking at the file's own permissions.
void warnNotSaved(MarvekCar& form, const QString& fileName, const QString& error) {
    const QString kept = QFileInfo(form.dataFile(fileName)).isFile()
                             ? QStringLiteral("THE OLD FILE IS KEPT")
                             : QStringLiteral("THERE WAS NO OLD FILE");
    const QFileInfo folder(form.dataDirectory());
    const QString cause =
        folder.isDir() && folder.isWritable()
            ? QStringLiteral(" (%1)").arg(error)
            : QStringLiteral(": THE FOLDER %1 CANNOT BE WRITTEN (%2)")
                  .arg(QDir::toNativeSeparators(folder.absoluteFilePath()), error);
    form.dialogs().tell(
        QStringLiteral("%1 COULD NOT BE SAVED%2. %3; THE PROGRAM GOES ON WITH WHAT IT HOLDS.")
            .arg(fileName, cause, kept),
        warningTitle);
}

// Whether the file may be written now: it is as the program last read or wrote it, or the
// player agrees to replace what it holds. A No counts as a failed write.
bool mayOverwrite(MarvekCar& form, const QString& fileName) {
    const QString path = form.dataFile(fileName);
    // A folder in the file's place cannot be overwritten: the write fails and says so.
    if (QFileInfo(path).isDir())
        return true;
    const FileContent now = readFileContent(path);
    if (!form.knownFiles.changedOutside(fileName, now))
        return true;
    const QString question =
        form.knownFiles.unreadable(fileName)
            ? QStringLiteral("%1 COULD NOT BE READ, SO WHAT IT HOLDS IS NOT KNOWN. OVERWRITE IT?")
            : QStringLiteral(
                  "%1 HAS BEEN CHANGED OUTSIDE THE PROGRAM SINCE IT WAS LAST READ OR "
                  "SAVED. OVERWRITE IT?");
    if (form.dialogs().ask(question.arg(fileName), warningTitle))
        return true;
    form.knownFiles.setWriteFailed(fileName, true);
    return false;
}

// Writes `content` as the file, after the check above; remembers what the file holds after.
bool writeDataFile(MarvekCar& form, const QString& fileName, const FileContent& content,
                   int lineCount) {
    if (!mayOverwrite(form, fileName))
        return false;
    QString error;
    if (!putFileContent(form.dataFile(fileName), content, lineCount, &error)) {
        form.knownFiles.setWriteFailed(fileName, true);
        warnNotSaved(form, fileName, error);
        return false;
    }
    form.knownFiles.remember(fileName, content);
    form.knownFiles.setWriteFailed(fileName, false);
    return true;
}

// Why the file cannot serve as it is; empty when it is fit to be read.
QString damage(const FileContent& content, const QString& fileName, int lineCount) {
    switch (content.state) {
        case FileContent::State::Missing:
            return QStringLiteral("%1 IS MISSING.").arg(fileName);
        case FileContent::State::Unreadable:
            return QStringLiteral("%1 CANNOT BE READ (%2).").arg(fileName, content.error);
        case FileContent::State::Present:
            break;
    }
    const qsizetype lines = completeLineCount(content.bytes);
    if (lines >= lineCount)
        return QString();
    return QStringLiteral("%1 HAS ONLY %2 OF ITS %3 LINES.")
        .arg(fileName)
        .arg(lines)
        .arg(lineCount);
}

}  // namespace

void loadDataFile(MarvekCar& form, TextArray& slots, const QString& fileName,
                  QString (*blank)(int k)) {
    const LineFileRead read = readLineFile(form.dataFile(fileName), slots.size());
    if (!read.error.isEmpty()) {
        form.dialogs().tell(QStringLiteral("%1 COULD NOT BE READ (%2). IT IS TAKEN AS EMPTY.")
                                .arg(fileName, read.error),
                            warningTitle);
    }
    slots.load(read.lines, blank);
    // Memory holds the file as it is now: nothing of it is left unsaved.
    form.knownFiles.remember(fileName, read.content);
    form.knownFiles.setWriteFailed(fileName, false);
}

bool saveDataFile(MarvekCar& form, const TextArray& slots, const QString& fileName) {
    FileContent content;
    content.state = FileContent::State::Present;
    content.bytes = lineFileBytes(slots.lines());
    return writeDataFile(form, fileName, content, slots.size());
}

FileContent readDataFileContent(const MarvekCar& form, const QString& fileName) {
    return readFileContent(form.dataFile(fileName));
}

bool restoreDataFileContent(MarvekCar& form, const QString& fileName, const FileContent& content,
                            int lineCount) {
    return writeDataFile(form, fileName, content, lineCount);
}

bool offerBackupIfDamaged(MarvekCar& form, const QString& fileName, int lineCount) {
    const QString path = form.dataFile(fileName);
    const QString why = damage(readFileContent(path), fileName, lineCount);
    if (why.isEmpty())
        return false;
    const FileContent backup = readFileContent(backupPath(path));
    if (backup.state != FileContent::State::Present || !isWholeLineFile(backup.bytes, lineCount))
        return false;
    const QString backupName = fileName + QStringLiteral(".bak");
    if (!form.dialogs().ask(
            QStringLiteral("%1 ITS BACKUP %2 IS WHOLE. LOAD THE BACKUP?").arg(why, backupName),
            warningTitle))
        return false;
    QString error;
    if (putFileContent(path, backup, lineCount, &error))
        return true;
    form.dialogs().tell(
        QStringLiteral("THE BACKUP %1 COULD NOT BE PUT IN PLACE OF %2 (%3). %2 IS READ AS IT IS.")
            .arg(backupName, fileName, error),
        warningTitle);
    return false;
}

}  // namespace marvek
