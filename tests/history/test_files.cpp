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

QList<QList<QByteArray>> csvRows(const QString& file) {
    QFile csv(file);
    if (!csv.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = csv.readAll().split('\n');
    QList<QList<QByteArray>> split;
    // Starting at 1 skips the header; the empty piece after the last newline is dropped below.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].trimmed().isEmpty())
            split << lines[i].trimmed().split(',');
    }
    return split;
}

QString runStatements(const QString& file, const QStringList& statements) {
    const QString connection = QStringLiteral("test statements");
    QString problem;
    {
        // The database and the query must be gone before removeDatabase, hence the inner block.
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
