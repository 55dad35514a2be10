// SPDX-License-Identifier: GPL-3.0-or-later
// A campaign entered into the hall of fame holds in the history what its row of hof.dat holds,
// whichever way the window came to the entry, so that the import from the hall of fame finds
// it there and never adds it a second time.

#include <vector>

#include "history_fixture.h"
#include "support/table_row_printer.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

using history::CampaignRecord;
using history::CampaignState;

struct EntryCase {
    const char* name;
    bool firstGame;
    std::vector<const char*> between;  // clicks between END CAMPAIGN and ENTER HOF
    bool phase;                        // the row takes the war phase they show again
    bool newDifficulty;                // and the difficulty they give
};
MARVEK_PRINT_AS_TABLE_ROW(EntryCase)

// A click on LB shows the war phase again; LB, BAT and OK record a battle with the final score
// still shown; C and D give another type and difficulty.
const EntryCase entryCases[] = {
    {"FirstGame", true, {}, false, false},
    {"FirstGameAfterAClickOnLB", true, {"ComLBT"}, true, false},
    {"FirstGameAfterABattleAfterTheEnd", true, {"ComLBT", "ComOUT", "ComSBAT"}, true, false},
    {"FirstGameAfterANewDifficulty", true, {"ComCAMP", "ComDIF"}, false, true},
    {"SecondGame", false, {}, false, false},
    {"SecondGameAfterAClickOnLB", false, {"ComLBT"}, true, false},
    {"SecondGameAfterABattleAfterTheEnd", false, {"ComLBT", "ComOUT", "ComSBAT"}, true, false},
    {"SecondGameAfterANewDifficulty", false, {"ComCAMP", "ComDIF"}, false, true},
};

// The eight fields of the game's first row in hof.dat.
QStringList firstRowOf(const QByteArray& hof, bool firstGame) {
    const QList<QByteArray> lines = hof.split('\n');
    QStringList row;
    for (int line = firstGame ? 0 : 40, c = 0; c < 8; ++c)
        row << QString::fromUtf8(lines.value(line + c)).remove(u'\r');
    return row;
}

class HallOfFameEntryTest : public HistoryFixture,
                            public ::testing::WithParamInterface<EntryCase> {};

TEST_P(HallOfFameEntryTest, TheHistoryHoldsTheRowAndTheImportAddsNothing) {
    const EntryCase& entry = GetParam();
    setUp(entry.firstGame ? otto() : anna());
    record();
    record();
    end();
    ASSERT_FALSE(HasFatalFailure());
    const QString endedOutcome = form().war.caption();
    const QString endedDifficulty = form().Dif.caption();
    const QString type = form().Camp.caption();
    const QString finalScore = form().FSco.caption();
    for (const char* name : entry.between)
        ASSERT_TRUE(robustness::click(form(), QString::fromLatin1(name))) << name;
    enter();

    const QStringList row = firstRowOf(contentOf(path("hof.dat")), entry.firstGame);
    ASSERT_EQ(row.value(0).toStdString(), entry.firstGame ? "OTTO" : "ANNA");
    EXPECT_EQ(row.value(7).toStdString(), finalScore.toStdString());
    EXPECT_EQ(row.value(2) != endedOutcome, entry.phase) << row.value(2).toStdString();
    EXPECT_EQ(row.value(1) != endedDifficulty, entry.newDifficulty);

    const std::vector<CampaignRecord> campaigns = store().campaigns();
    ASSERT_EQ(campaigns.size(), 1u);
    const CampaignRecord& campaign = campaigns.front();
    EXPECT_EQ(campaign.state, CampaignState::Entered);
    EXPECT_EQ(campaign.hallOfFameRow, 1);
    EXPECT_EQ(campaign.difficulty.toStdString(), row.value(1).toStdString());
    // No row holds the type: it stays as sav.dat has it.
    EXPECT_EQ(campaign.type.toStdString(), type.toStdString());
    EXPECT_EQ(campaign.warOutcome.toStdString(), row.value(2).toStdString());
    EXPECT_EQ(campaign.finalScore, row.value(7).toDouble());
    // The outcome the ending decided, where the row took another.
    EXPECT_EQ(campaign.endedWarOutcome.toStdString(),
              entry.phase ? endedOutcome.toStdString() : "");

    EXPECT_EQ(store().hallOfFameCampaignsToImport(), 0);
    EXPECT_EQ(store().importHallOfFame().imported, 0);
    EXPECT_EQ(store().campaigns().size(), 1u);
    restart();
    EXPECT_EQ(store().hallOfFameCampaignsToImport(), 0);
    EXPECT_EQ(store().importHallOfFame().imported, 0);
    EXPECT_EQ(store().campaigns().size(), 1u);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Entries, HallOfFameEntryTest, ::testing::ValuesIn(entryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::testing
