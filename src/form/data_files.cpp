#include "form/data_files.h"

#include "form/line_file.h"
#include "form/marvek_car.h"

namespace marvek {

namespace {

void warnNotSaved(MarvekCar& form, const QString& fileName, const QString& error) {
    form.dialogs().tell(QStringLiteral("%1 COULD NOT BE SAVED (%2). THE OLD FILE IS KEPT; "
                                       "THE PROGRAM GOES ON WITH WHAT IT HOLDS.")
                            .arg(fileName, error),
                        warningTitle);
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
}

bool saveDataFile(MarvekCar& form, const TextArray& slots, const QString& fileName) {
    QString error;
    if (writeLineFile(form.dataFile(fileName), slots.lines(), &error))
        return true;
    warnNotSaved(form, fileName, error);
    return false;
}

FileContent readDataFileContent(const MarvekCar& form, const QString& fileName) {
    return readFileContent(form.dataFile(fileName));
}

bool restoreDataFileContent(MarvekCar& form, const QString& fileName, const FileContent& content,
                            int lineCount) {
    QString error;
    if (putFileContent(form.dataFile(fileName), content, lineCount, &error))
        return true;
    warnNotSaved(form, fileName, error);
    return false;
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
