// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

namespace marvek::native {

// A lock that the system holds for this process and lets go of when the process ends, however
// it ends (killed, or the machine off), so that only a program alive now keeps another out:
// what a lock file holds, whose host or process it names, or whether one is there at all
// decides nothing. The lock file is made (or taken over) in the folder and removed at the
// end; its modification time tells when the lock was taken. One implementation per system
// (folder_lock_posix.cpp, folder_lock_windows.cpp).
class FolderLock {
public:
    FolderLock(const QString& folder, const QString& fileName);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Outcome {
        Taken,
        HeldByAnother,  // a live program holds the folder
        // No lock file can be made (a read-only folder, a full disk). Where the system can
        // lock the folder itself it still keeps every other program out.
        Unavailable,
    };
    Outcome take();

    QString path() const { return path_; }

private:
    struct Held;
    QString folder_;
    QString path_;
    std::unique_ptr<Held> held_;
};

}  // namespace marvek::native
