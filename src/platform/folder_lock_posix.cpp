// SPDX-License-Identifier: GPL-3.0-or-later
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "platform/folder_lock.h"

namespace marvek::native {

namespace {

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        reset(other.release());
        return *this;
    }
    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

enum class Locking { Locked, HeldByAnother, NotSupported };

// flock() rather than fcntl() locks: they belong to the open file, not to the process, so two
// locks in one process exclude each other as two programs do, and no other open of the file in
// this process lets go of them. The kernel drops them when the last descriptor closes.
Locking lockExclusively(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        return errno == EWOULDBLOCK ? Locking::HeldByAnother : Locking::NotSupported;
    }
    return Locking::Locked;
}

// Clears what stands in the lock file's place and is no lock file: a link (dangling or not,
// whose target is never written), a pipe, a socket, an empty folder. A folder with something
// in it is not this program's to remove.
bool clearInPlace(const QByteArray& name) {
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return errno == ENOENT;
    if (S_ISDIR(status.st_mode))
        return ::rmdir(name.constData()) == 0;
    return ::unlink(name.constData()) == 0;
}

bool isOnlyFileThere(int fd, const QByteArray& name) {
    struct stat open {};
    struct stat there {};
    return ::fstat(fd, &open) == 0 && ::lstat(name.constData(), &there) == 0 &&
           open.st_dev == there.st_dev && open.st_ino == there.st_ino;
}

// Opens the lock file as a regular file of this folder, making it if need be. Invalid when it
// cannot be made. Whatever it holds, it is opened; an entry that cannot be opened as a file
// (no permission, a link, a folder) is replaced by a new file.
Descriptor openLockFile(const QByteArray& name) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Nothing but a regular file is opened: a device could answer an open.
        struct stat status {};
        if (::lstat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
            !clearInPlace(name))
            break;
        Descriptor fd(::open(name.constData(),
                             O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                             0644));
        if (fd.valid() && ::fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode))
            return fd;
        const bool replaceable = fd.valid() || errno == ELOOP || errno == EISDIR ||
                                 errno == EACCES || errno == EPERM || errno == ENXIO ||
                                 errno == EWOULDBLOCK;
        fd.reset();
        if (!replaceable || !clearInPlace(name))
            break;
    }
    return Descriptor();
}

}  // namespace

struct FolderLock::Held {
    Descriptor folder;
    Descriptor file;
};

FolderLock::FolderLock(const QString& folder, const QString& fileName)
    : folder_(folder), path_(QDir(folder).filePath(fileName)) {}

FolderLock::~FolderLock() {
    // Removed while still held: a program that opened it in between finds it no longer in the
    // folder when it checks, and makes a new one only once this lock is gone.
    if (held_ && held_->file.valid())
        ::unlink(QFile::encodeName(path_).constData());
}

FolderLock::Outcome FolderLock::take() {
    if (held_)
        return held_->file.valid() ? Outcome::Taken : Outcome::Unavailable;
    auto held = std::make_unique<Held>();
    // The folder itself is locked first: that lock needs no file, so it holds in a folder
    // where no lock file can be made, and decides alone where both can be had.
    held->folder = Descriptor(
        ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (held->folder.valid()) {
        const Locking folderLocking = lockExclusively(held->folder.get());
        if (folderLocking == Locking::HeldByAnother)
            return Outcome::HeldByAnother;
        if (folderLocking == Locking::NotSupported)
            held->folder.reset();
    }
    const QByteArray name = QFile::encodeName(path_);
    for (int attempt = 0; attempt < 3; ++attempt) {
        held->file = openLockFile(name);
        if (!held->file.valid())
            break;
        const Locking fileLocking = lockExclusively(held->file.get());
        if (fileLocking == Locking::HeldByAnother)
            return Outcome::HeldByAnother;
        if (fileLocking == Locking::NotSupported) {
            held->file.reset();
            break;
        }
        // Removed by the program that held it while this one waited on it: lock the new one.
        if (isOnlyFileThere(held->file.get(), name)) {
            // Now is when the lock was taken, for what the lock file's time tells.
            ::futimens(held->file.get(), nullptr);
            held_ = std::move(held);
            return Outcome::Taken;
        }
        held->file.reset();
    }
    const bool folderHeld = held->folder.valid();
    if (folderHeld)
        held_ = std::move(held);
    return Outcome::Unavailable;
}

}  // namespace marvek::native
