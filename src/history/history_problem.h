// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>
#include <QString>

class QSqlError;

// How the history and its export report a failure: every step that fails throws a
// HistoryProblem, and only the store's own edges catch it (to disable the history with the
// reason, or to hand the reason to the export's caller). Every problem is logged where it is
// made, under the category "marvek.history", so that what follows the one warning of a run
// still leaves a trace.
namespace marvek::history {

Q_DECLARE_LOGGING_CATEGORY(historyLog)

struct HistoryProblem {
    enum class Standing {
        Passing,  // a locked, read-only or full file, or one gone: tried again at the next use
        Lasting,  // a history of a newer version of the program: left alone for the run
        NotOurs,  // another program's database: set aside, untouched, and a new history begun
    };
    QString reason;  // one line for the player
    int sqliteCode = 0;
    Standing standing = Standing::Passing;

    // Only a damaged file is set aside; a locked, read-only or full one is left as it is.
    bool isDamage() const;
    // Refused by the folder or the disk (read-only, no permission, full, failing), which then
    // takes no other file either.
    bool isRefusedByTheDisk() const;
};

// Logs the problem and throws it.
[[noreturn]] void fail(const QString& reason, int sqliteCode = 0);
// The same for what the SQLite driver reported.
[[noreturn]] void fail(const QSqlError& error);
// The same for a problem that is not a passing one.
[[noreturn]] void fail(const QString& reason, HistoryProblem::Standing standing);

inline constexpr int sqliteCorrupt = 11;

}  // namespace marvek::history
