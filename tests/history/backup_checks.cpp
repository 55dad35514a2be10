// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup_checks.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <atomic>

#include "history/backup_folder.h"
#include "history/history_store.h"
#include "test_files.h"

namespace marvek::testing {

namespace {

// Runs `read` on a read-only connection of its own to `file`.
template <typename Read>
void readFile(const QString& file, const Read& read) {
    static std::atomic<int> next{0};
    // Qt keeps connections by name for the whole process, and adding one under a name in use drops
    // the older one, hence the running number.
    const QString name = QStringLiteral("backup checks %1").arg(next++);
    {
        // Lives in a block of its own, because removeDatabase() must not run while a QSqlDatabase
        // still uses the connection.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        // Keeps the check from changing the file, or creating it when it is missing. Options count
        // only if set before open().
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // When opening fails, `read` still runs, with a database that is not open, so each caller
        // chooses its own answer.
        if (database.open())
            read(database);
        else
            read(QSqlDatabase());
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

// Gives "ok" for a sound database and otherwise a text saying what went wrong, so a failed
// comparison shows the reason.
QString integrityOf(const QString& file) {
    if (!QFileInfo::exists(file))
        return QStringLiteral("no file");
    QString result = QStringLiteral("not opened");
    readFile(file, [&](const QSqlDatabase& database) {
        if (!database.isOpen())
            return;
        QSqlQuery query(database);
        // SQLite answers with the single row "ok" or with a row for each problem, of which only
        // the first is returned.
        if (!query.exec(QStringLiteral("PRAGMA integrity_check")))
            result = query.lastError().text();
        else
            result = query.next() ? query.value(0).toString() : QStringLiteral("no answer");
    });
    return result;
}

// Turns version, schema and contents into lines that can be compared whatever the file's inner
// layout. A file that cannot be opened gives an empty list.
QStringList historyRows(const QString& file) {
    QStringList rows;
    readFile(file, [&](const QSqlDatabase& database) {
        if (!database.isOpen())
            return;
        QSqlQuery query(database);
        query.exec(QStringLiteral("PRAGMA user_version"));
        if (query.next())
            rows << QStringLiteral("user_version %1").arg(query.value(0).toInt());
        // Table names are gathered first, because the next exec() on the same query discards the
        // result being read.
        QStringList tables;
        query.exec(QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY name"));
        while (query.next()) {
            rows << query.value(1).toString();
            if (query.value(1).toString().startsWith(QLatin1String("CREATE TABLE")))
                tables << query.value(0).toString();
        }
        for (const QString& table : tables) {
            rows << table;
            // Sorts by the first two columns, so that the order of storage does not matter.
            query.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(table));
            while (query.next()) {
                // A null cell becomes an empty text and looks the same as an empty string.
                QStringList cells;
                for (int column = 0; column < query.record().count(); ++column)
                    cells << query.value(column).toString();
                rows << cells.join(u'|');
            }
        }
    });
    return rows;
}

// Returns an empty string on success. With 1000 and 4 it makes 1000 campaigns and 4000 battles,
// four for each.
QString makeLongHistory(const QString& directory, int campaigns, int battlesEach) {
    {
        // The store creates the file and its tables, and is closed by the end of the block before
        // the statements below write to the file.
        history::HistoryStore store(directory, {});
        if (!store.open())
            return QStringLiteral("no history could be made");
    }
    return runStatements(
        QDir(directory).filePath(history::historyFileName),
        {QStringLiteral("BEGIN"),
         QStringLiteral(
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
             "INSERT INTO campaigns (player, game, type, difficulty, started, ended, "
             "war_outcome, final_score, state) SELECT 'PLAYER ' || i, 'MARVEK I', 'STANDARD', "
             "'HARD', '2026-01-01 10:00:00', '2026-01-02 10:00:00', 'TOTAL VICTORY', i, "
             "'entered' FROM n")
             .arg(campaigns),
         QStringLiteral(
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
             "INSERT INTO battles SELECT c.id, n.i, n.i, 1, 'ARRAS', 'VICTORY', 10, 10 * n.i, "
             "'EARLY EUROPE', 0, 0, 0, 0, 0, '2026-01-01 10:00:00', n.i, 0 FROM campaigns c, n")
             .arg(battlesEach),
         QStringLiteral("COMMIT")});
}

// Counts folders only, and gives an empty list when there is no backup folder yet.
QStringList unfinishedBackups(const QString& directory) {
    return QDir(history::backupsDirectory(directory))
        .entryList({QStringLiteral("*.partial")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

}  // namespace marvek::testing
