// SPDX-License-Identifier: GPL-3.0-or-later
// The fault places on Linux: mounts in a mount namespace of the test process, or modes.
#include "robustness/fault_places.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace marvek::robustness {

namespace {

// Reads errno, so it must run straight after the failed call, before anything else can overwrite
// it.
QString lastError(const char* what) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

// Once per process: mounts made from here on are seen by this process only.
QString privateMounts() {
    // The static runs the lambda on the first call only. Its result is kept, so a failure is
    // returned again to later callers without a new try.
    static const QString problem = []() -> QString {
        if (geteuid() != 0)
            return QStringLiteral("mounting needs root");
        if (unshare(CLONE_NEWNS) != 0)
            return lastError("unshare(CLONE_NEWNS)");
        // A new namespace can inherit shared propagation; without this, later mounts could still
        // spread to the parent namespace.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return lastError("making / private");
        return {};
    }();
    return problem;
}

}  // namespace

QString mountTinyFilesystem(const QString& dir, int kilobytes) {
    if (QString problem = privateMounts(); !problem.isEmpty())
        return problem;
    // For 64 kilobytes this gives "size=64k,mode=0755".
    const QByteArray options = QStringLiteral("size=%1k,mode=0755").arg(kilobytes).toLocal8Bit();
    if (mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options.constData()) != 0)
        return lastError("mounting a tmpfs");
    return {};
}

QString fillFilesystem(const QString& filler) {
    QFile file(filler);
    // Unbuffered, so that each write reports the filesystem's own answer instead of succeeding
    // into Qt's buffer.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QStringLiteral("cannot create the filler: ") + file.errorString();
    const QByteArray block(4096, 'x');
    for (int i = 0; i < 1 << 20; ++i) {
        // A short write and an error (-1) both end the loop.
        if (file.write(block) != block.size())
            break;
    }
    // Top up the last partly filled block byte by byte.
    while (file.write("x", 1) == 1) {
    }
    if (canWriteInto(QFileInfo(filler).absolutePath()))
        return QStringLiteral("the filesystem still takes new files when full");
    return {};
}

QString makeReadOnly(const QString& dir) {
    const QByteArray path = QFile::encodeName(dir);
    // Permission bits do not hold root back, so root needs a read-only mount instead.
    if (geteuid() != 0) {
        if (chmod(path.constData(), 0555) != 0)
            return lastError("chmod");
    } else {
        if (QString problem = privateMounts(); !problem.isEmpty())
            return problem;
        // Binding the directory onto itself makes it a mount point, which can then be read-only on
        // its own.
        if (mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
            return lastError("bind mount");
        // Linux ignores MS_RDONLY on the first bind, hence a second call; MS_BIND here limits the
        // change to this mount.
        if (mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
            0) {
            // Taken before umount2, which may change errno.
            const QString problem = lastError("read-only remount");
            umount2(path.constData(), MNT_DETACH);
            return problem;
        }
    }
    if (canWriteInto(dir))
        return QStringLiteral("the directory still takes new files");
    return {};
}

QString makeWritable(const QString& dir) {
    const QByteArray path = QFile::encodeName(dir);
    if (geteuid() != 0) {
        if (chmod(path.constData(), 0755) != 0)
            return lastError("chmod");
    } else if (umount2(path.constData(), 0) != 0) {
        return lastError("unmounting");
    }
    return {};
}

void unmount(const QString& dir) {
    // Detaches even while files are open; the result is ignored.
    umount2(QFile::encodeName(dir).constData(), MNT_DETACH);
}

}  // namespace marvek::robustness
