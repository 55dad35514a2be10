// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the tests read of a history file and of the backups folder, on connections of their own.
namespace marvek::testing {

// What PRAGMA integrity_check says of the SQLite file ("ok" for a whole one), or why it could
// not be asked.
QString integrityOf(const QString& file);

// Every row of every table of the file, table by table in the order of their names, and its
// user_version: two files with the same are the same history.
QStringList historyRows(const QString& file);

// Makes a history of `campaigns` entered campaigns of `battlesEach` battles each in
// `directory`, quickly, in SQL; empty when done, else why not.
QString makeLongHistory(const QString& directory, int campaigns, int battlesEach);

// The names of the folders in the backups folder of `directory` that end in ".partial".
QStringList unfinishedBackups(const QString& directory);

}  // namespace marvek::testing
