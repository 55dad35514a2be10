// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// Statements on the history's connection, and the transaction they run in. A statement that
// fails throws its HistoryProblem (history_problem.h).
namespace marvek::history {

// Prepares `sql`, binds `values` in order and runs it; forward only.
QSqlQuery run(const QSqlDatabase& database, const QString& sql, const QVariantList& values = {});

// After the last row of a query: throws when the rows ended on a failure, not at their end.
void endOfRows(const QSqlQuery& query);

// "?, ?, ?" for `count` values.
QString placeholders(qsizetype count);

// One transaction, committed by commit() and rolled back when left without it (a statement
// that threw, say).
class Transaction {
public:
    enum class Kind {
        Read,   // one snapshot for every read in it
        Write,  // takes the write lock at once, so that no other writer comes between
    };
    Transaction(const QSqlDatabase& database, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    QSqlDatabase database_;
    bool done_ = false;
};

}  // namespace marvek::history
