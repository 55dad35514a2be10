// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the automatic backups of the history in the folder named first, as the program does:
//   automatic_backup_child DIR Loop   backs it up again and again, pruning each time, until
//                                     killed
//   automatic_backup_child DIR Exit   asks for a backup and ends the run as EXIT does while it
//                                     is being written, writing "EXIT" just before and "BUSY"
//                                     when it was
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "history/automatic_backups.h"

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    QCoreApplication application(argc, argv);
    const QString directory = QString::fromLocal8Bit(argv[1]);
    marvek::history::AutomaticBackups backups(directory, {}, {});
    if (std::strcmp(argv[2], "Loop") == 0) {
        while (true) {
            backups.afterEntry();
            backups.finish();
        }
    }
    if (std::strcmp(argv[2], "Exit") != 0)
        return 2;
    backups.afterEntry();
    QTimer::singleShot(0, &application, [&backups] {
        std::printf("%sEXIT\n", backups.busy() ? "BUSY " : "");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    const int exitCode = QCoreApplication::exec();
    // As the program's main() ends.
    if (backups.busy())
        std::_Exit(exitCode);
    return exitCode;
}
