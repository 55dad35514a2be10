// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <atomic>

#include "history/history_schema.h"
#include "platform/native_files.h"

namespace marvek::history {

namespace {

// Copies a history database, checks whether a file is a usable copy, and finds a free name for a
// file set aside before a restore. Copies are written by SQLite itself through vacuumInto, either
// from the caller's connection or from a CopyConnection opened on a file. The copying and checking
// functions report by text: an empty result is success, anything else the reason for failure. That
// is why reasonOf falls back to "unknown error", so that a failure without a message is not taken
// for success.
QString reasonOf(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

// A connection of its own to a copy, read only, closed when done.
class CopyConnection {
public:
    // The counter gives each object its own connection name, because addDatabase replaces an
    // existing connection of the same name. A failed open does not throw; callers must look at
    // problem() before they use database().
    explicit CopyConnection(const QString& file)
        : name_(QStringLiteral("marvek-history-copy-%1").arg(next++)) {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        database.setDatabaseName(file);
        // Options take effect only if set before open(). Read only also keeps SQLite from creating
        // a missing file, and a locked one is waited for up to 2000 ms.
        database.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (!database.open())
            problem_ = reasonOf(database.lastError());
    }
    ~CopyConnection() {
        {
            // The inner block destroys this handle before removeDatabase, which expects that no
            // handle to the connection is left. The `false` keeps the lookup from opening a
            // connection that failed to open.
            QSqlDatabase database = QSqlDatabase::database(name_, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    // A second object with the same name would close and remove the connection under the first.
    CopyConnection(const CopyConnection&) = delete;
    CopyConnection& operator=(const CopyConnection&) = delete;

    const QString& problem() const { return problem_; }
    QSqlDatabase database() const { return QSqlDatabase::database(name_, false); }

private:
    static inline std::atomic<int> next{0};
    QString name_;
    QString problem_;
};

// What VACUUM INTO writes to must not exist yet.
QString freshNameBeside(const QString& file) {
    // Tries .part, then .part2, .part3 and so on. exists() follows links and is false for one
    // whose target is gone, so links are tested separately.
    QString name = file + QStringLiteral(".part");
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = file + QStringLiteral(".part%1").arg(n);
    return name;
}

// The path is bound as a value, so quotes in it need no escaping. SQLite refuses VACUUM inside a
// transaction or while another statement on the connection is running, so the caller must have
// finished both.
QString vacuumInto(const QSqlDatabase& database, const QString& target) {
    QSqlQuery query(database);
    if (!query.prepare(QStringLiteral("VACUUM INTO ?")))
        return reasonOf(query.lastError());
    query.addBindValue(target);
    if (!query.exec())
        return reasonOf(query.lastError());
    return {};
}

// The tables and columns of a history of this program, as the first version made them.
const QStringList historyQueries{
    QStringLiteral("SELECT id, player, game, type, difficulty, started, ended, war_outcome, "
                   "final_score, hall_of_fame_row, state, replaced_by FROM campaigns LIMIT 0"),
    QStringLiteral("SELECT campaign, \"order\", battle, scenario_number, scenario, outcome, "
                   "points, campaign_score, war_phase, medals, second_medals, england, russia, "
                   "usa, recorded, battles_after, retreats_after FROM battles LIMIT 0"),
};

}  // namespace

// The copy is built under a temporary name in the same directory and renamed at the end, so a
// failed VACUUM leaves an earlier file at `file` untouched.
QString copyHistory(const QSqlDatabase& database, const QString& file) {
    const QString part = freshNameBeside(file);
    if (const QString trouble = vacuumInto(database, part); !trouble.isEmpty()) {
        QFile::remove(part);
        return trouble;
    }
    if (!native::renameReplacing(part, file)) {
        // Fetched before the remove, whose own system calls could replace the error.
        const QString why = native::lastError();
        QFile::remove(part);
        return why;
    }
    return {};
}

QString whyNotAHistoryCopy(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists())
        return QStringLiteral("it does not exist");
    if (!info.isFile())
        return QStringLiteral("it is not a file");
    const CopyConnection copy(file);
    if (!copy.problem().isEmpty())
        return copy.problem();
    // Declared after `copy` and so destroyed before it, which releases the statement before the
    // connection is removed.
    QSqlQuery query(copy.database());
    // The first read of a file that is no database fails here.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return reasonOf(query.lastError());
    const int version = query.value(0).toInt();
    query.finish();
    // user_version is 0 in a database that never set it, so another program's database usually
    // stops here.
    if (version < 1)
        return QStringLiteral("it holds no campaign history of this program");
    if (version > currentSchemaVersion())
        return QStringLiteral("it was made by a newer version of the program (schema %1)")
            .arg(version);
    // LIMIT 0 fetches no rows, yet the statement fails if a table or column is missing.
    for (const QString& sql : historyQueries) {
        if (!query.exec(sql))
            return QStringLiteral("it holds no campaign history of this program (%1)")
                .arg(reasonOf(query.lastError()));
        query.finish();
    }
    // Comes last because it reads through the whole database; the 1 ends it at the first problem
    // found.
    if (!query.exec(QStringLiteral("PRAGMA quick_check(1)")) || !query.next())
        return reasonOf(query.lastError());
    if (const QString check = query.value(0).toString(); check != QLatin1String("ok"))
        return QStringLiteral("it is damaged: %1").arg(check);
    return {};
}

// Writes straight to `target`, without the temporary name copyHistory uses, so `target` must not
// exist yet. It does not check the source; whyNotAHistoryCopy does that.
QString copyHistoryFile(const QString& file, const QString& target) {
    const CopyConnection copy(file);
    if (!copy.problem().isEmpty())
        return copy.problem();
    return vacuumInto(copy.database(), target);
}

// Only picks a name and creates nothing, so the name is free just until something else takes it. A
// second call within the same second gets "-2" once the first name is in use.
QString beforeRestorePath(const QString& path, const QDateTime& when) {
    const QString stamp = path + QStringLiteral(".before-restore-") +
                          when.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString aside = stamp;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = stamp + QStringLiteral("-%1").arg(n);
    return aside;
}

}  // namespace marvek::history
