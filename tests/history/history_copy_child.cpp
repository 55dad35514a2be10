// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the campaign history of the folder named first, says "go" on its output and then backs
// it up to the file named third, or restores it from that file, as "Back up history…" and
// "Restore history…" do: the kill tests kill it at a moment of their choosing after "go".
// Prints the time the step took, in microseconds, when it ends; exits with 3 when the history
// cannot be opened and 5 when the step failed.
//   history_copy_child DIR backup|restore FILE

#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <cstring>

#include "history/history_store.h"

using namespace marvek;

int main(int argc, char* argv[]) {
    if (argc != 4 || (std::strcmp(argv[2], "backup") != 0 && std::strcmp(argv[2], "restore") != 0))
        return 2;
    const QString directory = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[3]);
    history::HistoryStore store(directory, {});
    if (!store.open())
        return 3;
    std::fputs("go\n", stdout);
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    const QString problem =
        std::strcmp(argv[2], "backup") == 0 ? store.backUp(file) : store.restoreFrom(file);
    std::printf("%lld\n", static_cast<long long>(timer.nsecsElapsed() / 1000));
    if (!problem.isEmpty()) {
        std::fputs(problem.toLocal8Bit().constData(), stderr);
        return 5;
    }
    return 0;
}
