// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The steps of "Restore history…", each leaving the history whole whatever stops it. The copy
// is written beside history.db under a name of its own, brought up to date, brought in line
// with sav.dat and checked there; the history's journal is folded into its file and removed;
// the history gets a second name, history.db.before-restore-<date and time>; and only then is
// the copy renamed over history.db, which the system does at once or not at all. A marker
// written before the first step and removed after the last tells the next opening of the
// history that a restore was cut short, and which of the two histories is in place.
namespace marvek::history {

// "history.db.restoring": the copy while it is made ready.
QString restoringName(const QString& historyName);
// "history.db.restore-begun": the marker.
QString restoreMarkerName(const QString& historyName);

// Writes the marker beside the history at `path` naming the copy restored and where the
// history replaced is to be kept (empty when there is none); the reason when it could not.
QString beginRestore(const QString& path, const QString& copy, const QString& aside);
// Removes the marker: the restore is over, whichever way.
void endRestore(const QString& path);

// Writes the history `copy` to `target` (which must not exist) and makes it a working
// history: brought up to the current schema, in line with the sav.dat of `dataDirectory`,
// and checked whole. The reason when it cannot be, and `target` is then removed.
QString prepareRestoredHistory(const QString& copy, const QString& target,
                               const QString& dataDirectory);

// Folds the journal of the history at `path` (no connection of the program open on it) into
// its file and removes the -wal and -shm, so that SQLite never applies them to the copy put
// in its place; the reason when it could not.
QString foldJournalIntoFile(const QString& path);

// Gives the file at `path` the second name `aside`, or where the system has no link for it,
// writes a whole copy under that name; the reason when neither could be done.
QString keepAlsoAs(const QString& path, const QString& aside);

// Removes a database file and whatever SQLite kept beside it.
void removeDatabaseFiles(const QString& file);

// At the first opening of the history at `path` after a restore cut short (the marker still
// there): finishes it the one way the files allow, and says which history is in place, for
// the player; empty when no restore was under way.
QString finishInterruptedRestore(const QString& path);

}  // namespace marvek::history
