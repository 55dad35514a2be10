// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <utility>

#include "form/kept_aside.h"
#include "form/line_file.h"
#include "history/history_copy.h"
#include "history/history_restore.h"
#include "history/history_schema.h"
#include "history/read_only_opening.h"
#include "history/records_from_rows.h"
#include "history/saved_campaign_reconciling.h"
#include "history/sql_statements.h"
#include "platform/native_files.h"

namespace marvek::history {

void bringUpToDate(const QSqlDatabase& database, const QString& directory, FileWrite write) {
    run(database, QStringLiteral("PRAGMA synchronous = FULL"));
    run(database, QStringLiteral("PRAGMA foreign_keys = ON"));
    migrateSchema(database);
    const SavedCampaign saved = readSavedCampaign(directory);
    Transaction transaction(database, Transaction::Kind::Write);
    reconcileWithSavedCampaign(database, saved);
    if (write == FileWrite::Always)
        run(database, QStringLiteral("PRAGMA user_version = %1").arg(currentSchemaVersion()));
    transaction.commit();
}

// Opens nothing yet. Qt SQL keeps connections in one register by name, so the counter gives each
// object, the viewer included, a connection of its own.
HistoryStore::Database::Database(HistoryStore& owner, QString directory, Warning warn,
                                 Access access)
    : owner_(owner),
      directory_(std::move(directory)),
      warn_(std::move(warn)),
      access_(access),
      connectionName_(QStringLiteral("marvek-history-%1").arg(nextConnection++)) {}

HistoryStore::Database::~Database() {
    closeConnection();
}

QString HistoryStore::Database::path() const {
    return QDir(directory_).filePath(historyFileName);
}

bool HistoryStore::Database::ensureOpen() {
    if (status_ == Status::Open)
        return true;
    if (status_ == Status::Disabled)
        return false;
    if (access_ == Access::Record) {
        if (const QString restore = finishInterruptedRestore(path()); !restore.isEmpty())
            warnOnce(restore);
    }
    try {
        openFile();
        changedFrom_ = HistoryStore::anyCampaign;
        status_ = Status::Open;
        disabledReason_.clear();
        return true;
    } catch (const HistoryProblem& problem) {
        const bool aside =
            problem.isDamage() || problem.standing == HistoryProblem::Standing::NotOurs;
        if (aside && access_ == Access::Record)
            return renew(problem);
        disable(problem);
        return false;
    }
}

bool HistoryStore::Database::transact(const std::function<void(const QSqlDatabase&)>& work,
                                      qint64 touching) {
    // The second round runs only after renew() has put a new history in place. Damage met again in
    // that round disables the history instead of renewing once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!ensureOpen())
            return false;
        try {
            // Both objects live inside the try block, so they are gone before a handler runs:
            // renew() and disable() remove the connection, which Qt wants done with no handle left
            // on it.
            const QSqlDatabase database = connection();
            Transaction transaction(database, Transaction::Kind::Write);
            // An action changes the newest campaign, or the one it replaces when it begins
            // another, and adds campaigns after it; an undo puts back what an action changed,
            // so the newest campaign before or after it is where that began.
            const qint64 newestBefore = latestCampaignId(database);
            work(database);
            // If 7 is the newest and the work adds 8, this gives 7; if an undo removes 8 again, it
            // is 7 too.
            const qint64 from = std::min(newestBefore, latestCampaignId(database));
            transaction.commit();
            // Marked after the commit, so work that failed marks nothing. The minimum keeps the
            // earliest campaign over several changes, and a `touching` of 3 lowers it to 3.
            changedFrom_ = std::min({changedFrom_, from, touching});
        } catch (const HistoryProblem& problem) {
            if (attempt == 0 && problem.isDamage()) {
                if (!renew(problem))
                    return false;
                continue;
            }
            disable(problem);
            return false;
        }
        // Sent once the transaction has ended and outside the try block, so a directly connected
        // slot sees the committed change and can use the history itself.
        Q_EMIT owner_.changed();
        return true;
    }
    return false;
}

qint64 HistoryStore::Database::takeChangedFrom() {
    // Taking the mark also clears it, so a second call without a change between gives noChange.
    return std::exchange(changedFrom_, HistoryStore::noChange);
}

bool HistoryStore::Database::absent() const {
    return access_ == Access::Record && status_ == Status::Closed && !QFileInfo::exists(path());
}

bool HistoryStore::Database::read(const std::function<void(const QSqlDatabase&)>& work) {
    if (absent())
        return false;
    if (!ensureOpen()) {
        if (!readOnlyHere())
            return false;
        return reader().read(work);
    }
    try {
        const QSqlDatabase database = connection();
        Transaction transaction(database, Transaction::Kind::Read);
        work(database);
        transaction.commit();
        return true;
    } catch (const HistoryProblem& problem) {
        if (problem.isDamage() && access_ == Access::Record)
            renew(problem);
        else
            disable(problem);
        return false;
    }
}

