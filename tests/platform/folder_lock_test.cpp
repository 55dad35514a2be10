// SPDX-License-Identifier: GPL-3.0-or-later
// The folder lock between real processes: only a program alive now keeps another out.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include "platform/folder_lock.h"
#include "platform/hostile_lock_files.h"
#include "platform/lock_holder.h"

namespace marvek::testing {

// Tries FolderLock on fresh temporary folders, against a second lock in this process and against
// LockHolder's separate program. The tests end or kill the holder, or put something in the lock
// file's place first, and then see who may take the lock. Each row of HostileLockFileTest makes
// its obstacle through a function that returns a problem or an empty text, and a problem skips the
// row. writeBytes serves those rows, here and in the files for one system, and counts a short
// write as a failure.
QString writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return file.errorString();
    return {};
}

namespace {

using native::FolderLock;
using Outcome = FolderLock::Outcome;

class FolderLockTest : public ::testing::Test {
protected:
    QString folder() const { return dir_.path(); }
    QString lockFile() const { return dir_.filePath(lockFileName); }

private:
    QTemporaryDir dir_;
};

TEST_F(FolderLockTest, ALiveProgramKeepsOthersOutUntilItEnds) {
    LockHolder holder(folder());
    ASSERT_EQ(holder.outcome(), QStringLiteral("TAKEN"));
    // One object is used for both attempts: a refused take() must leave it able to try again.
    FolderLock second(folder(), lockFileName);
    EXPECT_EQ(second.take(), Outcome::HeldByAnother);
    EXPECT_EQ(LockHolder(folder()).outcome(), QStringLiteral("HELD"));

    holder.end();
    // This has to be checked before second.take(), which may put a lock file there again.
    EXPECT_FALSE(QFileInfo::exists(lockFile())) << "the lock file stayed after the end";
    EXPECT_EQ(second.take(), Outcome::Taken);
}

TEST_F(FolderLockTest, AKilledProgramsLockIsTakenOver) {
    LockHolder holder(folder());
    ASSERT_EQ(holder.outcome(), QStringLiteral("TAKEN"));
    // kill() also waits for the process to finish, so the system has let go of what it held. No
    // destructor ran in it, so its lock file is still there.
    holder.kill();
    ASSERT_TRUE(QFileInfo::exists(lockFile())) << "the killed program left no lock file";

    FolderLock next(folder(), lockFileName);
    EXPECT_EQ(next.take(), Outcome::Taken);
    EXPECT_EQ(LockHolder(folder()).outcome(), QStringLiteral("HELD"));
}

// Classic POSIX record locks belong to the process and would let both in; the lock has to tell
// apart two objects of one program too.
TEST_F(FolderLockTest, TwoLocksInOneProgramExcludeEachOther) {
    FolderLock first(folder(), lockFileName);
    FolderLock second(folder(), lockFileName);
    ASSERT_EQ(first.take(), Outcome::Taken);
    EXPECT_EQ(second.take(), Outcome::HeldByAnother);
}

// What saves cut short left behind is told by being older than the lock file.
TEST_F(FolderLockTest, TheLockFilesTimeIsWhenTheLockWasTaken) {
    ASSERT_EQ(writeBytes(lockFile(), "left by a program that died"), QString());
    QFile old(lockFile());
    // ReadWrite keeps the content, where WriteOnly alone would empty the file. setFileTime needs
    // the file open.
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    // With the file dated back 30 days, a recent time afterwards can only come from take().
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-30);
    ASSERT_TRUE(old.setFileTime(longAgo, QFileDevice::FileModificationTime));
    old.close();

    // The five seconds leave room for filesystems that store times more coarsely than the clock
    // gives them.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
    FolderLock lock(folder(), lockFileName);
    ASSERT_EQ(lock.take(), Outcome::Taken);
    EXPECT_GE(QFileInfo(lockFile()).lastModified(), before);
}

TEST_P(HostileLockFileTest, IsTakenOverAndThenKeepsOthersOut) {
    const QString problem = GetParam().make(lockFile());
    if (!problem.isEmpty())
        GTEST_SKIP() << qPrintable(problem);
    FolderLock lock(folder(), lockFileName);
    ASSERT_EQ(lock.take(), Outcome::Taken);
    // A folder left in the place must have given way to a real file, not merely been tolerated.
    EXPECT_TRUE(QFileInfo(lockFile()).isFile());
    EXPECT_EQ(FolderLock(folder(), lockFileName).take(), Outcome::HeldByAnother);
    EXPECT_EQ(LockHolder(folder()).outcome(), QStringLiteral("HELD"));
}

// The process id, program and host of a lock as the toolkit's lock files write them.
QByteArray lockNaming(qint64 pid, const QString& host) {
    return QStringLiteral("%1\nmarvek-general\n%2\n").arg(pid).arg(host).toUtf8();
}

// The garbage holds a zero byte, so its length is given: 3 bytes and the 7 letters of "garbage"
// make 10. Without it the array would end after the first byte.
const HostileLockFile everywhere[] = {
    {"EmptyFile", [](const QString& path) { return writeBytes(path, QByteArray()); }},
    {"Garbage",
     [](const QString& path) { return writeBytes(path, QByteArray("\xff\x00\x13garbage", 10)); }},
    {"AnotherHost",
     [](const QString& path) {
         return writeBytes(path, lockNaming(4242, QStringLiteral("another-host")));
     }},
    // A live process of this host under the id the lock names: the id was given again, or
    // the lock comes from a sandbox whose ids are not this system's.
    {"ReusedProcessId",
     [](const QString& path) {
         // This test process is alive for the whole test, so asking whether the named process runs
         // would wrongly find the lock held.
         return writeBytes(
             path, lockNaming(QCoreApplication::applicationPid(), QSysInfo::machineHostName()));
     }},
    {"EmptyFolder",
     [](const QString& path) {
         return QDir().mkdir(path) ? QString() : QStringLiteral("mkdir failed");
     }},
};
INSTANTIATE_TEST_SUITE_P(Everywhere, HostileLockFileTest, ::testing::ValuesIn(everywhere), rowName);

}  // namespace
}  // namespace marvek::testing
