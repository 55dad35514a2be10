// SPDX-License-Identifier: GPL-3.0-or-later
// A second program holding history.db locked: takes an exclusive lock on the database named
// on the command line (or, with "writing" after it, the write lock only, as a program in the
// middle of a write holds it), says "held" and keeps it until its standard input closes.

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;
    const bool writing = argc == 3;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        database.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        if (!database.open())
            return 1;
        QSqlQuery query(database);
        const std::vector<const char*> exclusive{
            "PRAGMA locking_mode = EXCLUSIVE", "BEGIN EXCLUSIVE",
            "CREATE TABLE IF NOT EXISTS held (x)", "INSERT INTO held VALUES (1)"};
        const std::vector<const char*> writer{"BEGIN IMMEDIATE"};
        for (const char* statement : writing ? writer : exclusive) {
            if (!query.exec(QString::fromLatin1(statement))) {
                std::fprintf(stderr, "%s: %s\n", statement, qPrintable(query.lastError().text()));
                return 1;
            }
        }
        std::puts("held");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        query.exec(QStringLiteral("ROLLBACK"));
    }
    return 0;
}