QString HistoryStore::Database::attempt(const std::function<QString(const QSqlDatabase&)>& work) {
    if (absent())
        return QStringLiteral("there is no history yet");
    if (!ensureOpen()) {
        if (!readOnlyHere())
            return disabledReason_;
        return reader().attempt(work);
    }
    return work(connection());
}

QString HistoryStore::Database::replaceWith(const QString& copy) {
    if (const QString why = whyNotAHistoryCopy(copy); !why.isEmpty())
        return why;
    if (QFileInfo(copy).canonicalFilePath() == QFileInfo(path()).canonicalFilePath())
        return QStringLiteral("it is the history itself");
    const bool present = QFileInfo::exists(path());
    const QString aside =
        present ? beforeRestorePath(path(), QDateTime::currentDateTime()) : QString();
    const QString restoring = restoringName(path());
    if (const QString trouble = beginRestore(path(), QFileInfo(copy).absoluteFilePath(), aside);
        !trouble.isEmpty())
        return QStringLiteral("it could not be begun (%1); the history is as it was").arg(trouble);
    bool asideMade = false;
    // Before the copy is in place, every failure leaves the history as it was.
    const auto abandon = [&](const QString& trouble) {
        removeDatabaseFiles(restoring);
        if (asideMade)
            QFile::remove(aside);
        endRestore(path());
        return QStringLiteral("%1; the history is as it was").arg(trouble);
    };
    if (const QString trouble = prepareRestoredHistory(copy, restoring, directory_);
        !trouble.isEmpty())
        return abandon(trouble);
    closeConnection();
    viewer_.reset();
    status_ = Status::Closed;
    if (present) {
        if (const QString trouble = foldJournalIntoFile(path()); !trouble.isEmpty())
            return abandon(QStringLiteral("the history could not be closed: %1").arg(trouble));
        if (const QString trouble = keepAlsoAs(path(), aside); !trouble.isEmpty())
            return abandon(QStringLiteral("the history %1").arg(trouble));
        asideMade = true;
    }
    if (!native::renameReplacing(restoring, path()))
        return abandon(
            QStringLiteral("the copy could not be put in place: %1").arg(native::lastError()));
    native::syncDirectory(directory_);
    endRestore(path());
    ++generation_;
    if (!ensureOpen()) {
        return present ? QStringLiteral("%1; the history it replaced is kept as %2")
                             .arg(disabledReason_, QDir::toNativeSeparators(aside))
                       : disabledReason_;
    }
    Q_EMIT owner_.changed();
    return {};
}

HistoryStore::Database& HistoryStore::Database::reader() {
    if (!viewer_)
        viewer_ = std::make_unique<Database>(owner_, directory_, Warning{}, Access::ReadOnly);
    return *viewer_;
}

// A history kept where this program cannot write, which it can still show.
bool HistoryStore::Database::readOnlyHere() const {
    // The folder counts as well as the file, because SQLite creates its journal files beside the
    // database.
    return access_ == Access::Record && QFileInfo::exists(path()) &&
           (!QFileInfo(directory_).isWritable() || !QFileInfo(path()).isWritable());
}

QSqlDatabase HistoryStore::Database::connection() const {
    // The `false` keeps Qt from opening a closed connection by itself; opening is left to
    // openFile().
    return QSqlDatabase::database(connectionName_, false);
}

