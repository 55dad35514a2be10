// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include "history/history_records.h"

// Copies of history.db for "Back up history…" and "Restore history…". A copy is made by
// SQLite itself (VACUUM INTO), a consistent picture of the database even while the program
// writes it, never a copy of the file, which could take half of a write.
namespace marvek::history {

// Why a backup may not be written to `file`: one of the program's own files in
// `dataDirectory` (history.db and its journals, sav.dat, hof.dat and their backups, by any
// name that leads to them: a link, another spelling of the folder), or anything but a
// regular file (a folder, a pipe, a device); empty when it may.
QString whyNotABackupTarget(const QString& file, const QString& dataDirectory);

// Writes a copy of the database open on `database` to `file`, whole or not at all: first
// under a name of its own beside it, then renamed over it. The reason when it could not,
// empty on success.
QString copyHistory(const QSqlDatabase& database, const QString& file);

// What a copy of the history holds, once checked whole (HistoryCopyContents): every table,
// column, index and trigger exactly as the program's migrations make them at its schema
// version, every page sound, every battle of a campaign it has.
HistoryCopyContents examineHistoryCopy(const QString& file);
// Only the counts, without the checks, for a list of copies; `problem` says why they could
// not be read.
HistoryCopyContents countHistoryCopy(const QString& file);

// Why `file` cannot be restored as the history: not a database, damaged, no history of this
// program, or one made by a newer version; empty when it can.
QString whyNotAHistoryCopy(const QString& file);

// Copies `file`, a history that whyNotAHistoryCopy accepts, to `target`, which must not
// exist; the reason when it could not.
QString copyHistoryFile(const QString& file, const QString& target);

// Where the history at `path` is kept when a copy replaces it:
// "history.db.before-restore-2026-05-01-201502", numbered on when that is taken.
QString beforeRestorePath(const QString& path, const QDateTime& when);

}  // namespace marvek::history
