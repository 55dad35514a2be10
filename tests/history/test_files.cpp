// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_files.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace marvek::testing {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

QString runStatements(const QString& file, const QStringList& statements) {
    const QString connection = QStringLiteral("test statements");
    QString problem;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(file);
        if (!database.open())
            problem = database.lastError().text();
        QSqlQuery query(database);
        for (const QString& statement : statements) {
            if (problem.isEmpty() && !query.exec(statement))
                problem = statement + QStringLiteral(": ") + query.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return problem;
}

}  // namespace marvek::testing
