// SPDX-License-Identifier: GPL-3.0-or-later
// The rows each action of the window leaves in the campaign history, on a real history.db.

#include <QFile>
#include <vector>

#include "form/text_rules.h"
#include "history/history_csv.h"
#include "history_fixture.h"
#include "support/saved_campaigns.h"
#include "support/table_row_printer.h"

namespace marvek::testing {
namespace {

using history::BattleRecord;
using history::CampaignRecord;
using history::CampaignState;

// What a case can do to the window or to its files, one step after another.
// HistoryActionsTest::play() carries each one out; its switch has no default, so a step added here
// without a case there would do nothing and fail nothing by itself.
enum class Step {
    SetUpAnna,  // "MARVEK II", "ALTERNATE"
    SetUpOtto,  // "MARVEK I", "STANDARD"
    Record,     // a battle's first outcome and "OK"
    Retreat,    // "RETREAT" and "OK" (alternate campaigns)
    End,
    Enter,
    Delete,
    DeleteAnsweredNo,
    Reset,
    BringInBert,  // another campaign's sav.dat put in place, and a restart
    Restart,
    TypeOnName,        // "S" typed after the name mid-campaign
    Difficulty,        // "D" pressed mid-campaign
    CampaignType,      // the campaign type changed mid-campaign
    ClearRetreats,     // a click on ret
    SetUpTabbed,       // ANNA's campaign under a name with a tab pasted into it
    CampaignFileAway,  // sav.dat and its backup moved away, a start, the history read
    CampaignFileBack,  // both moved back, and a start
    RecordRefused,     // sav.dat changed from outside, "OK", and No to saving over it
};

// A campaign as the history keeps it, in short.
struct Kept {
    // A null-terminated literal, empty for a campaign recorded with a blank name.
    const char* player;
    CampaignState state;
    // Counted as the campaign's own counter does, with battles fought before the history knew of
    // it: BERT comes with 7, and one recorded battle makes 8.
    int battles;
    int retreats;
    bool ended;  // war outcome and final score kept
    // Set once the campaign is entered, and still there after a reset, as ResetRemovesNothing
    // expects.
    std::optional<int> hallOfFameRow;
    // The player is compared here by address, not by its letters, so two equal names from
    // different places may differ. The test therefore compares the names as text first and then
    // gives both sides the same pointer.
    friend bool operator==(const Kept&, const Kept&) = default;
};

// GoogleTest finds this by its name and namespace and uses it when a comparison fails. Battles and
// retreats are printed as a pair, so an entered campaign of one battle ends in "1/0 ended row 1".
void PrintTo(const Kept& kept, std::ostream* out) {
    *out << kept.player << ' ' << history::stateName(kept.state).toStdString() << ' '
         << kept.battles << '/' << kept.retreats << (kept.ended ? " ended" : "")
         << (kept.hallOfFameRow ? " row " + std::to_string(*kept.hallOfFameRow) : "");
}

constexpr auto Open = CampaignState::Open;
constexpr auto Ended = CampaignState::Ended;
constexpr auto Entered = CampaignState::Entered;
constexpr auto Abandoned = CampaignState::Abandoned;
constexpr auto Replaced = CampaignState::Replaced;

struct ActionCase {
    // Becomes part of the test's name, so it has to be unique and hold letters and digits only.
    const char* name;
    // Played in this order on one fixture, so each step starts from the window, files and history
    // the ones before it left.
    std::vector<Step> steps;
    // In the order store().campaigns() gives them, as the test compares by position. An empty list
    // means that no campaign may be kept at all.
    std::vector<Kept> kept;
};
MARVEK_PRINT_AS_TABLE_ROW(ActionCase)

const ActionCase actionCases[] = {
    {"NoBattleNoCampaign", {Step::SetUpAnna}, {}},
    {"FirstBattleBeginsTheCampaign",
     {Step::SetUpAnna, Step::Record},
     {{"ANNA", Open, 1, 0, false, {}}}},
    {"BattlesJoinTheOpenCampaign",
     {Step::SetUpAnna, Step::Record, Step::Record, Step::Record},
     {{"ANNA", Open, 3, 0, false, {}}}},
    {"RetreatIsKeptApart",
     {Step::SetUpAnna, Step::Record, Step::Retreat},
     {{"ANNA", Open, 1, 1, false, {}}}},
    {"EndKeepsOutcomeAndScore",
     {Step::SetUpAnna, Step::Record, Step::End},
     {{"ANNA", Ended, 1, 0, true, {}}}},
    {"EndWithoutBattleKeepsNothing", {Step::SetUpOtto, Step::End}, {}},
    {"EntryKeepsItsRow",
     {Step::SetUpAnna, Step::Record, Step::End, Step::Enter},
     {{"ANNA", Entered, 1, 0, true, 1}}},
    {"DeletedIsAbandoned",
     {Step::SetUpAnna, Step::Record, Step::Delete},
     {{"ANNA", Abandoned, 1, 0, false, {}}}},
    {"DeleteAnsweredNoKeepsItOpen",
     {Step::SetUpAnna, Step::Record, Step::DeleteAnsweredNo},
     {{"ANNA", Open, 1, 0, false, {}}}},
    {"EndedThenDeletedIsAbandoned",
     {Step::SetUpAnna, Step::Record, Step::End, Step::Delete},
     {{"ANNA", Abandoned, 1, 0, true, {}}}},
    {"ResetRemovesNothing",
     {Step::SetUpOtto, Step::Record, Step::End, Step::Enter, Step::SetUpAnna, Step::Record,
      Step::Reset},
     {{"OTTO", Entered, 1, 0, true, 1}, {"ANNA", Open, 1, 0, false, {}}}},
    {"NextCampaignAfterAnEntry",
     {Step::SetUpAnna, Step::Record, Step::End, Step::Enter, Step::SetUpOtto, Step::Record},
     {{"ANNA", Entered, 1, 0, true, 1}, {"OTTO", Open, 1, 0, false, {}}}},
    {"BroughtInCampaignReplacesTheOpenOne",
     {Step::SetUpAnna, Step::Record, Step::BringInBert, Step::Record},
     // BERT's sav.dat held 7 battles: the history counts them as Bat does.
     {{"ANNA", Replaced, 1, 0, false, {}}, {"BERT", Open, 8, 0, false, {}}}},
    {"RestartGoesOnWithTheCampaign",
     {Step::SetUpAnna, Step::Record, Step::Restart, Step::Record},
     {{"ANNA", Open, 2, 0, false, {}}}},
    {"EndedButNotEnteredRunsOnAfterARestart",
     {Step::SetUpAnna, Step::Record, Step::End, Step::Restart},
     {{"ANNA", Open, 1, 0, false, {}}}},
    // Every state the window can reach records, blanks and all.
    {"BlankCampaignAfterADeletion",
     {Step::SetUpAnna, Step::Record, Step::Delete, Step::Record, Step::Record},
     {{"ANNA", Abandoned, 1, 0, false, {}}, {"", Open, 2, 0, false, {}}}},
    {"NameTypedIntoABlankCampaignGoesOn",
     {Step::SetUpAnna, Step::Record, Step::Delete, Step::Record, Step::TypeOnName, Step::Record},
     {{"ANNA", Abandoned, 1, 0, false, {}}, {"S", Open, 2, 0, false, {}}}},
    // A campaign goes on while sav.dat goes on with it, whatever was typed or pressed.
    {"NameTypedOnMidCampaignGoesOn",
     {Step::SetUpAnna, Step::Record, Step::TypeOnName, Step::Record},
     {{"ANNAS", Open, 2, 0, false, {}}}},
    {"DifficultyMidCampaignGoesOn",
     {Step::SetUpAnna, Step::Record, Step::Difficulty, Step::Record, Step::Restart, Step::Record},
     {{"ANNA", Open, 3, 0, false, {}}}},
    // Ending, entering or deleting it after a change since its last battle is its own too.
    {"DifficultyThenEndEndsIt",
     {Step::SetUpAnna, Step::Record, Step::Difficulty, Step::End, Step::Enter},
     {{"ANNA", Entered, 1, 0, true, 1}}},
    {"NameTypedOnThenDeleteAbandonsIt",
     {Step::SetUpAnna, Step::Record, Step::TypeOnName, Step::Delete},
     {{"ANNA", Abandoned, 1, 0, false, {}}}},
    {"RetreatsClearedAndTypeChangedThenEndEndsIt",
     {Step::SetUpAnna, Step::Record, Step::Retreat, Step::ClearRetreats, Step::CampaignType,
      Step::End},
     {{"ANNA", Ended, 1, 1, true, {}}}},
    {"TabInTheNameGoesOnAfterARestart",
     {Step::SetUpTabbed, Step::Record, Step::Restart, Step::Record},
     {{"AN NA", Open, 2, 0, false, {}}}},
    // A missing sav.dat drops nothing: it may be back at the next start.
    {"MissingCampaignFileDropsNothing",
     {Step::SetUpAnna, Step::Record, Step::Record, Step::CampaignFileAway, Step::CampaignFileBack,
      Step::Record},
     {{"ANNA", Open, 3, 0, false, {}}}},
    // The history follows what reached sav.dat.
    {"RefusedSaveRecordsNothing",
     {Step::SetUpAnna, Step::Record, Step::RecordRefused},
     {{"ANNA", Open, 1, 0, false, {}}}},
};

// Runs the steps of a case through the helpers of HistoryFixture, so that the history is filled by
// the window's own actions and not by direct calls to the store.
class HistoryActionsTest : public HistoryFixture, public ::testing::WithParamInterface<ActionCase> {
protected:
    // Returns nothing because the ASSERT macros need a void function. A failed one leaves only
    // this function, so the caller has to look at HasFatalFailure() after each step.
    void play(Step step) {
        switch (step) {
            case Step::SetUpAnna:
                return setUp(anna());
            case Step::SetUpOtto:
                return setUp(otto());
            case Step::Record:
                return record(1);
            case Step::Retreat:
                return record(5);
            case Step::End:
                return end();
            case Step::Enter:
                return enter();
            case Step::Delete:
                return remove();
            case Step::DeleteAnsweredNo:
                // The answer No holds for every question until the rule is changed again, so it is
                // put back to Yes before the step ends; otherwise the later steps would be refused
                // too.
                dialogs().setRule([](const QString&) { return false; });
                remove();
                dialogs().setRule([](const QString&) { return true; });
                return;
            case Step::Reset:
                return reset();
            // Opening for writing alone empties sav.dat first, so nothing of the earlier campaign
            // is left in it.
            case Step::BringInBert: {
                QFile file(path("sav.dat"));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(savedCampaignBert("STANDARD"));
                // Closing writes out what is still buffered; without it the restart could read an
                // incomplete file.
                file.close();
                return restart();
            }
            case Step::Restart:
                return restart();
            case Step::TypeOnName:
                // The whole new text is given, not just the added letter: ANNA becomes ANNAS, and
                // a blank name becomes S.
                ASSERT_TRUE(robustness::typeName(form(), form().Namtext.text() + u'S'));
                return;
            case Step::Difficulty:
                ASSERT_TRUE(robustness::click(form(), QStringLiteral("ComDIF")));
                return;
            case Step::CampaignType:
                ASSERT_TRUE(robustness::click(form(), QStringLiteral("ComCAMP")));
                return;
            case Step::ClearRetreats:
                ASSERT_TRUE(robustness::click(form(), QStringLiteral("ret")));
                return;
            // The tab is expected back as a space: the case looks for "AN NA" and for one campaign
            // of two battles, not a second one begun after the restart.
            case Step::SetUpTabbed: {
                robustness::CampaignSetup tabbed = anna();
                tabbed.name = QStringLiteral("AN\tNA");
                return setUp(tabbed);
            }
            case Step::CampaignFileAway:
                // The backup goes as well, so that the start finds neither file. Renaming keeps
                // their bytes, and CampaignFileBack can put back exactly the same campaign.
                for (const char* name : {"sav.dat", "sav.dat.bak"})
                    QFile::rename(path(name), path(name) + QStringLiteral(".away"));
                restart();
                // Reading the history while sav.dat is away must not close the open campaign
                // either.
                store().campaigns();  // the history window opened
                return;
            case Step::CampaignFileBack:
                for (const char* name : {"sav.dat", "sav.dat.bak"})
                    QFile::rename(path(name) + QStringLiteral(".away"), path(name));
                // Only a new start reads the files put back; the window still runs from the start
                // without them.
                return restart();
            // The added line end makes sav.dat differ from what the window last saved, so the next
            // save asks before writing over it, and No refuses it. The battle must then be missing
            // from the history too: the case expects 1 battle, not 2.
            case Step::RecordRefused: {
                QFile file(path("sav.dat"));
                ASSERT_TRUE(file.open(QIODevice::Append));
                file.write("\r\n");
                file.close();
                dialogs().setRule([](const QString&) { return false; });
                record(1);
                dialogs().setRule([](const QString&) { return true; });
                return;
            }
        }
    }
};

// Plays the steps, then checks what the store holds in two passes: first the counts of each
// campaign against its battle rows, then each campaign against the table.
TEST_P(HistoryActionsTest, LeavesTheseCampaigns) {
    for (Step step : GetParam().steps) {
        play(step);
        // Without this the remaining steps would run on from a half-done one and report failures
        // that only follow from the first.
        if (HasFatalFailure())
            return;
    }
    std::vector<Kept> kept;
    for (const CampaignRecord& campaign : store().campaigns()) {
        // The name is left empty for now, as a pointer into the record's QString would not outlive
        // it. Outcome and final score must both be there for the campaign to count as ended.
        kept.push_back({"", campaign.state, campaign.battles, campaign.retreats,
                        !campaign.warOutcome.isEmpty() && campaign.finalScore.has_value(),
                        campaign.hallOfFameRow});
        // Every battle or retreat since the history began the campaign has one row. BERT shows why
        // the counts before are taken off: 8 + 0 - 7 - 0 is 1 row. ANNA with a battle and a
        // retreat has 1 + 1 = 2.
        EXPECT_EQ(
            campaign.battles + campaign.retreats - campaign.battlesBefore - campaign.retreatsBefore,
            static_cast<int>(store().battles(campaign.id).size()));
    }
    std::vector<Kept> expected = GetParam().kept;
    // Has to stop the test, as the loop below uses one index for both lists and would read past
    // the end of a shorter one.
    ASSERT_EQ(kept.size(), expected.size());
    // Nothing is recorded between the two reads, so position i is the same campaign in both.
    const std::vector<CampaignRecord> campaigns = store().campaigns();
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(campaigns[i].player, QString::fromLatin1(expected[i].player));
        // The names were compared as text just above. Taking over the pointer leaves the
        // comparison below to the other fields, so that a wrong name is reported once.
        kept[i].player = expected[i].player;
        EXPECT_EQ(kept[i], expected[i]) << "campaign " << i + 1;
    }
    // No case may leave a warning, not even a refused save or a start without sav.dat.
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

// Each row runs as a test of its own, such as
// Actions/HistoryActionsTest.LeavesTheseCampaigns/RetreatIsKeptApart, which can be given as a
// filter to run that row alone.
INSTANTIATE_TEST_SUITE_P(Actions, HistoryActionsTest, ::testing::ValuesIn(actionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::testing
