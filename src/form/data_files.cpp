// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/data_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "form/kept_aside.h"
#include "form/line_file.h"
#include "form/marvek_car.h"
#include "form/text_array.h"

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

enum class DamagedOnDisk { None, KeptAside, Refused };
DamagedOnDisk keepDamagedAside(MarvekCar& form, const QString& fileName);

// Writes `content` as the file, after the checks above and below; remembers what the file
// holds after.
bool writeDataFile(MarvekCar& form, const QString& fileName, const FileContent& content,
                   int lineCount) {
    const DamagedOnDisk damaged = keepDamagedAside(form, fileName);
    if (damaged == DamagedOnDisk::Refused) {
        form.knownFiles.setWriteFailed(fileName, true);
        return false;
    }
    // A damaged file the player agreed to replace is asked about no more.
    if (damaged == DamagedOnDisk::None && !mayOverwrite(form, fileName))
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

// The words of a warning for a file that was not read.
QString faultWords(ReadFault fault, const QString& error) {
    switch (fault) {
        case ReadFault::NotRegular:
            return QStringLiteral("IS NOT A REGULAR FILE");
        case ReadFault::TooLarge:
            return QStringLiteral("IS TOO LARGE (OVER %1 KB)").arg(dataFileBound / 1024);
        case ReadFault::Failed:
        case ReadFault::None:
            break;
    }
    return QStringLiteral("CANNOT BE READ (%1)").arg(error);
}

// Why the file cannot serve as it is; empty when it is fit to be read. A last line without
// its line ending is read as it is, so a file lacking only that is whole.
QString damage(const FileContent& content, const QString& fileName, int lineCount) {
    switch (content.state) {
        case FileContent::State::Missing:
            return QStringLiteral("%1 IS MISSING").arg(fileName);
        case FileContent::State::Unreadable:
            return fileName + QLatin1Char(' ') + faultWords(content.fault, content.error);
        case FileContent::State::Present:
            break;
    }
    const qsizetype lines = readLineCount(content.bytes);
    if (lines >= lineCount)
        return QString();
    return QStringLiteral("%1 HAS ONLY %2 OF ITS %3 LINES").arg(fileName).arg(lines).arg(lineCount);
}

// What the file holds and when it was last changed, for the player to choose by.
QString heldBy(const QString& path, const FileContent& content, int lineCount,
               DataFileSummary summary) {
    QStringList parts;
    if (summary && content.state == FileContent::State::Present)
        parts.push_back(summary(splitLines(content.bytes, lineCount)));
    const QFileInfo info(path);
    if (info.exists()) {
        parts.push_back(QStringLiteral("CHANGED ") +
                        info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(parts.join(u", "));
}

// A file that was not read for what it is (a pipe, a link to a device, a huge file) may hold
// what the player wants, and writing through it could reach what it leads to: it is written
// over only when the player says so, and is then kept aside first. A directory cannot be
// written over at all; the write says so itself.
DamagedOnDisk keepDamagedAside(MarvekCar& form, const QString& fileName) {
    const QString path = form.dataFile(fileName);
    const ReadFault fault = fileTypeFault(path);
    if (fault == ReadFault::None || QFileInfo(path).isDir())
        return DamagedOnDisk::None;
    const QString kept = QFileInfo(asideName(path, damagedAside)).fileName();
    if (!form.dialogs().ask(QStringLiteral("%1 %2. IT WAS NOT READ. SAVE OVER IT? %1 IS KEPT "
                                           "AS %3.")
                                .arg(fileName, faultWords(fault, QString()), kept),
                            warningTitle))
        return DamagedOnDisk::Refused;
    QString error;
    if (keepAside(path, damagedAside, &error).isEmpty()) {
        warnNotSaved(form, fileName, error);
        return DamagedOnDisk::Refused;
    }
    return DamagedOnDisk::KeptAside;
}

}  // namespace

void loadDataFile(MarvekCar& form, TextArray& slots, const QString& fileName,
                  QString (*blank)(int k)) {
    const LineFileRead read = readLineFile(form.dataFile(fileName), slots.size());
    // Told once, not at every read of the same file (the hall of fame is read at many clicks).
    if (read.fault != ReadFault::None && !form.knownFiles.lastSeenAs(fileName, read.content)) {
        const QString why = read.fault == ReadFault::Failed
                                ? QStringLiteral("COULD NOT BE READ (%1)").arg(read.error)
                                : faultWords(read.fault, read.error);
        form.dialogs().tell(QStringLiteral("%1 %2. IT IS TAKEN AS EMPTY.").arg(fileName, why),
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

bool offerBackupIfDamaged(MarvekCar& form, const QString& fileName, int lineCount,
                          DataFileSummary summary) {
    const QString path = form.dataFile(fileName);
    const FileContent content = readFileContent(path);
    const QString why = damage(content, fileName, lineCount);
    if (why.isEmpty())
        return false;
    const QString backupFile = backupPath(path);
    const QString backupName = fileName + QStringLiteral(".bak");
    const FileContent backup = readFileContent(backupFile);
    const bool backupWhole =
        backup.state == FileContent::State::Present && isWholeLineFile(backup.bytes, lineCount);
    const QString backupWhy = damage(backup, backupName, lineCount);
    // A backup that reads well but is not as the program writes it is not the program's.
    if (!backupWhole && (backupWhy.isEmpty() || backup.state == FileContent::State::Missing))
        return false;
    // A missing file beside a damaged backup is a fresh start.
    const bool present = content.state != FileContent::State::Missing;
    if (!backupWhole && !present)
        return false;

    const QString file = why + heldBy(path, content, lineCount, summary);
    const QString spare = backupWhole
                              ? QStringLiteral("ITS BACKUP %1 IS WHOLE%2")
                                    .arg(backupName, heldBy(backupFile, backup, lineCount, summary))
                              : backupWhy + heldBy(backupFile, backup, lineCount, summary);
    const QString both =
        QStringLiteral("BOTH %1 AND ITS BACKUP %2 ARE DAMAGED. ").arg(fileName, backupName);
    if (backup.state != FileContent::State::Present) {
        form.dialogs().tell(
            QStringLiteral("%1%2. %3. %4 IS READ AS IT IS.").arg(both, file, spare, fileName),
            warningTitle);
        return false;
    }
    const QString kept = QFileInfo(asideName(path, damagedAside)).fileName();
    const QString keeping =
        present ? QStringLiteral(" %1 IS THEN KEPT AS %2.").arg(fileName, kept) : QString();
    const QString prompt =
        backupWhole ? QStringLiteral("%1. %2. LOAD THE BACKUP?%3").arg(file, spare, keeping)
                    : QStringLiteral("%1%2. %3. LOAD THE BACKUP?%5 NO READS %4 AS IT IS.")
                          .arg(both, file, spare, fileName, keeping);
    if (!form.dialogs().ask(prompt, warningTitle))
        return false;

    QString error;
    const QString keptAt = present ? keepAside(path, damagedAside, &error) : QString();
    if (present && keptAt.isEmpty()) {
        form.dialogs().tell(QStringLiteral("THE BACKUP %1 COULD NOT BE PUT IN PLACE OF %2 (%3). "
                                           "%2 IS READ AS IT IS.")
                                .arg(backupName, fileName, error),
                            warningTitle);
        return false;
    }
    if (putFileContent(path, backup, lineCount, &error))
        return true;
    if (!keptAt.isEmpty())
        renameAside(keptAt, path);
    form.dialogs().tell(
        QStringLiteral("THE BACKUP %1 COULD NOT BE PUT IN PLACE OF %2 (%3). %2 IS READ AS IT IS.")
            .arg(backupName, fileName, error),
        warningTitle);
    return false;
}

namespace {

// QSaveFile's temporary file: the file's name, a dot and six letters; and the name a backup is
// linked to before it takes the backup's place. Checked by hand: a regular expression would
// load its engine into every start for these few names.
bool isLeftoverName(const QString& name) {
    for (const char* file : {"sav.dat", "hof.dat"}) {
        const QString base = QLatin1String(file);
        for (const QString& stem : {base + QLatin1Char('.'), base + QStringLiteral(".bak.")}) {
            if (!name.startsWith(stem))
                continue;
            const QStringView rest = QStringView(name).mid(stem.size());
            const bool sixLetters =
                rest.size() == 6 && std::all_of(rest.begin(), rest.end(), [](QChar c) {
                    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
                });
            if (sixLetters)
                return true;
        }
        if (name == base + QStringLiteral(".bak.new"))
            return true;
    }
    return false;
}

}  // namespace

int removeLeftovers(const QString& directory, const QDateTime& before) {
    int removed = 0;
    const QDir dir(directory);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!isLeftoverName(entry.fileName()) || entry.isSymLink() || !entry.isFile())
            continue;
        if (entry.lastModified() >= before)
            continue;
        if (QFile::remove(entry.filePath()))
            ++removed;
    }
    if (removed > 0)
        syncDirectoryOf(dir.filePath(QStringLiteral("sav.dat")));
    return removed;
}

}  // namespace marvek
