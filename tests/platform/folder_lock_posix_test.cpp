// SPDX-License-Identifier: GPL-3.0-or-later
// The folder lock where only a POSIX system can put things: links, pipes, permissions,
// mounts.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/folder_lock.h"
#include "platform/hostile_lock_files.h"
#include "platform/lock_holder.h"
#include "robustness/fault_places.h"

namespace marvek::testing {
namespace {

using native::FolderLock;
using Outcome = FolderLock::Outcome;

// Reads errno, so it must be called straight after the call that failed, before another can
// overwrite it.
QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what), qt_error_string(errno));
}

// The lambdas capture nothing, which lets them convert to the plain function pointer of the row. A
// text they return makes the test skip, not fail.
const HostileLockFile posixOnly[] = {
    {"DanglingLink",
     [](const QString& path) {
         // The target is relative and does not exist in the fresh folder: the name is taken, yet a
         // check that follows links finds nothing there.
         return ::symlink("gone-long-ago", QFile::encodeName(path).constData()) == 0
                    ? QString()
                    : systemError("symlink");
     }},
    {"Pipe",
     [](const QString& path) {
         // A plain open of a pipe for reading waits until someone opens it for writing, so a lock
         // that did this would hang here.
         return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0 ? QString()
                                                                         : systemError("mkfifo");
     }},
    {"Unreadable",
     [](const QString& path) {
         // The bytes go in first, since mode 0 would refuse an ordinary user's write afterwards.
         if (QString problem = writeBytes(path, "1234\n"); !problem.isEmpty())
             return problem;
         return ::chmod(QFile::encodeName(path).constData(), 0) == 0 ? QString()
                                                                     : systemError("chmod");
     }},
};
// The test body of these rows and writeBytes are in folder_lock_test.cpp, so both files must be
// linked into one program.
INSTANTIATE_TEST_SUITE_P(Posix, HostileLockFileTest, ::testing::ValuesIn(posixOnly), rowName);

// A link to a file elsewhere is replaced; what it leads to is neither written nor removed.
TEST(FolderLockLinkTest, ALinkInItsPlaceLeavesItsTargetAlone) {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("precious.txt"));
    ASSERT_EQ(writeBytes(target, "the player's own file\n"), QString());
    const QString lockFile = dir.filePath(lockFileName);
    ASSERT_EQ(
        ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(lockFile).constData()),
        0);
    {
        // The block ends the lock before the target is read, so that giving the lock up is covered
        // as well as taking it.
        FolderLock lock(dir.path(), lockFileName);
        ASSERT_EQ(lock.take(), Outcome::Taken);
        EXPECT_FALSE(QFileInfo(lockFile).isSymLink());
    }
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the player's own file\n"));
}

// Where no lock file can be made, the folder itself is locked: two programs still cannot
// open it at once.
struct NoRoomForALock {
    const char* name;
    // Makes `dir` take no new file; a problem, or empty.
    QString (*make)(const QString& dir);
    void (*undo)(const QString& dir);
};

void PrintTo(const NoRoomForALock& row, std::ostream* out) {
    *out << row.name;
}

class NoLockFileTest : public ::testing::TestWithParam<NoRoomForALock> {};

// The results are gathered first and judged only after undo, so no check can leave the test while
// the folder is still changed.
TEST_P(NoLockFileTest, StillKeepsASecondProgramOut) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("campaign"));
    ASSERT_TRUE(QDir().mkdir(folder));
    if (const QString problem = GetParam().make(folder); !problem.isEmpty())
        GTEST_SKIP() << qPrintable(problem);
    // Both start with the value that fails the checks below, so a result never set cannot pass.
    Outcome first = Outcome::HeldByAnother;
    Outcome second = Outcome::Taken;
    QString holder;
    QString afterTheEnd;
    {
        FolderLock lock(folder, lockFileName);
        first = lock.take();
        // The same folder is tried from this process and then from another while the first lock
        // lives. The temporary lock ends with its statement.
        second = FolderLock(folder, lockFileName).take();
        holder = LockHolder(folder).outcome();
    }
    afterTheEnd = LockHolder(folder).outcome();
    // This must come before `dir` is destroyed: a read-only or mounted folder could stand in the
    // way of its removal.
    GetParam().undo(folder);
    // Both Taken and Unavailable are accepted for the first lock; what counts is that the others
    // are told HeldByAnother.
    EXPECT_NE(first, Outcome::HeldByAnother);
    EXPECT_EQ(second, Outcome::HeldByAnother);
    EXPECT_EQ(holder, QStringLiteral("HELD"));
    EXPECT_NE(afterTheEnd, QStringLiteral("HELD")) << "the folder stayed locked after the end";
}

const NoRoomForALock noRoom[] = {
    {"ReadOnlyFolder", [](const QString& dir) { return robustness::makeReadOnly(dir); },
     [](const QString& dir) { robustness::makeWritable(dir); }},
    {"FullDisk",
     [](const QString& dir) {
         if (QString problem = robustness::mountTinyFilesystem(dir, 64); !problem.isEmpty())
             return problem;
         // The filler lies inside the mounted filesystem, so unmounting takes it away too.
         return robustness::fillFilesystem(QDir(dir).filePath(QStringLiteral("filler")));
     },
     [](const QString& dir) { robustness::unmount(dir); }},
};
INSTANTIATE_TEST_SUITE_P(NoRoom, NoLockFileTest, ::testing::ValuesIn(noRoom),
                         [](const ::testing::TestParamInfo<NoRoomForALock>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace marvek::testing
