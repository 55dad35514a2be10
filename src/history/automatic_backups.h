// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThread;

// The backups the program takes by itself (backup_folder.h names and lists them): one after
// each entry into the hall of fame, and one before the first battle a run records, which is
// the history as the run found it, at most one an hour. Each is a consistent copy of the
// history made by SQLite on a connection of its own in a thread of its own, so that no click
// waits for it (but for the first battle of a run, which waits half a second at most for the
// copy of the history without it), with sav.dat and hof.dat as they were when it was asked for. An
// unfinished one is a "<name>.partial" folder that no listing takes and the next start removes; a
// program that ends while one is being written does not wait for it. After each backup the older
// ones are pruned (backupsToPrune). A backup that fails warns once in a run and stops nothing.
namespace marvek::history {

// How many of the newest backups are always kept, how many months back one a month is kept
// (this one included), and how many times the history's size all of them may take at most.
inline constexpr int newestBackupsKept = 10;
inline constexpr int monthsWithABackupKept = 12;
inline constexpr int backupsSizeFactor = 10;
// The least time between two backups of runs that begin; an entry is backed up regardless.
inline constexpr qint64 secondsBetweenRunBackups = 60 * 60;

struct SizedBackup {
    QDateTime taken;
    qint64 bytes = 0;  // of every file in it
};

// The backups (in any order) to delete now, by their index in `backups`: everything but the
// newest newestBackupsKept and the newest of each of the last monthsWithABackupKept months,
// and then, while the kept ones take more than backupsSizeFactor times `historyBytes`, the
// oldest of those kept for their month, and last the oldest of the others; the newest one is
// never deleted. `historyBytes` is what a backup of the history takes now.
std::vector<size_t> backupsToPrune(const std::vector<SizedBackup>& backups, const QDateTime& now,
                                   qint64 historyBytes);

// Whether a run that begins at `now` backs the history up, the newest backup taken at `newest`.
bool runBackupDue(const std::optional<QDateTime>& newest, const QDateTime& now);

// Removes what backups cut short left in `dataDirectory`'s backups folder: the program's
// "<name>.partial" folders, holding nothing but a backup's files.
void removeUnfinishedBackups(const QString& dataDirectory);

class AutomaticBackups final : public QObject {
    Q_OBJECT
public:
    using Warning = std::function<void(const QString& message)>;

    // `warn` shows the one warning of a run; `wanted` tells whether the player wants the
    // backups now (asked at each). Removes what backups cut short left (the program's start).
    AutomaticBackups(QString dataDirectory, Warning warn, std::function<bool()> wanted);
    // Waits for the backups being written: a program that must not wait ends without this
    // (see busy()).
    ~AutomaticBackups() override;
    AutomaticBackups(const AutomaticBackups&) = delete;
    AutomaticBackups& operator=(const AutomaticBackups&) = delete;

    // An entry into the hall of fame was recorded: backed up once the action that made it has
    // written its files (when the program next takes its events).
    void afterEntry();
    // A battle is about to be recorded: the first of a run is preceded by a backup when due.
    void beforeBattle();

    // Whether a backup is being written now.
    bool busy() const;
    // Takes the backups asked for and waits until each is written or has failed, its warning
    // shown: for a program that wants them done before going on.
    void finish();

Q_SIGNALS:
    // A backup was written (the folder, empty when it failed) and the older ones pruned.
    void written(const QString& folder);

private:
    struct Files;
    void takeWaitingEntries();
    void take(bool waitForSnapshot);
    QDateTime freeMoment() const;
    void reapFinished();
    void warnOnce(const QString& problem);

    QString dataDirectory_;
    Warning warn_;
    std::function<bool()> wanted_;
    bool runAsked_ = false;
    bool warned_ = false;
    int entriesWaiting_ = 0;
    QSet<QString> namesTaken_;  // of the backups being written
    std::vector<std::unique_ptr<QThread>> workers_;
};

}  // namespace marvek::history
