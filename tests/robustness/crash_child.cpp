// SPDX-License-Identifier: GPL-3.0-or-later
// The process the crash test kills: starts the program on a data directory and plays on,
// logging each step it has finished, until it is killed or has made the steps asked.
//
//   robustness_crash_child battles|hall-of-fame DIRECTORY SEED LOG STEPS
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDateTime>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/data_files.h"
#include "form/marvek_car.h"
#include "robustness/crash_player.h"

namespace {

void logLine(int log, const QByteArray& line) {
    const QByteArray text = line + '\n';
    if (write(log, text.constData(), static_cast<size_t>(text.size())) != text.size())
        std::exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace marvek;
    using namespace marvek::robustness;
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s battles|hall-of-fame DIRECTORY SEED LOG STEPS\n", argv[0]);
        return 2;
    }
    const CrashPlay play =
        std::strcmp(argv[1], "battles") == 0 ? CrashPlay::Battles : CrashPlay::HallOfFame;
    const int log = open(argv[4], O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (log < 0)
        return 2;
    testing::ScriptedDialogs dialogs{testing::answerYes};
    // As the program's start-up does.
    removeLeftovers(QString::fromLocal8Bit(argv[2]), QDateTime::currentDateTime());
    auto form = createMarvekCar(QString::fromLocal8Bit(argv[2]), dialogs);
    form_show(*form);
    CrashPlayer player(*form, dialogs, play, static_cast<std::uint32_t>(std::atoll(argv[3])));
    logLine(log, "start");
    const long steps = std::atol(argv[5]);
    for (long step = 1; step <= steps; ++step) {
        if (!player.step()) {
            logLine(log, "stuck");
            return 1;
        }
        logLine(log, QByteArray::number(static_cast<qlonglong>(step)));
    }
    logLine(log, "done");
    return 0;
}
