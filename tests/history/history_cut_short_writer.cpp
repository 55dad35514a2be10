// SPDX-License-Identifier: GPL-3.0-or-later
// A program cut short in the middle of a write to the database named on the command line:
// it begins a write that empties the history's tables and fills a table of its own, lets
// SQLite spill the changed pages into the file, and ends without a word, as when it is
// killed. The file is left changed, with a -journal that holds what it was.
//   history_cut_short_writer FILE

#include <unistd.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    database.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    if (!database.open())
        return 1;
    QSqlQuery query(database);
    for (const char* statement :
         {"PRAGMA journal_mode = DELETE", "PRAGMA cache_size = 10", "BEGIN", "DELETE FROM battles",
          "DELETE FROM campaigns", "CREATE TABLE filler (x)",
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
          "INSERT INTO filler SELECT randomblob(1000) FROM n"}) {
        if (!query.exec(QString::fromLatin1(statement))) {
            std::fprintf(stderr, "%s: %s\n", statement, qPrintable(query.lastError().text()));
            return 1;
        }
    }
    std::fflush(stderr);
    // No commit, no rollback, no close.
    _exit(0);
}
