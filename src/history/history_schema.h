// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// The tables of history.db and how a database of an earlier version is brought up to date.
// The version stands in PRAGMA user_version; 0 is a new, empty database.
namespace marvek::history {

inline constexpr int currentSchemaVersion = 1;

// Runs the steps from the database's version up to the current one, each in a transaction
// of its own. Returns why it could not, an invalid error on success; a database made by a
// newer version of the program is left as it is.
QSqlError migrateSchema(const QSqlDatabase& database);

}  // namespace marvek::history
