// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// The backups the program takes by itself, in a folder "backups" beside the data files. Each
// backup is a folder of its own named for the moment it was taken ("2027-01-04-093000"),
// holding history.db and the sav.dat and hof.dat of that moment (those that existed). A backup
// is written under a name that no listing takes ("<name>.partial") and renamed into place whole, so
// a folder with a backup's name always holds a finished one. Only folders of that name and
// holding nothing but those files are the program's: anything else there is the player's and
// is never listed, pruned or deleted.
namespace marvek::history {

inline const QString backupsFolderName = QStringLiteral("backups");

struct BackupFolder {
    QString path;             // the backup's folder
    QDateTime taken;          // local time, to the second, as its name says
    QString history() const;  // its history.db
};

// `dataDirectory`/backups.
QString backupsDirectory(const QString& dataDirectory);

// The name of the folder of a backup taken at `when`.
QString backupFolderName(const QDateTime& when);

// When a backup of that name was taken; nothing for a name that is no backup's.
std::optional<QDateTime> backupTakenAt(const QString& folderName);

// The program's finished backups in `dataDirectory`, newest first.
std::vector<BackupFolder> listBackups(const QString& dataDirectory);

}  // namespace marvek::history
