// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/automatic_backups.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSemaphore>
#include <QThread>
#include <algorithm>
#include <numeric>

#include "form/line_file.h"
#include "form/whole_file_writer.h"
#include "history/backup_folder.h"
#include "history/history_copy.h"
#include "history/history_store.h"
#include "platform/native_files.h"

namespace marvek::history {

namespace {

const QString partialSuffix = QStringLiteral(".partial");
const QString savedCampaignName = QStringLiteral("sav.dat");
const QString hallOfFameName = QStringLiteral("hof.dat");

enum class Kept { No, Newest, Month };

int monthNumber(const QDate& date) {
    return date.year() * 12 + date.month() - 1;
}

// What a backup folder may hold while it is written or deleted: its files, what SQLite keeps
// beside the copy it writes, and the temporary files whole files are written through
// ("<name>.XXXXXX"). Checked without a regular expression, as backup_folder.cpp says why.
bool isBackupFileName(const QString& name) {
    static const QStringList historyFiles{
        historyFileName, historyFileName + QStringLiteral("-journal"),
        historyFileName + QStringLiteral("-wal"), historyFileName + QStringLiteral("-shm")};
    if (historyFiles.contains(name))
        return true;
    for (const QString& file : {savedCampaignName, hallOfFameName}) {
        if (name == file)
            return true;
        const qsizetype suffix = file.size() + 1;
        if (name.size() != suffix + 6 || !name.startsWith(file) || name.at(file.size()) != u'.')
            continue;
        return std::all_of(name.begin() + suffix, name.end(), [](QChar letter) {
            return (letter >= u'A' && letter <= u'Z') || (letter >= u'a' && letter <= u'z') ||
                   (letter >= u'0' && letter <= u'9');
        });
    }
    return false;
}

// Deletes a backup's files and then its folder, which is left as it is when anything else is
// in it: only what the program wrote there is removed.
void removeBackupFiles(const QString& folder) {
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (isBackupFileName(entry.fileName()) && !entry.isSymLink())
            QFile::remove(entry.filePath());
    }
    QDir(QFileInfo(folder).path()).rmdir(QFileInfo(folder).fileName());
}

// A finished backup is first renamed to an unfinished one, so that a deletion cut short
// leaves a folder that the next start removes, never a backup that lacks a file.
void deleteBackup(const QString& folder) {
    const QString unfinished = folder + partialSuffix;
    if (QFileInfo::exists(unfinished) || QFileInfo(unfinished).isSymLink())
        return;
    if (!QDir().rename(folder, unfinished))
        return;
    removeBackupFiles(unfinished);
}

qint64 folderBytes(const QString& folder) {
    qint64 bytes = 0;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        bytes += entry.size();
    return bytes;
}

void pruneBackups(const QString& dataDirectory, qint64 historyBytes) {
    const std::vector<BackupFolder> backups = listBackups(dataDirectory);
    std::vector<SizedBackup> sized;
    sized.reserve(backups.size());
    for (const BackupFolder& backup : backups)
        sized.push_back({backup.taken, folderBytes(backup.path)});
    for (const size_t index : backupsToPrune(sized, QDateTime::currentDateTime(), historyBytes))
        deleteBackup(backups[index].path);
}

// The history's consistent copy into `target`, made by SQLite on a connection of this
// thread's own (copyHistoryFile); `copied` is called once the copy is made, or has failed.
QString copyHistoryInto(const QString& history, const QString& target,
                        const std::function<void()>& copied) {
    const QString problem = copyHistoryFile(history, target);
    copied();
    return problem;
}

}  // namespace

struct AutomaticBackups::Files {
    QString name;  // of the backup's folder
    std::optional<QByteArray> savedCampaign;
    std::optional<QByteArray> hallOfFame;
};

