// SPDX-License-Identifier: GPL-3.0-or-later
// The export after a save of sav.dat that failed: the window keeps the battle, the history
// does not hear of it, and the next save carries it into sav.dat. campaigns.csv then counts
// what sav.dat counts, and battles.csv with what the history marks as not recorded agrees.

#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <vector>

#include "history/saved_campaign_reconciling.h"
#include "history_fixture.h"
#include "robustness/fault_places.h"
#include "support/table_row_printer.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

// Plays sequences of battles in which some saves fail, and exports after each step to compare four
// views of the same counts: the two exported files, the store behind the window and sav.dat. A
// save is made to fail by taking write access from the folder just for that battle. After the last
// step the window is restarted and everything is compared once more, now from what is on disk.
enum class Step { Saved, SaveFails };

struct FailedSaveCase {
    const char* name;
    std::vector<Step> steps;
};
MARVEK_PRINT_AS_TABLE_ROW(FailedSaveCase)

const FailedSaveCase failedSaveCases[] = {
    {"FirstBattle", {Step::SaveFails, Step::Saved, Step::Saved}},
    {"LaterBattle", {Step::Saved, Step::SaveFails, Step::Saved, Step::Saved}},
    {"TwoInARow", {Step::Saved, Step::SaveFails, Step::SaveFails, Step::Saved}},
};

// The fixture already is a gtest test, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class ExportAfterFailedSaveTest : public HistoryFixture,
                                  public ::testing::WithParamInterface<FailedSaveCase> {
protected:
    // Exports and checks the files against each other, the store and sav.dat.
    void exportAndCheck(const std::string& when) {
        SCOPED_TRACE(when);
        QTemporaryDir target;
        ASSERT_TRUE(target.isValid());
        // Reads from the folder instead of going through the fixture's store, so that the two can
        // be compared below.
        const history::ExportResult result = history::exportHistory(directory(), target.path());
        ASSERT_TRUE(result.ok()) << result.problem.toStdString();
        std::map<qint64, int> battleRows;
        for (const QList<QByteArray>& battle : csvRows(target.filePath("battles.csv"))) {
            // Rows whose third cell is empty are not counted as battles; a row too short to have
            // one is passed over as well, since value() then gives an empty cell.
            if (!battle.value(2).isEmpty())
                ++battleRows[battle.value(0).toLongLong()];
        }
        const QList<QList<QByteArray>> exported = csvRows(target.filePath("campaigns.csv"));
        const std::vector<history::CampaignRecord> shown = store().campaigns();
        // Fatal, because the loop indexes `exported` by positions in `shown`. The equal sizes also
        // show that csvRows leaves the header out.
        ASSERT_EQ(exported.size(), static_cast<qsizetype>(shown.size()));
        for (size_t i = 0; i < shown.size(); ++i) {
            const history::CampaignRecord& campaign = shown[i];
            const QList<QByteArray>& row = exported[static_cast<qsizetype>(i)];
            EXPECT_EQ(row.value(0).toLongLong(), campaign.id);
            EXPECT_EQ(row.value(7).toInt(), campaign.battles) << "the window and the export";
            int notRecorded = 0;
            // Both ends of a gap belong to it: from 2 to 3 is two battles. A gap that ends before
            // it starts, such as from 2 to 1, counts none.
            for (const history::GapRecord& gap : store().gaps(campaign.id))
                notRecorded += std::max(0, gap.battlesTo - gap.battlesFrom + 1);
            // In TwoInARow four battles are fought but only two are saved as they happen. Rows
            // alone would give too few, so the others must come out of battlesBefore and the gaps.
            EXPECT_EQ(row.value(7).toInt(),
                      battleRows[campaign.id] + campaign.battlesBefore + notRecorded)
                << "campaign " << campaign.id << ": " << battleRows[campaign.id] << " battle rows, "
                << campaign.battlesBefore << " before, " << notRecorded << " not recorded";
        }
        const history::SavedCampaign saved = history::readSavedCampaign(directory());
        ASSERT_FALSE(exported.isEmpty());
        // The campaign in sav.dat is the newest, hence the last row. Columns 7 and 8, counted from
        // 0, are battles and retreats.
        EXPECT_EQ(exported.back().value(7).toDouble(), saved.battles) << "sav.dat's Bat";
        EXPECT_EQ(exported.back().value(8).toDouble(), saved.retreats) << "sav.dat's ret";
    }
};

TEST_P(ExportAfterFailedSaveTest, CountsWhatSavDatCountsAfterEveryStep) {
    setUp(anna());
    int step = 0;
    for (Step kind : GetParam().steps) {
        ++step;
        if (kind == Step::SaveFails) {
            // The whole folder is protected, not just sav.dat, so that no new file can be put in
            // its place either.
            if (QString problem = robustness::makeReadOnly(directory()); !problem.isEmpty())
                GTEST_SKIP() << "cannot make the folder read-only: " << problem.toStdString();
            record();
            // Must come before the export is checked and the next battle is saved; carrying on in
            // a read-only folder would turn a planned `Saved` step into a failing one.
            ASSERT_EQ(robustness::makeWritable(directory()).toStdString(), "");
            if (step == 1)
                continue;  // no history and no campaign in sav.dat yet
        } else {
            record();
        }
        exportAndCheck("after step " + std::to_string(step));
    }
    // A new start forgets what the window held in memory, so this round checks that the counts
    // survive on disk.
    restart();
    exportAndCheck("after the next start");
}

INSTANTIATE_TEST_SUITE_P(Saves, ExportAfterFailedSaveTest, ::testing::ValuesIn(failedSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::testing
