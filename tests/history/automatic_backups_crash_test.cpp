// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic backups cut short by a kill at any moment, and by the end of a run.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "backup_checks.h"
#include "history/automatic_backups.h"
#include "history/backup_folder.h"
#include "history/history_store.h"

namespace marvek::testing {
namespace {

// Ends a separate backup process midway, once by a kill at a random moment and once by its own
// exit, and then examines the folder it leaves behind. Both tests first fill a history with
// makeLongHistory, start the child program on the same folder, and afterwards make an
// AutomaticBackups object to stand for the program's next start, which clears away unfinished
// backups. The history and the whole backups are then read directly from their files.
QString historyOf(const QString& directory) {
    return QDir(directory).filePath(history::historyFileName);
}

TEST(AutomaticBackupsCrashTest, AKillAtAnyMomentLeavesWholeBackupsAndTheHistory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(makeLongHistory(dir.path(), 1000, 4), QString());
    // Read before any child runs. The child adds no campaigns, so these rows must match the
    // history and its newest backup after every round.
    const QStringList history = historyRows(historyOf(dir.path()));
    // Older backups, so that every backup is followed by a pruning.
    const QDir folder(history::backupsDirectory(dir.path()));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    for (int month = 1; month <= 12; ++month) {
        const QString name =
            QStringLiteral("2020-%1-01-120000").arg(month, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(folder.mkdir(name));
        ASSERT_TRUE(QFile::copy(historyOf(dir.path()),
                                QDir(folder.filePath(name)).filePath(history::historyFileName)));
    }
    int cutShort = 0;
    for (int round = 0; round < 10; ++round) {
        QProcess child;
        child.start(QStringLiteral(MARVEK_BACKUP_CHILD), {dir.path(), QStringLiteral("Loop")});
        ASSERT_TRUE(child.waitForStarted());
        // Waits 20 to 399 ms. A kill may fall between two backups, so a single round proves little
        // and the interrupted ones are counted.
        QThread::msleep(QRandomGenerator::global()->bounded(20, 400));
        child.kill();
        ASSERT_TRUE(child.waitForFinished());
        // Loop has no way out, so a normal exit means the child never ran its loop.
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child ended by itself";
        // Has to be counted before the next start, which removes the evidence.
        cutShort += unfinishedBackups(dir.path()).isEmpty() ? 0 : 1;

        // The next start.
        { const history::AutomaticBackups started(dir.path(), {}, {}); }
        SCOPED_TRACE(round);
        EXPECT_EQ(unfinishedBackups(dir.path()), QStringList());
        const std::vector<history::BackupFolder> backups = history::listBackups(dir.path());
        ASSERT_FALSE(backups.empty());
        // Twelve backups exist before the first round, so a kill before any backup is finished
        // leaves all twelve.
        EXPECT_LE(backups.size(), 12u);
        for (const history::BackupFolder& backup : backups)
            EXPECT_EQ(integrityOf(backup.history()), QStringLiteral("ok"))
                << backup.path.toStdString();
        EXPECT_EQ(historyRows(backups.front().history()), history);
        EXPECT_EQ(integrityOf(historyOf(dir.path())), QStringLiteral("ok"));
        EXPECT_EQ(historyRows(historyOf(dir.path())), history);
    }
    // The kills did come in the middle of backups.
    EXPECT_GT(cutShort, 0);
}

TEST(AutomaticBackupsCrashTest, TheEndOfARunDoesNotWaitForABackup) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Gives 200000 battles, so that the backup is still running when the child's zero timer fires.
    ASSERT_EQ(makeLongHistory(dir.path(), 20000, 10), QString());
    QElapsedTimer backingUp;
    backingUp.start();
    QProcess child;
    child.start(QStringLiteral(MARVEK_BACKUP_CHILD), {dir.path(), QStringLiteral("Exit")});
    ASSERT_TRUE(child.waitForReadyRead(30000));
    QElapsedTimer ending;
    ending.start();
    const QByteArray said = child.readLine();
    ASSERT_TRUE(child.waitForFinished(30000));
    const qint64 endedIn = ending.elapsed();
    // Without BUSY the child had nothing left to wait for, and the time measured would prove
    // nothing.
    ASSERT_EQ(said, "BUSY EXIT\n") << "the backup was done before the end";
    // std::_Exit skips destructors but still counts as a normal exit.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_LT(endedIn, 500) << "ms from EXIT to the end";
    // What it left is no backup, and the next start removes it.
    EXPECT_TRUE(history::listBackups(dir.path()).empty());
    { const history::AutomaticBackups started(dir.path(), {}, {}); }
    EXPECT_EQ(unfinishedBackups(dir.path()), QStringList());
    EXPECT_EQ(integrityOf(historyOf(dir.path())), QStringLiteral("ok"));
    // How long the whole backup takes, for comparison.
    QElapsedTimer whole;
    whole.start();
    {
        // finish() holds this block until the backup is written, so the time covers all of it.
        history::AutomaticBackups backups(dir.path(), {}, {});
        backups.afterEntry();
        backups.finish();
    }
    std::printf("the run ended %lld ms after EXIT; a whole backup takes %lld ms\n",
                static_cast<long long>(endedIn), static_cast<long long>(whole.elapsed()));
    EXPECT_EQ(history::listBackups(dir.path()).size(), 1u);
}

}  // namespace
}  // namespace marvek::testing
