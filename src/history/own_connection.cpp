// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/own_connection.h"

#include <QSqlError>

namespace marvek::history {

QString reasonOf(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

OwnConnection::OwnConnection(const QString& file, const QString& options)
    : name_(QStringLiteral("marvek-history-own-%1").arg(next++)) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    if (!database.isValid()) {
        problem_ = QStringLiteral("the SQLite driver of Qt SQL is not installed");
        return;
    }
    database.setDatabaseName(file);
    database.setConnectOptions(options);
    if (!database.open())
        problem_ = reasonOf(database.lastError());
}

OwnConnection::~OwnConnection() {
    close();
    QSqlDatabase::removeDatabase(name_);
}

void OwnConnection::close() {
    QSqlDatabase database = QSqlDatabase::database(name_, false);
    if (database.isOpen())
        database.close();
}

}  // namespace marvek::history