namespace {

struct Outcome {
    QString folder;   // the backup written
    QString problem;  // why none was
};

// Writes the backup into "<name>.partial", renamed to its name once whole, and prunes.
Outcome writeBackup(const QString& dataDirectory, const QString& name,
                    const std::optional<QByteArray>& savedCampaign,
                    const std::optional<QByteArray>& hallOfFame,
                    const std::function<void()>& copied) {
    const QString backups = backupsDirectory(dataDirectory);
    if (!QDir().mkpath(backups))
        return {{}, QStringLiteral("the folder cannot be made")};
    QDir folder(backups);
    const QString unfinished = folder.filePath(name + partialSuffix);
    if (!folder.mkdir(name + partialSuffix))
        return {{}, QStringLiteral("no folder can be made in it")};
    const auto fail = [&](const QString& problem) {
        removeBackupFiles(unfinished);
        return Outcome{{}, problem};
    };
    const std::pair<const QString&, const std::optional<QByteArray>&> files[] = {
        {savedCampaignName, savedCampaign}, {hallOfFameName, hallOfFame}};
    for (const auto& [fileName, bytes] : files) {
        QString error;
        if (bytes && !writeWholeFile(QDir(unfinished).filePath(fileName), *bytes, &error))
            return fail(error);
    }
    const QString history = QDir(dataDirectory).filePath(historyFileName);
    const QString copy = QDir(unfinished).filePath(historyFileName);
    if (const QString problem = copyHistoryInto(history, copy, copied); !problem.isEmpty())
        return fail(problem);
    native::syncDirectory(unfinished);
    if (!folder.rename(name + partialSuffix, name))
        return fail(QStringLiteral("the finished backup cannot be renamed"));
    native::syncDirectory(backups);
    const QString finished = folder.filePath(name);
    // The history's size as a backup of it takes, with the two files beside it: ten backups
    // of a history that did not grow take ten times that.
    pruneBackups(dataDirectory, folderBytes(finished));
    return {finished, {}};
}

}  // namespace

std::vector<size_t> backupsToPrune(const std::vector<SizedBackup>& backups, const QDateTime& now,
                                   qint64 historyBytes) {
    std::vector<size_t> newestFirst(backups.size());
    std::iota(newestFirst.begin(), newestFirst.end(), size_t{0});
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [&](size_t a, size_t b) { return backups[a].taken > backups[b].taken; });
    std::vector<Kept> kept(backups.size(), Kept::No);
    const int thisMonth = monthNumber(now.date());
    std::vector<int> monthsSeen;
    for (size_t rank = 0; rank < newestFirst.size(); ++rank) {
        const size_t index = newestFirst[rank];
        const int month = monthNumber(backups[index].taken.date());
        const bool recentMonth = month <= thisMonth && month > thisMonth - monthsWithABackupKept;
        const bool monthNew =
            std::find(monthsSeen.begin(), monthsSeen.end(), month) == monthsSeen.end();
        if (monthNew)
            monthsSeen.push_back(month);
        if (rank < static_cast<size_t>(newestBackupsKept))
            kept[index] = Kept::Newest;
        else if (recentMonth && monthNew)
            kept[index] = Kept::Month;
    }
    qint64 keptBytes = 0;
    for (size_t index = 0; index < backups.size(); ++index) {
        if (kept[index] != Kept::No)
            keptBytes += backups[index].bytes;
    }
    const qint64 bound = backupsSizeFactor * historyBytes;
    // Oldest first: the months' backups, then the newest ones but the very newest.
    for (const Kept dropped : {Kept::Month, Kept::Newest}) {
        for (size_t rank = newestFirst.size(); rank-- > 1 && keptBytes > bound;) {
            const size_t index = newestFirst[rank];
            if (kept[index] != dropped)
                continue;
            kept[index] = Kept::No;
            keptBytes -= backups[index].bytes;
        }
    }
    std::vector<size_t> deleted;
    for (size_t index = 0; index < backups.size(); ++index) {
        if (kept[index] == Kept::No)
            deleted.push_back(index);
    }
    return deleted;
}

bool runBackupDue(const std::optional<QDateTime>& newest, const QDateTime& now) {
    if (!newest)
        return true;
    const qint64 since = newest->secsTo(now);
    // A newest backup dated ahead of now was taken before the clock was put back.
    return since >= secondsBetweenRunBackups || since < 0;
}

void removeUnfinishedBackups(const QString& dataDirectory) {
    const QDir folder(backupsDirectory(dataDirectory));
    if (!folder.exists())
        return;
    const QFileInfoList entries =
        folder.entryInfoList({QStringLiteral("*") + partialSuffix},
                             QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName().chopped(partialSuffix.size());
        if (backupTakenAt(name))
            removeBackupFiles(entry.filePath());
    }
}

AutomaticBackups::AutomaticBackups(QString dataDirectory, Warning warn,
                                   std::function<bool()> wanted)
    : dataDirectory_(std::move(dataDirectory)), warn_(std::move(warn)), wanted_(std::move(wanted)) {
    removeUnfinishedBackups(dataDirectory_);
}

AutomaticBackups::~AutomaticBackups() {
    for (const std::unique_ptr<QThread>& worker : workers_)
        worker->wait();
}

