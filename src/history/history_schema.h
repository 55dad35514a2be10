// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <span>

// The tables of history.db and how a database of an earlier version is brought up to date.
// The version stands in PRAGMA user_version; 0 is a new, empty database.
namespace marvek::history {

// The statements that take a database of version n - 1 to version n, for n = 1, 2, ...: a new
// version is one more row of the table in history_schema.cpp.
std::span<const QStringList> migrationSteps();

int currentSchemaVersion();

// The version that brought the battles marked as not recorded.
inline constexpr int gapsVersion = 2;

// The version that brought the history window's own tables.
inline constexpr int recordBookVersion = 3;

// The version that brought each campaign's first battle beside its counts.
inline constexpr int firstBattleVersion = 5;

// The version that kept an entered campaign's war outcome as its hall-of-fame row holds it,
// and the one its ending decided beside it.
inline constexpr int endedWarOutcomeVersion = 6;

// The version that kept the moment a campaign was ended.
inline constexpr int closedVersion = 7;

// The statements that make the history window's own tables; `kind` is "TABLE", or
// "TEMP TABLE" for a connection that only reads.
QStringList recordBookTables(const QString& kind);

// A history of a version before recordBookVersion, read without changing it, is given empty
// tables of the window's own in the connection's temporary schema: it reads as a history
// without notes, hidden campaigns or imports. One before firstBattleVersion is given its
// campaigns' counts and first battles there, counted from its battles; one before gapsVersion an
// empty table of battles not recorded; one before endedWarOutcomeVersion its campaigns without
// an ending's outcome kept aside; one before closedVersion its campaigns without the moment
// they were ended.
void addRecordBookTablesForReading(const QSqlDatabase& database, int version);

// Runs the steps from the database's version up to the current one, each in a transaction
// of its own; a step that fails is rolled back whole and its HistoryProblem thrown. A
// database made by a newer version of the program is left as it is, and refused.
void migrateSchema(const QSqlDatabase& database);

// The same with `steps` in place of the program's own.
void migrateSchema(const QSqlDatabase& database, std::span<const QStringList> steps);

// Why the tables, columns, indexes and triggers of `database` are not exactly those the
// migrations make at `version` (1 to currentSchemaVersion()); empty when they are. Anything
// more (a trigger of its own, a table of a later version) could act on the history once the
// program writes it. Throws a HistoryProblem when the schema cannot be read.
QString whySchemaIsNotOfVersion(const QSqlDatabase& database, int version);

}  // namespace marvek::history
