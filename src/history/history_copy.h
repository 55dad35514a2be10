// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// Copies of history.db for "Back up history…" and "Restore history…". A copy is made by
// SQLite itself (VACUUM INTO), a consistent picture of the database even while the program
// writes it, never a copy of the file, which could take half of a write.
namespace marvek::history {

// Writes a copy of the database open on `database` to `file`, whole or not at all: first
// under a name of its own beside it, then renamed over it. The reason when it could not,
// empty on success.
QString copyHistory(const QSqlDatabase& database, const QString& file);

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
