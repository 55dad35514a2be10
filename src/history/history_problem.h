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
    QString reason;  // one line for the player
    int sqliteCode = 0;

    // Only a damaged file is set aside; a locked, read-only or full one is left as it is.
    bool isDamage() const;
};

// Logs the problem and throws it.
[[noreturn]] void fail(const QString& reason, int sqliteCode = 0);
// The same for what the SQLite driver reported.
[[noreturn]] void fail(const QSqlError& error);

inline constexpr int sqliteCorrupt = 11;

}  // namespace marvek::history
