// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_problem.h"

#include <QSqlError>

namespace marvek::history {

// Turns a failure into a logged and thrown HistoryProblem, and sorts its SQLite code into damage
// or a refusal by the disk. A code of 0 falls in neither group.
Q_LOGGING_CATEGORY(historyLog, "marvek.history")

namespace {

constexpr int sqliteNotADatabase = 26;
constexpr int sqlitePermission = 3;
constexpr int sqliteReadOnly = 8;
constexpr int sqliteIoError = 10;
constexpr int sqliteFull = 13;
constexpr int sqliteCannotOpen = 14;

}  // namespace

bool HistoryProblem::isDamage() const {
    // An extended SQLite code keeps its primary code in the low byte: 522 & 0xff is 10, an I/O
    // error.
    const int primary = sqliteCode & 0xff;
    return primary == sqliteCorrupt || primary == sqliteNotADatabase;
}

bool HistoryProblem::isRefusedByTheDisk() const {
    const int primary = sqliteCode & 0xff;
    return primary == sqlitePermission || primary == sqliteReadOnly || primary == sqliteIoError ||
           primary == sqliteFull || primary == sqliteCannotOpen;
}

void fail(const QString& reason, int sqliteCode) {
    qCWarning(historyLog).noquote() << reason;
    throw HistoryProblem{reason, sqliteCode};
}

void fail(const QString& reason, HistoryProblem::Standing standing) {
    qCWarning(historyLog).noquote() << reason;
    throw HistoryProblem{reason, 0, standing};
}

void fail(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    // A native code that is empty or not a number becomes 0, so such a problem counts neither as
    // damage nor as the disk's refusal.
    fail(text.isEmpty() ? QStringLiteral("unknown error") : text, error.nativeErrorCode().toInt());
}

}  // namespace marvek::history
