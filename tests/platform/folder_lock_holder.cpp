// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the lock of the folder given, says what became of it ("TAKEN", "HELD", "UNAVAILABLE")
// and holds it until its standard input ends, or until it is killed.
//
//   folder_lock_holder FOLDER
#include <cstdio>

#include "platform/folder_lock.h"

int main(int argc, char* argv[]) {
    if (argc != 2)
        return 2;
    marvek::native::FolderLock lock(QString::fromLocal8Bit(argv[1]),
                                    QStringLiteral(".marvek-general.lock"));
    switch (lock.take()) {
        case marvek::native::FolderLock::Outcome::Taken:
            std::puts("TAKEN");
            break;
        case marvek::native::FolderLock::Outcome::HeldByAnother:
            std::puts("HELD");
            break;
        case marvek::native::FolderLock::Outcome::Unavailable:
            std::puts("UNAVAILABLE");
            break;
    }
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
