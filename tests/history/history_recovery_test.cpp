// SPDX-License-Identifier: GPL-3.0-or-later
// The history after a problem that passes: it records again at the next action and marks what
// it missed; a file that is not its own is kept aside untouched; a history it cannot write is
// still read; and what it reads agrees with sav.dat.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "history/history_csv.h"
#include "history_fixture.h"
#include "robustness/fault_places.h"
#include "support/table_row_printer.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

using history::CampaignRecord;
using history::GapRecord;

using HistoryRecoveryTest = HistoryFixture;

TEST_F(HistoryRecoveryTest, RecordsAgainAfterAPassingFailureAndMarksTheGap) {
    setUp(anna());
    record();
    QProcess holder;
    // Another program writing to it for a while, as this one keeps it open.
    holder.start(QStringLiteral(MARVEK_LOCK_HOLDER), {path("history.db"), "writing"});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_TRUE(holder.readLine().startsWith("held"));
    record();
    record();
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(10000));
    ASSERT_EQ(warnings().size(), 1) << warnings().join('\n').toStdString();

    record();
    EXPECT_EQ(warnings().size(), 1) << warnings().join('\n').toStdString();
    for (bool afterRestart : {false, true}) {
        if (afterRestart)
            restart();
        const std::vector<CampaignRecord> campaigns = store().campaigns();
        ASSERT_EQ(campaigns.size(), 1u);
        // Counted as Bat counts them, those not recorded among them.
        EXPECT_EQ(QString::number(campaigns.front().battles), form().Bat.caption());
        EXPECT_EQ(store().battles(campaigns.front().id).size(), 2u);
        EXPECT_EQ(store().battles(campaigns.front().id).back().battle, form().Bat.caption());
        const std::vector<GapRecord> gaps = store().gaps(campaigns.front().id);
        ASSERT_EQ(gaps.size(), 1u);
        EXPECT_EQ(history::gapDescription(gaps.front()),
                  QStringLiteral("battles 2 to 3 not recorded"));
        EXPECT_EQ(gaps.front().beforeOrder, 2);
    }
}

TEST(GapDescription, SaysWhatIsMissingAsTheWindowCountsIt) {
    struct Case {
        GapRecord gap;
        const char* description;
    };
    const Case cases[] = {
        {{1, 2, 4, 4, 0}, "battle 4 not recorded"},
        {{1, 2, 4, 6, 0}, "battles 4 to 6 not recorded"},
        {{1, 2, 4, 3, 1}, "1 retreat not recorded"},
        {{1, 2, 4, 5, 2}, "battles 4 to 5 and 2 retreats not recorded"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(history::gapDescription(c.gap), QLatin1String(c.description));
}

struct ForeignCase {
    const char* name;
    QStringList statements;  // what another program made of history.db
    const char* warned;
    bool setAside;  // kept under another name and a new history begun
};
MARVEK_PRINT_AS_TABLE_ROW(ForeignCase)

const ForeignCase foreignCases[] = {
    {"AnotherProgramsDatabase",
     {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)",
      "INSERT INTO notes (text) VALUES ('buy milk')"},
     "IS NOT A CAMPAIGN HISTORY",
     true},
    {"NewerVersionsHistory",
     {"CREATE TABLE campaigns (id INTEGER PRIMARY KEY)", "PRAGMA user_version = 99"},
     "newer version",
     false},
};

class ForeignDatabaseTest : public HistoryFixture,
                            public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignDatabaseTest, IsLeftAsItWasBeforeAnythingChanges) {
    const QString made = runStatements(path("history.db"), GetParam().statements);
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    const QByteArray theirs = contentOf(path("history.db"));
    restart();
    setUp(anna());
    record();
    record();

    ASSERT_EQ(warnings().size(), 1) << warnings().join('\n').toStdString();
    EXPECT_TRUE(warnings().front().contains(QLatin1String(GetParam().warned)))
        << warnings().front().toStdString();
    QStringList aside = QDir(directory()).entryList({"history.db.*"}, QDir::Files);
    if (GetParam().setAside) {
        ASSERT_EQ(aside.size(), 1) << aside.join(' ').toStdString();
        EXPECT_TRUE(warnings().front().contains(aside.front())) << warnings().front().toStdString();
        EXPECT_EQ(contentOf(QDir(directory()).filePath(aside.front())), theirs);
        ASSERT_EQ(store().campaigns().size(), 1u);
        EXPECT_EQ(store().campaigns().front().battles, 2);
    } else {
        EXPECT_TRUE(aside.isEmpty()) << aside.join(' ').toStdString();
        EXPECT_EQ(contentOf(path("history.db")), theirs);
        // Not switched to a journal of the program's own beside it.
        EXPECT_FALSE(QFile::exists(path("history.db-wal")));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ForeignDatabaseTest, ::testing::ValuesIn(foreignCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryRecoveryTest, ReadOnlyFolderStillShowsItsHistory) {
    setUp(anna());
    record();
    record();
    if (QString problem = robustness::makeReadOnly(directory()); !problem.isEmpty())
        GTEST_SKIP() << "cannot make the folder read-only: " << problem.toStdString();
    restart();
    const std::vector<CampaignRecord> campaigns = store().campaigns();
    // The program ends, its files closed, before the folder is writable again.
    QTemporaryDir elsewhere;
    startIn(elsewhere.path());
    EXPECT_EQ(robustness::makeWritable(directory()).toStdString(), "");
    ASSERT_EQ(campaigns.size(), 1u);
    EXPECT_EQ(campaigns.front().battles, 2);
    EXPECT_EQ(campaigns.front().player, QStringLiteral("ANNA"));
}

TEST_F(HistoryRecoveryTest, ExportLeavesOutABattleThatNeverReachedTheCampaignFile) {
    setUp(anna());
    record();
    const QByteArray afterFirst = contentOf(path("sav.dat"));
    const QDateTime firstWritten = QFileInfo(path("sav.dat")).lastModified();
    record();
    // A kill between the history's write and sav.dat's (an undo putting back the files, say):
    // sav.dat as it was after the first battle.
    {
        QFile file(path("sav.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(afterFirst);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(firstWritten, QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(store().campaigns().front().battles, 2);

    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    const history::ExportResult result = history::exportHistory(directory(), target.path());
    ASSERT_TRUE(result.problem.isEmpty()) << result.problem.toStdString();
    const QList<QByteArray> battles =
        contentOf(QDir(target.path()).filePath("battles.csv")).split('\n');
    // The header, the one battle, and what follows the last line's end.
    EXPECT_EQ(battles.size(), 3) << battles.join('\n').toStdString();
    // Nor do the scenario statistics count it.
    int fought = 0;
    for (const QByteArray& line :
         contentOf(QDir(target.path()).filePath("scenarios.csv")).split('\n').mid(1))
        fought += line.split(',').value(3).toInt();
    EXPECT_EQ(fought, 1);
}

}  // namespace
}  // namespace marvek::testing
