// SPDX-License-Identifier: GPL-3.0-or-later
// The export while another program records in the same folder: campaigns.csv and battles.csv
// are read in one snapshot, so every campaign counts exactly the battle rows exported with it,
// however the recording runs on between the two files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include "history/history_store.h"
#include "test_files.h"

using namespace marvek;

namespace {

TEST(ExportBesideRecordingTest, BothFilesAgreeWhileAnotherProgramRecords) {
    QTemporaryDir data;
    QTemporaryDir target;
    ASSERT_TRUE(data.isValid() && target.isValid());
    QProcess recorder;
    recorder.start(QStringLiteral(MARVEK_RECORDING_CHILD), {data.path(), QStringLiteral("200")});
    ASSERT_TRUE(recorder.waitForStarted());
    int exports = 0;
    int sawRecording = 0;
    while (recorder.state() != QProcess::NotRunning || exports == 0) {
        recorder.waitForFinished(5);
        if (!QFile::exists(QDir(data.path()).filePath(history::historyFileName)))
            continue;
        const history::ExportResult result = history::exportHistory(data.path(), target.path());
        // While the first battle makes the file, it is no history yet.
        if (!result.ok() && exports == 0 && recorder.state() != QProcess::NotRunning)
            continue;
        ASSERT_TRUE(result.ok()) << result.problem.toStdString();
        ++exports;
        QHash<QByteArray, int> battleRows;
        for (const QList<QByteArray>& battle :
             marvek::testing::csvRows(target.filePath("battles.csv")))
            ++battleRows[battle.value(0)];
        const QList<QList<QByteArray>> campaigns =
            marvek::testing::csvRows(target.filePath("campaigns.csv"));
        for (const QList<QByteArray>& campaign : campaigns) {
            ASSERT_GE(campaign.size(), 9);
            EXPECT_EQ(campaign[7].toInt() + campaign[8].toInt(), battleRows.value(campaign[0]))
                << "export " << exports << ", campaign " << campaign[0].toStdString();
            battleRows.remove(campaign[0]);
        }
        EXPECT_TRUE(battleRows.isEmpty()) << "battles of campaigns not exported";
        if (recorder.state() != QProcess::NotRunning && !campaigns.isEmpty())
            ++sawRecording;
    }
    EXPECT_EQ(recorder.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(recorder.exitCode(), 0) << recorder.readAllStandardError().toStdString();
    // The export ran beside the recording, not only after it.
    EXPECT_GE(sawRecording, 3);
}

}  // namespace
