// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

namespace marvek {

// One program per data folder: two windows on one campaign would each save over the other's
// battles. The lock is a file in the data folder held for the program's life and removed when
// it ends; one left by a program that died (killed, or a power cut) is taken over.
class DataFolderLock {
public:
    static inline const QString fileName = QStringLiteral(".marvek-general.lock");

    explicit DataFolderLock(const QString& folder);

    enum class Outcome {
        Taken,
        HeldByAnother,  // another program has the folder open
        // No lock file can be made (a read-only folder, a full disk): the program goes on
        // without one, since it cannot save there either and says so at every save.
        Unavailable,
    };
    Outcome take();
    // Gives the lock back before the program ends, when it must end without unwinding.
    void release() { lock_.unlock(); }

    QString path() const { return path_; }

private:
    QString path_;
    QLockFile lock_;
};

// The warning of a second start in a folder already open.
QString alreadyOpenWarning(const QString& folder);

}  // namespace marvek
