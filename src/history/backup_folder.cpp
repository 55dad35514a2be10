// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/backup_folder.h"

#include <QDir>
#include <QFileInfo>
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

// Checked letter by letter, not by a regular expression: the backups' thread lists the backups,
// and a regular expression matched in a thread gives it a JIT stack that Qt frees only in the
// runtime's thread-exit callbacks, holding the runtime's lock of thread keys. On Windows a
// thread still there when the program ends is killed with that lock held (QThread::wait returns
// before the thread has ended), and the runtime's own end then waits for the lock for ever;
// under Wine that freeing blocks until then, every time.
std::optional<QDateTime> backupTakenAt(const QString& folderName) {
    // "yyyy-MM-dd-HHmmss"
    if (folderName.size() != nameFormat.size())
        return std::nullopt;
    for (qsizetype at = 0; at < folderName.size(); ++at) {
        const bool dash = at == 4 || at == 7 || at == 10;
        const QChar letter = folderName.at(at);
        if (dash ? letter != QLatin1Char('-')
                 : letter < QLatin1Char('0') || letter > QLatin1Char('9'))
            return std::nullopt;
    }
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