void AutomaticBackups::afterEntry() {
    ++entriesWaiting_;
    if (!QCoreApplication::instance()) {
        takeWaitingEntries();
        return;
    }
    QMetaObject::invokeMethod(this, &AutomaticBackups::takeWaitingEntries, Qt::QueuedConnection);
}

// One backup for the entries of the actions just ended.
void AutomaticBackups::takeWaitingEntries() {
    if (std::exchange(entriesWaiting_, 0) > 0)
        take(false);
}

void AutomaticBackups::beforeBattle() {
    if (std::exchange(runAsked_, true))
        return;
    if (wanted_ && !wanted_())
        return;
    const std::vector<BackupFolder> backups = listBackups(dataDirectory_);
    if (!runBackupDue(backups.empty() ? std::nullopt : std::optional(backups.front().taken),
                      QDateTime::currentDateTime()))
        return;
    // The battle's write waits until the history is copied, so that the copy is the history
    // without it: SQLite takes the copy's picture only once the copy has begun to read, which
    // no signal from the copy can tell. A copy takes some milliseconds even of a long history
    // (18 MB in 60 to 80 ms); the battle waits half a second at most, and a copy slower than
    // that may then hold it too, whole all the same.
    take(true);
}

bool AutomaticBackups::busy() const {
    return std::any_of(
        workers_.begin(), workers_.end(),
        [](const std::unique_ptr<QThread>& worker) { return !worker->isFinished(); });
}

void AutomaticBackups::finish() {
    takeWaitingEntries();
    for (const std::unique_ptr<QThread>& worker : workers_)
        worker->wait();
    // Their outcomes, warnings included.
    QCoreApplication::sendPostedEvents(this);
    reapFinished();
}

void AutomaticBackups::take(bool waitForSnapshot) {
    if (wanted_ && !wanted_())
        return;
    if (!QFileInfo::exists(QDir(dataDirectory_).filePath(historyFileName)))
        return;
    reapFinished();
    Files files;
    files.name = backupFolderName(freeMoment());
    const QDir data(dataDirectory_);
    for (const auto& [fileName, bytes] : {std::pair{savedCampaignName, &files.savedCampaign},
                                          {hallOfFameName, &files.hallOfFame}}) {
        const FileContent content = readFileContent(data.filePath(fileName));
        if (content.state == FileContent::State::Present)
            *bytes = content.bytes;
    }
    namesTaken_.insert(files.name);
    const auto snapshot = std::make_shared<QSemaphore>(0);
    std::unique_ptr<QThread> worker(QThread::create([this, directory = dataDirectory_, files,
                                                     snapshot] {
        const Outcome outcome = writeBackup(directory, files.name, files.savedCampaign,
                                            files.hallOfFame, [&snapshot] { snapshot->release(); });
        snapshot->release();
        QMetaObject::invokeMethod(
            this,
            [this, outcome, name = files.name] {
                namesTaken_.remove(name);
                if (!outcome.problem.isEmpty())
                    warnOnce(outcome.problem);
                Q_EMIT written(outcome.folder);
            },
            Qt::QueuedConnection);
    }));
    worker->start(QThread::LowPriority);
    workers_.push_back(std::move(worker));
    if (waitForSnapshot)
        snapshot->tryAcquire(1, 500);
}

// Now, to the second, or the first second after it that no backup is named for.
QDateTime AutomaticBackups::freeMoment() const {
    QDateTime moment = QDateTime::currentDateTime();
    moment.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    const QDir folder(backupsDirectory(dataDirectory_));
    while (true) {
        const QString name = backupFolderName(moment);
        if (!namesTaken_.contains(name) && !QFileInfo::exists(folder.filePath(name)) &&
            !QFileInfo::exists(folder.filePath(name + partialSuffix)))
            return moment;
        moment = moment.addSecs(1);
    }
}

void AutomaticBackups::reapFinished() {
    std::erase_if(workers_,
                  [](const std::unique_ptr<QThread>& worker) { return worker->isFinished(); });
}

void AutomaticBackups::warnOnce(const QString& problem) {
    if (std::exchange(warned_, true) || !warn_)
        return;
    warn_(QStringLiteral("AN AUTOMATIC BACKUP OF THE CAMPAIGN HISTORY COULD NOT BE WRITTEN INTO "
                         "%1 (%2). PLAY GOES ON; THE CAMPAIGN, THE HALL OF FAME AND THE HISTORY "
                         "ARE SAVED AS ALWAYS, AND NO OTHER FAILED BACKUP IS SHOWN IN THIS RUN.")
              .arg(QDir::toNativeSeparators(backupsDirectory(dataDirectory_)), problem));
}

}  // namespace marvek::history
