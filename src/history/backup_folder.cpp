// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/backup_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "history/history_store.h"

namespace marvek::history {

namespace {

const QString nameFormat = QStringLiteral("yyyy-MM-dd-HHmmss");

// What a backup folder of the program holds; a folder with anything else is not its own.
bool holdsOnlyBackupFiles(const QString& folder) {
    static const QSet<QString> ours{historyFileName, QStringLiteral("sav.dat"),
                                    QStringLiteral("hof.dat")};
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot);
    bool hasHistory = false;
    for (const QFileInfo& entry : entries) {
        if (!ours.contains(entry.fileName()) || entry.isSymLink() || !entry.isFile())
            return false;
        hasHistory = hasHistory || entry.fileName() == historyFileName;
    }
    return hasHistory;
}

}  // namespace

QString BackupFolder::history() const {
    return QDir(path).filePath(historyFileName);
}

QString backupsDirectory(const QString& dataDirectory) {
    return QDir(dataDirectory).filePath(backupsFolderName);
}

QString backupFolderName(const QDateTime& when) {
    return when.toString(nameFormat);
}

std::optional<QDateTime> backupTakenAt(const QString& folderName) {
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}-\\d{6}$"));
    if (!pattern.match(folderName).hasMatch())
        return std::nullopt;
    const QDateTime taken = QDateTime::fromString(folderName, nameFormat);
    if (!taken.isValid())
        return std::nullopt;
    return taken;
}

std::vector<BackupFolder> listBackups(const QString& dataDirectory) {
    std::vector<BackupFolder> backups;
    const QDir folder(backupsDirectory(dataDirectory));
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        const std::optional<QDateTime> taken = backupTakenAt(entry.fileName());
        if (taken && holdsOnlyBackupFiles(entry.filePath()))
            backups.push_back({entry.filePath(), *taken});
    }
    std::sort(backups.begin(), backups.end(),
              [](const BackupFolder& a, const BackupFolder& b) { return a.taken > b.taken; });
    return backups;
}

}  // namespace marvek::history
