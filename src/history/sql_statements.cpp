// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/sql_statements.h"

#include <QSqlError>

#include "history/history_problem.h"

namespace marvek::history {

// Runs SQL on a connection and turns each failure into a thrown problem. run() checks preparing
// and executing, but an error while stepping through rows shows only in the query's last error, so
// endOfRows() belongs after the reading loop. Transaction begins and commits through run().
QSqlQuery run(const QSqlDatabase& database, const QString& sql, const QVariantList& values) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        fail(query.lastError());
    return query;
}

void endOfRows(const QSqlQuery& query) {
    if (query.lastError().isValid())
        fail(query.lastError());
}

QString placeholders(qsizetype count) {
    QString marks;
    for (qsizetype i = 0; i < count; ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return marks;
}

// If BEGIN throws, the object was never constructed, so its destructor sends no ROLLBACK.
Transaction::Transaction(const QSqlDatabase& database, Kind kind) : database_(database) {
    run(database_,
        kind == Kind::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

Transaction::~Transaction() {
    if (done_)
        return;
    // Never throws: the problem that brought us here is the one to report.
    QSqlQuery rollback(database_);
    if (!rollback.exec(QStringLiteral("ROLLBACK")))
        qCWarning(historyLog).noquote() << "rolling back:" << rollback.lastError().text();
}

void Transaction::commit() {
    run(database_, QStringLiteral("COMMIT"));
    // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
    done_ = true;
}

}  // namespace marvek::history