void HistoryStore::Database::openFile() {
    const bool readOnly = access_ == Access::ReadOnly;
    if (readOnly && !QFileInfo::exists(path()))
        fail(QStringLiteral("there is no history: %1 does not exist").arg(path()));
    // As sav.dat is read: a pipe or a device could keep the program waiting for ever.
    if (fileTypeFault(path()) == ReadFault::NotRegular)
        fail(QStringLiteral("%1 is not a regular file").arg(path()));
    {
        QSqlDatabase database =
            QSqlDatabase::contains(connectionName_)
                ? connection()
                : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        if (!database.isValid())
            fail(QStringLiteral("the SQLite driver of Qt SQL is not installed"));
        // Another program holding the database must not freeze the window for long.
        if (readOnly) {
            reading_ = std::make_unique<ReadOnlyOpening>(path());
            if (!reading_->problem().isEmpty())
                fail(reading_->problem());
            reading_->prepare(database);
        } else {
            database.setDatabaseName(path());
            database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
        }
        if (!database.open())
            fail(database.lastError());
    }
    const QSqlDatabase database = connection();
    if (readOnly) {
        QSqlQuery version = run(database, QStringLiteral("PRAGMA user_version"));
        if (!version.next() || version.value(0).toInt() < 1)
            fail(QStringLiteral("there is no history in %1").arg(path()));
        const int found = version.value(0).toInt();
        if (found > currentSchemaVersion())
            fail(QStringLiteral("%1 was made by a newer version of the program").arg(path()));
        version.finish();
        addRecordBookTablesForReading(database, found);
        return;
    }
    // Whose file this is, decided before anything in it changes: a newer version's history
    // and another program's database are left as they are.
    QSqlQuery version = run(database, QStringLiteral("PRAGMA user_version"));
    const int fileVersion = version.next() ? version.value(0).toInt() : 0;
    version.finish();
    if (fileVersion > currentSchemaVersion())
        fail(QStringLiteral("it was made by a newer version of the program (schema %1)")
                 .arg(fileVersion),
             HistoryProblem::Standing::Lasting);
    if (fileVersion == 0) {
        QSqlQuery objects = run(database, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (objects.next() && objects.value(0).toInt() > 0)
            fail(QStringLiteral("it is not a campaign history of this program"),
                 HistoryProblem::Standing::NotOurs);
    }
    QSqlQuery journal = run(database, QStringLiteral("PRAGMA journal_mode = WAL"));
    if (!journal.next() ||
        journal.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        fail(QStringLiteral("its journal cannot be kept beside it"));
    journal.finish();
    // No check of the whole file here: it reads every page, which on a long history costs most
    // of a second at the first "OK" of a run. A damaged page is found by the statement that
    // meets it (SQLite reports it as such), and the file is set aside then.
    bringUpToDate(database, directory_);
}

void HistoryStore::Database::closeConnection() {
    if (QSqlDatabase::contains(connectionName_)) {
        {
            QSqlDatabase database = connection();
            database.close();
        }
        QSqlDatabase::removeDatabase(connectionName_);
    }
    reading_.reset();
}

// Moves the damaged file (and its journal) aside under a name of its own and begins a new
// history; false when that cannot be done either.
bool HistoryStore::Database::renew(const HistoryProblem& damage) {
    closeConnection();
    status_ = Status::Closed;
    const bool notOurs = damage.standing == HistoryProblem::Standing::NotOurs;
    QString error;
    const QString aside = keepAside(path(), notOurs ? QStringLiteral("not-history") : damagedAside,
                                    &error, {"-wal", "-shm", "-journal"});
    if (aside.isEmpty()) {
        disable({QStringLiteral("%1; %2").arg(damage.reason, error)});
        return false;
    }
    // Counted as soon as the old file is away, even if opening the new one then fails: what undo
    // took belongs to a history no longer in place.
    ++generation_;
    try {
        // Called directly rather than through ensureOpen(), which would answer fresh damage with
        // another renew() and could go round without end.
        openFile();
        changedFrom_ = HistoryStore::anyCampaign;
    } catch (const HistoryProblem& problem) {
        disable(problem);
        return false;
    }
    status_ = Status::Open;
    const QString message =
        notOurs ? QStringLiteral(
                      "THE FILE %1 IS NOT A CAMPAIGN HISTORY OF THIS PROGRAM (%2). IT "
                      "HAS BEEN KEPT, UNTOUCHED, AS %3 AND A NEW HISTORY BEGUN.")
                : QStringLiteral(
                      "THE CAMPAIGN HISTORY %1 WAS DAMAGED (%2). IT HAS BEEN KEPT AS "
                      "%3 AND A NEW HISTORY BEGUN.");
    // One arg() call with all three texts fills the markers in a single pass, so a "%2" inside a
    // path is not taken for a marker.
    warnOnce(message.arg(QDir::toNativeSeparators(path()), damage.reason,
                         QDir::toNativeSeparators(aside)));
    Q_EMIT owner_.changed();
    return true;
}

void HistoryStore::Database::disable(const HistoryProblem& problem) {
    closeConnection();
    // A passing problem is tried again at the next use; what it missed is marked then.
    const bool lasting = problem.standing == HistoryProblem::Standing::Lasting;
    status_ = lasting ? Status::Disabled : Status::Closed;
    disabledReason_ = problem.reason;
    // sav.dat and hof.dat are written beside the history: where the folder or the disk
    // refused it, they are not saved either, as the program has said. (Windows tells no
    // folder it cannot write by its permissions: SQLite's reason tells it there.)
    const bool filesSaved = QFileInfo(directory_).isWritable() && !problem.isRefusedByTheDisk();
    if (access_ == Access::Record)
        warnOnce(QStringLiteral("THE CAMPAIGN HISTORY %1 CANNOT BE USED (%2). %3%4.")
                     .arg(QDir::toNativeSeparators(path()), disabledReason_,
                          lasting ? QStringLiteral("IT IS LEFT AS IT IS AND RECORDS NOTHING")
                                  : QStringLiteral("IT IS TRIED AGAIN AT THE NEXT ACTION"),
                          filesSaved ? QStringLiteral("; THE CAMPAIGN AND THE HALL OF FAME ARE "
                                                      "SAVED AS ALWAYS")
                                     : QString()));
}

// One warning for the life of the object, whichever of renew() and disable() comes first. The flag
// is set before the call, so a warning that leads back here is not repeated.
void HistoryStore::Database::warnOnce(const QString& message) {
    if (warned_ || !warn_)
        return;
    warned_ = true;
    warn_(message);
}

}  // namespace marvek::history
