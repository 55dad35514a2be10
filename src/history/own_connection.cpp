// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/own_connection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace marvek::history {

// The order is database text, driver text, then a fixed phrase, so the result is never empty.
// open() stores it in problem_, where an empty text means the connection is open.
QString reasonOf(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

namespace {

// close() measures entry 0 to decide on removal, so "-wal" must stay first.
const char* const walSuffixes[] = {"-wal", "-shm"};

}  // namespace

OwnConnection::OwnConnection(const QString& file, const QString& options, Leaves leaves)
    : name_(QStringLiteral("marvek-history-own-%1").arg(next++)), file_(file) {
    open(leaves, [&](QSqlDatabase& database) {
        database.setDatabaseName(file);
        database.setConnectOptions(options);
    });
}

OwnConnection::OwnConnection(const QString& file, Leaves leaves)
    : name_(QStringLiteral("marvek-history-own-%1").arg(next++)),
      file_(file),
      reading_(std::make_unique<ReadOnlyOpening>(file)) {
    // No connection is registered under name_ in this case; close() and removeDatabase() then find
    // nothing and do nothing.
    if (!reading_->problem().isEmpty()) {
        problem_ = reading_->problem();
        return;
    }
    open(leaves, [&](QSqlDatabase& database) { reading_->prepare(database); });
}

void OwnConnection::open(Leaves leaves, const std::function<void(QSqlDatabase&)>& name) {
    tidy_ = leaves == Leaves::Nothing;
    // Looked up before opening, since opening may create these files. If either is already there,
    // it belongs to someone else and both stay.
    for (const char* suffix : walSuffixes)
        tidy_ = tidy_ && !QFileInfo::exists(file_ + QLatin1String(suffix));
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    if (!database.isValid()) {
        problem_ = QStringLiteral("the SQLite driver of Qt SQL is not installed");
        return;
    }
    name(database);
    if (!database.open())
        problem_ = reasonOf(database.lastError());
}

OwnConnection::~OwnConnection() {
    close();
    // The handle in close() is gone by now, as removeDatabase() requires. reading_ is destroyed
    // after this body, so a temporary copy outlasts its connection.
    QSqlDatabase::removeDatabase(name_);
}

void OwnConnection::close() {
    QSqlDatabase database = QSqlDatabase::database(name_, false);
    if (!database.isOpen())
        return;
    database.close();
    // A -wal with content may hold changes the main file lacks, so it stays. A missing one also
    // has size 0.
    if (tidy_ && QFileInfo(file_ + QLatin1String(walSuffixes[0])).size() == 0) {
        for (const char* suffix : walSuffixes)
            QFile::remove(file_ + QLatin1String(suffix));
    }
}

}  // namespace marvek::history
