// SPDX-License-Identifier: GPL-3.0-or-later
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "platform/bounded_read.h"
#include "platform/native_files.h"

namespace marvek::native {

namespace {

BoundedRead failed(int error) {
    BoundedRead read;
    read.result = BoundedRead::Result::Failed;
    read.error = qt_error_string(error);
    return read;
}

BoundedRead fault(BoundedRead::Result result) {
    BoundedRead read;
    read.result = result;
    return read;
}

// The bound itself still passes: with a bound of 100, a file of 100 bytes gives Read and one of
// 101 gives TooLarge.
BoundedRead::Result typeOf(const struct stat& status, qint64 bound) {
    if (!S_ISREG(status.st_mode))
        return BoundedRead::Result::NotRegular;
    return status.st_size > bound ? BoundedRead::Result::TooLarge : BoundedRead::Result::Read;
}

// One read, tried again only when a signal interrupts it. It may return fewer bytes than asked,
// and 0 at the end of the file; `error` is set only with -1.
qint64 readSome(int fd, char* buffer, qint64 length, QString* error) {
    while (true) {
        const ssize_t n = ::read(fd, buffer, static_cast<size_t>(length));
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            *error = qt_error_string(errno);
            return -1;
        }
    }
}

}  // namespace

BoundedRead::Result entryType(const QString& path, qint64 bound) {
    struct stat status {};
    // Whatever made stat() fail counts as Missing here, a refused permission too; readRegularFile
    // tells these apart.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return BoundedRead::Result::Missing;
    return typeOf(status, bound);
}

BoundedRead readRegularFile(const QString& path, qint64 bound) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        // ENOTDIR means that something on the way is a file, not a folder. A default BoundedRead
        // already says Missing.
        if (errno == ENOENT || errno == ENOTDIR)
            return BoundedRead{};
        return failed(errno);
    }
    if (const BoundedRead::Result type = typeOf(status, bound); type != BoundedRead::Result::Read)
        return fault(type);
    // O_NONBLOCK matters when a pipe takes the file's place after the stat() above: a plain open
    // would wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    // Replaced in between by something else: read nothing of it.
    const BoundedRead read =
        ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)
            ? fault(BoundedRead::Result::NotRegular)
            : readCounted(status.st_size, bound, [fd](char* buffer, qint64 length, QString* error) {
                  return readSome(fd, buffer, length, error);
              });
    ::close(fd);
    return read;
}

bool linkIfSingleNamed(const QString& path, const QString& link) {
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(link);
    struct stat status {};
    if (::stat(from.constData(), &status) != 0 || status.st_nlink != 1)
        return false;
    ::unlink(to.constData());  // left by a save that was cut short
    // linkat() fails where the name exists, hence the removal first. stat() followed a link at
    // `path`, so AT_SYMLINK_FOLLOW names that same target, not the link itself.
    return ::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0;
}

bool renameReplacing(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool replaceMayWorkSoon(const QString& path) {
    Q_UNUSED(path);
    return false;
}

QString stillHeldReason(const QString& systemReason) {
    return systemReason;
}

void syncDirectory(const QString& directory) {
    const int fd =
        ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The caller is not told: the renames stand, only their durability is not forced.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Reads errno as it stands, so it must be called right after the failure, before another call
// overwrites it.
QString lastError() {
    return qt_error_string(errno);
}

}  // namespace marvek::native
