// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "history/history_copy.h"
#include "history/history_schema.h"
#include "history/saved_campaign_reconciling.h"
#include "history/sql_statements.h"

namespace marvek::history {

namespace {

// SQLite's integrity report, on one line.
QString integrityProblem(const QString& report) {
    QStringList lines = report.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("***")); });
    return QStringLiteral("its integrity check failed: ") + lines.join(QStringLiteral("; "));
}

// The journal belongs with the file it was kept for.
void moveCompanions(const QString& from, const QString& to) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = from + QLatin1String(suffix);
        if (QFileInfo::exists(companion))
            QFile::rename(companion, to + QLatin1String(suffix));
    }
}

}  // namespace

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
    try {
        openFile();
        status_ = Status::Open;
        return true;
    } catch (const HistoryProblem& problem) {
        if (problem.isDamage() && access_ == Access::Record)
            return renew(problem);
        disable(problem);
        return false;
    }
}

bool HistoryStore::Database::transact(const std::function<void(const QSqlDatabase&)>& work) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!ensureOpen())
            return false;
        try {
            const QSqlDatabase database = connection();
            Transaction transaction(database, Transaction::Kind::Write);
            work(database);
            transaction.commit();
        } catch (const HistoryProblem& problem) {
            if (attempt == 0 && problem.isDamage()) {
                if (!renew(problem))
                    return false;
                continue;
            }
            disable(problem);
            return false;
        }
        Q_EMIT owner_.changed();
        return true;
    }
    return false;
}

bool HistoryStore::Database::absent() const {
    return access_ == Access::Record && status_ == Status::Closed && !QFileInfo::exists(path());
}

bool HistoryStore::Database::read(const std::function<void(const QSqlDatabase&)>& work) {
    if (absent() || !ensureOpen())
        return false;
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
    if (!ensureOpen())
        return disabledReason_;
    return work(connection());
}

QString HistoryStore::Database::replaceWith(const QString& copy) {
    if (const QString why = whyNotAHistoryCopy(copy); !why.isEmpty())
        return why;
    if (QFileInfo(copy).canonicalFilePath() == QFileInfo(path()).canonicalFilePath())
        return QStringLiteral("it is the history itself");
    closeConnection();
    status_ = Status::Closed;
    const bool present = QFileInfo::exists(path());
    const QString aside = beforeRestorePath(path(), QDateTime::currentDateTime());
    if (present) {
        if (QFile file(path()); !file.rename(aside))
            return QStringLiteral("the history could not be kept aside as %1: %2")
                .arg(QDir::toNativeSeparators(aside), file.errorString());
        moveCompanions(path(), aside);
    }
    if (const QString trouble = copyHistoryFile(copy, path()); !trouble.isEmpty()) {
        QFile::remove(path());
        if (present) {
            QFile::rename(aside, path());
            moveCompanions(aside, path());
        }
        return trouble;
    }
    if (!ensureOpen())
        return disabledReason_;
    Q_EMIT owner_.changed();
    return {};
}

QSqlDatabase HistoryStore::Database::connection() const {
    return QSqlDatabase::database(connectionName_, false);
}

void HistoryStore::Database::openFile() {
    const bool readOnly = access_ == Access::ReadOnly;
    if (readOnly && !QFileInfo::exists(path()))
        fail(QStringLiteral("there is no history: %1 does not exist").arg(path()));
    {
        QSqlDatabase database =
            QSqlDatabase::contains(connectionName_)
                ? connection()
                : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        if (!database.isValid())
            fail(QStringLiteral("the SQLite driver of Qt SQL is not installed"));
        database.setDatabaseName(path());
        // Another program holding the database must not freeze the window for long.
        database.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;"
                                                             "QSQLITE_BUSY_TIMEOUT=2000")
                                            : QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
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
    QSqlQuery journal = run(database, QStringLiteral("PRAGMA journal_mode = WAL"));
    if (!journal.next() ||
        journal.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        fail(QStringLiteral("its journal cannot be kept beside it"));
    journal.finish();
    run(database, QStringLiteral("PRAGMA synchronous = FULL"));
    run(database, QStringLiteral("PRAGMA foreign_keys = ON"));
    QSqlQuery check = run(database, QStringLiteral("PRAGMA quick_check(1)"));
    if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
        fail(integrityProblem(check.value(0).toString()), sqliteCorrupt);
    check.finish();
    migrateSchema(database);
    const SavedCampaign saved = readSavedCampaign(directory_);
    Transaction transaction(database, Transaction::Kind::Write);
    reconcileWithSavedCampaign(database, saved);
    transaction.commit();
}

void HistoryStore::Database::closeConnection() {
    if (!QSqlDatabase::contains(connectionName_))
        return;
    {
        QSqlDatabase database = connection();
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

// Moves the damaged file (and its journal) aside under a name of its own and begins a new
// history; false when that cannot be done either.
bool HistoryStore::Database::renew(const HistoryProblem& damage) {
    closeConnection();
    status_ = Status::Closed;
    QString aside;
    try {
        setAside(aside);
    } catch (const HistoryProblem& trouble) {
        disable({QStringLiteral("%1; it could not be renamed aside: %2")
                     .arg(damage.reason, trouble.reason)});
        return false;
    }
    try {
        openFile();
    } catch (const HistoryProblem& problem) {
        disable(problem);
        return false;
    }
    status_ = Status::Open;
    warnOnce(
        QStringLiteral("THE CAMPAIGN HISTORY %1 WAS DAMAGED (%2). IT HAS BEEN KEPT AS %3 "
                       "AND A NEW HISTORY BEGUN.")
            .arg(QDir::toNativeSeparators(path()), damage.reason, QDir::toNativeSeparators(aside)));
    Q_EMIT owner_.changed();
    return true;
}

void HistoryStore::Database::setAside(QString& aside) const {
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    aside = path() + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path() + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    if (QFile file(path()); !file.rename(aside))
        fail(file.errorString());
    moveCompanions(path(), aside);
}

void HistoryStore::Database::disable(const HistoryProblem& problem) {
    closeConnection();
    status_ = Status::Disabled;
    disabledReason_ = problem.reason;
    if (access_ == Access::Record)
        warnOnce(QStringLiteral("THE CAMPAIGN HISTORY %1 CANNOT BE USED (%2). IT RECORDS "
                                "NOTHING MORE UNTIL THE NEXT START; THE CAMPAIGN AND THE HALL "
                                "OF FAME ARE SAVED AS ALWAYS.")
                     .arg(QDir::toNativeSeparators(path()), disabledReason_));
}

void HistoryStore::Database::warnOnce(const QString& message) {
    if (warned_ || !warn_)
        return;
    warned_ = true;
    warn_(message);
}

}  // namespace marvek::history
