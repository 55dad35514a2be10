// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo take the campaign history along with the window and the files.

#include <QFile>
#include <optional>

#include "history/history_csv.h"
#include "history_undo_fixture.h"
#include "support/saved_campaigns.h"
#include "support/table_row_printer.h"

namespace marvek::testing {
namespace {

// Starting points for the cases, built by prepare() from the fixture's calls. Apart from
// FreshAnna, each one begins with ANNA's campaign and one recorded battle.
enum class Before { FreshAnna, AnnaAfterABattle, BertBroughtInAfterAnna, AnnaEnded, AnnaEntered };

struct UndoCase {
    const char* name;
    Before before;
    std::vector<const char*> choose;  // clicks before the action
    std::vector<const char*> act;     // the action, and what follows it before the undo
};
MARVEK_PRINT_AS_TABLE_ROW(UndoCase)

const UndoCase undoCases[] = {
    {"FirstBattle", Before::FreshAnna, {"ComLBT", "ComOUT"}, {"ComSBAT"}},
    {"NextBattle", Before::AnnaAfterABattle, {"ComLBT", "ComOUT"}, {"ComSBAT"}},
    {"BattleThatReplacesTheOpenCampaign",
     Before::BertBroughtInAfterAnna,
     {"ComLBT", "ComOUT"},
     {"ComSBAT"}},
    // The ending writes no file: undoing goes back past it to before the battle.
    {"BattleAndEnd", Before::AnnaAfterABattle, {"ComLBT", "ComOUT"}, {"ComSBAT", "ComECAMP"}},
    {"Entry", Before::AnnaEnded, {}, {"ComTRANS"}},
    // The row takes the war phase that LB shows again, and the ending's outcome is kept aside.
    {"EntryAfterAClickOnLB", Before::AnnaEnded, {"ComLBT"}, {"ComTRANS"}},
    {"EntryAfterABattleAfterTheEnd",
     Before::AnnaEnded,
     {"ComLBT", "ComOUT", "ComSBAT"},
     {"ComTRANS"}},
    {"Deletion", Before::AnnaAfterABattle, {}, {"ComDELCAR"}},
    {"Reset", Before::AnnaEntered, {}, {"ComRESET"}},
};

class HistoryUndoTest : public HistoryUndoFixture, public ::testing::WithParamInterface<UndoCase> {
protected:
    void prepare(Before before) {
        switch (before) {
            case Before::FreshAnna:
                return setUp(anna());
            case Before::AnnaAfterABattle:
                setUp(anna());
                return record();
            case Before::BertBroughtInAfterAnna: {
                setUp(anna());
                record();
                QFile sav(path("sav.dat"));
                ASSERT_TRUE(sav.open(QIODevice::WriteOnly));
                sav.write(savedCampaignBert("ALTERNATE"));
                sav.close();
                return restart();
            }
            case Before::AnnaEnded:
                setUp(anna());
                record();
                return end();
            case Before::AnnaEntered:
                setUp(anna());
                record();
                end();
                return enter();
        }
    }
};

TEST_P(HistoryUndoTest, UndoAndRedoPutBackHistoryAndFiles) {
    prepare(GetParam().before);
    ASSERT_FALSE(HasFatalFailure());
    for (const char* name : GetParam().choose)
        undo().click(QString::fromLatin1(name));
    const HistorySeen before = seen();
    for (const char* name : GetParam().act)
        undo().click(QString::fromLatin1(name));
    const HistorySeen after = seen();
    ASSERT_NE(before.campaigns + before.battles + before.sav + before.hof,
              after.campaigns + after.battles + after.sav + after.hof);

    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(seen(), before) << "after undo";
    ASSERT_TRUE(undo().redo());
    if (GetParam().act.size() > 1) {
        // Redo brings back the battle, not the ending that followed it.
        EXPECT_NE(seen().campaigns, after.campaigns);
        EXPECT_EQ(seen().battles, after.battles);
    } else {
        EXPECT_EQ(seen(), after) << "after redo";
    }
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(seen(), before) << "after a second undo";
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Actions, HistoryUndoTest, ::testing::ValuesIn(undoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameter is the number of battles in the campaign once the measured action is done.
class UndoMemoryTest : public HistoryFixture, public ::testing::WithParamInterface<int> {};

// However long the campaign, the two sides of an "OK" keep the running campaign's row, and of
// its battles only the one the action added.
TEST_P(UndoMemoryTest, AnUndoStepKeepsOnlyWhatItsActionChanged) {
    setUp(anna());
    // Counting from 1 leaves one battle for the measured click: for 10, nine are recorded here and
    // ComSBAT adds the tenth.
    for (int battle = 1; battle < GetParam(); ++battle)
        record();
    ASSERT_FALSE(HasFatalFailure());
    // Clicked on the form directly and not through an UndoHistory, because the test takes both
    // checkpoints itself.
    ASSERT_TRUE(robustness::click(form(), QStringLiteral("ComLBT")));
    ASSERT_TRUE(robustness::click(form(), QStringLiteral("ComOUT")));
    const auto before = store().checkpoint(nullptr);
    ASSERT_TRUE(robustness::click(form(), QStringLiteral("ComSBAT")));
    // Given the earlier checkpoint, this one can keep just the difference from it.
    const auto after = store().checkpoint(before.get());
    ASSERT_TRUE(before && after);
    EXPECT_EQ(history::HistoryStore::keptRows(*before), 1);
    // The campaign's row and the new battle's row. The count is the same for 10 and for 120
    // battles, so an undo step does not grow with the campaign.
    EXPECT_EQ(history::HistoryStore::keptRows(*after), 2);
    ASSERT_EQ(store().campaigns().size(), 1u);
    EXPECT_EQ(store().campaigns().front().battles, GetParam());

    // And the campaign is put back whole on either side.
    const QByteArray battlesAfter = history::battlesCsv(store().allBattles());
    // restore() takes the side to go to first and the side being left second. With 10 battles this
    // goes back to nine, and the swapped call below brings the tenth again.
    store().restore(*before, after.get());
    EXPECT_EQ(store().allBattles().size(), static_cast<size_t>(GetParam() - 1));
    store().restore(*after, before.get());
    // Comparing the CSV text covers the exported content and order of the battles, where a count
    // would miss a changed one.
    EXPECT_EQ(history::battlesCsv(store().allBattles()), battlesAfter);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

// A short and a long campaign, so that a cost growing with the number of battles shows.
INSTANTIATE_TEST_SUITE_P(Battles, UndoMemoryTest, ::testing::Values(10, 120),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace marvek::testing
