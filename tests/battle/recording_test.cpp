// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>

#include "battle/recording.h"
#include "battle_fixture.h"
#include "campaign/campaign_file.h"
#include "form/marvek_car.h"

namespace marvek {
namespace {

using RecordingTest = testing::BattleFixture;
using testing::FieldText;

// Sets up a battle, presses OK through ComSBAT_Click and compares score, counters, medals, marks,
// buttons, collapse panel, dialogs and the saved file with expected values. The main test walks a
// table whose rows give the state before and after, with a fresh form for each row so that none
// depends on another. The remaining tests cover what one row cannot express: a second OK after a
// retreat, two battles in succession with odd number texts, and a save that fails. The three
// button states are gathered in one comparable value, so a mismatch shows them together.
struct Buttons {
    // ComSBAT, the button whose click records the battle.
    bool ok;
    // ComOUT, the button that steps the outcome.
    bool bat;
    // ComLBT, the scenario button, whose caption holds the scenario number.
    bool lb;
    friend bool operator==(const Buttons&, const Buttons&) = default;
};

// The usual end of a battle: neither OK nor BAT can be pressed again until the scenario button,
// now enabled, has been used.
constexpr Buttons recorded{false, false, true};
// Expected when the recording itself moves the campaign on to WINTER STORM, number 18. The next
// scenario is then already chosen, so BAT can be used at once, while the scenario button is
// enabled as well.
constexpr Buttons batStaysEnabled{false, true, true};
// Expected after a retreat, and after a battle recorded once the USA has collapsed. It equals the
// state set up before the click, so in these rows OK leaves all three buttons alone.
constexpr Buttons okStaysEnabled{true, true, false};
// Same values as `recorded`; the separate name marks rows in which the campaign is over, and the
// notice count tells the two apart.
constexpr Buttons ended{false, false, true};

// Every battle starts with CSco "5000", Bat "3", "OK" and "BAT" enabled, "LB" disabled, LB
// black and the collapse panel hidden; the fields of `before` are set after the scenario.
struct ScoringCase {
    const char* name;
    const char* game;
    // An empty text is a case of its own: it is neither STANDARD nor ALTERNATE, and still gets
    // collapse marks such as Dun "BV" without opening the panel.
    const char* campaign;
    const char* scenario;  // the scenario button's caption
    // Matched exactly. "VICTORY " with a trailing blank earns no points and leaves Vic at "-", yet
    // the battle is still counted and its slot marked.
    const char* outcome;
    // The rows use designated initialisers, which must follow the order of declaration here, so
    // moving a member means reordering every row that names it.
    std::vector<FieldText> before = {};
    // True in the first retreat row, which expects the panel closed afterwards and so shows that
    // OK hides an open panel.
    bool panelBefore = false;
    // Left at 0 for a retreat and for an empty or unknown outcome. In the first game, scenarios
    // 29, 41 and 46 pay more: 2000 instead of 1000 for a major victory, 1000 instead of 600 for a
    // minor one and 500 instead of 100 for a loss.
    int points = 0;  // added to CSco
    // Only the fields listed are compared, so a row names those its case is about. Med2 is worked
    // out anew from BVic, one for every four: 4 gives "1", 8 gives "2" and 12 gives "3". With BVic
    // "9x" a Med2 of "2" even falls back to "-".
    std::vector<FieldText> after = {};
    // The slot is the scenario number plus 30, so scenario 5 marks 35. In the alternate campaign a
    // fall back to the defence marks the new scenario and not the one fought: a loss at 5 that
    // jumps to 18 marks 48. The list is compared whole, so an empty one asserts that nothing is
    // marked.
    std::vector<int> marks = {};  // the mark slots that read "256" afterwards
    // Red does not prove that a slot was marked: rows with a number outside the slots, such as 75,
    // expect red with no mark. Black, the colour set up before the battle, is expected where the
    // marking is skipped altogether, as after the jump from KLIN in the standard campaign.
    Colour lbFore = colours::red;
    Buttons buttons = recorded;
    // Opens in the alternate campaign at a collapse scenario, for example a victory at 6 that
    // brings Ecp to 3. A battle at the same scenario that falls back to the defence expects it
    // closed, although Ecp rises to 6.
    bool panel = false;
    // An exact count, since the reasons for the notice add up: scenario 17 gives one, a war that
    // has already ended gives another, and a standard campaign with both expects 2.
    int notices = 0;
};

const Colour black = colours::black;
const Colour green = colours::retreatGreen;

// Not constexpr because the rows hold vectors, which own memory. The first row traced: CSco goes
// from 5000 to 6000, BVic from empty to "1", the counters that did not score from empty to "-",
// Bat from 3 to 4, and scenario 5 marks slot 35. The default values then add a red LB, a closed
// panel, no notice and the `recorded` buttons.
const ScoringCase scoringCases[] = {
    // Each outcome.
    {.name = "brilliant victory",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "5",
     .outcome = "BRIL.VICTORY",
     .points = 1000,
     .after = {{"BVic", "1"},
               {"Vic", "-"},
               {"TVic", "-"},
               {"Loss", "-"},
               {"ret", "-"},
               {"Med1", "-"},
               {"Med2", "-"},
               {"Bat", "4"},
               {"Ecp", "0"},
               {"Rcp", "0"},
               {"Acp", "0"},
               {"war", "BLITZKRIEG"},
               {"BOut", ""}},
     .marks = {35}},
    {.name = "victory at a collapse scenario of the alternate campaign",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "6",
     .outcome = "VICTORY",
     .points = 700,
     .after = {{"Vic", "1"}, {"BVic", "-"}, {"Dun", "VIC"}, {"Ecp", "3"}},
     .marks = {36},
     .panel = true},
    {.name = "tactical victory sets no collapse mark in the standard campaign",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "8",
     .outcome = "TAC.VICTORY",
     .points = 400,
     .after = {{"TVic", "1"}, {"Tob", ""}, {"Ecp", "0"}},
     .marks = {38}},
    {.name = "a campaign type that is neither sets marks but opens no panel",
     .game = "MARVEK II",
     .campaign = "",
     .scenario = "6",
     .outcome = "BRIL.VICTORY",
     .points = 1000,
     .after = {{"Dun", "BV"}, {"Ecp", "6"}},
     .marks = {36}},
    {.name = "major victory",
     .game = "MARVEK I",
     .campaign = "STANDARD",
     .scenario = "24",
     .outcome = "MAJOR VICTORY",
     .points = 1000,
     .after = {{"BVic", "1"}, {"Med1", "-"}, {"war", "EARLY EUROPE"}},
     .marks = {54}},
    {.name = "minor victory",
     .game = "MARVEK I",
     .campaign = "STANDARD",
     .scenario = "25",
     .outcome = "MINOR VICTORY",
     .points = 600,
     .after = {{"TVic", "1"}, {"BVic", "-"}},
     .marks = {55}},
    {.name = "loss dismisses in the standard campaign",
     .game = "MARVEK I",
     .campaign = "STANDARD",
     .scenario = "25",
     .outcome = "LOSS",
     .points = 100,
     .after = {{"Loss", "1"}, {"war", "DISMISSED"}},
     .marks = {55}},
    {.name = "retreat",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "6",
     .outcome = "RETREAT",
     .panelBefore = true,
     .after = {{"ret", "1"}, {"Bat", "3"}, {"BVic", ""}, {"Loss", ""}, {"Ecp", ""}, {"BOut", ""}},
     .lbFore = green,
     .buttons = okStaysEnabled},
    {.name = "retreat in the first game",
     .game = "MARVEK I",
     .campaign = "ALTERNATE",
     .scenario = "25",
     .outcome = "RETREAT",
     .before = {{"ret", "-"}},
     .after = {{"ret", "1"}, {"Bat", "3"}},
     .lbFore = green,
     .buttons = okStaysEnabled},
    {.name = "OK with an empty outcome counts a battle without points",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "5",
     .outcome = "",
     .after = {{"Bat", "4"}, {"BVic", "-"}, {"Loss", "-"}},
     .marks = {35}},
    {.name = "an unknown outcome counts as none",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "5",
     .outcome = "VICTORY ",
     .after = {{"Bat", "4"}, {"Vic", "-"}},
     .marks = {35}},
    // The three special scenarios of the first game.
    {.name = "major victory at SEA LION",
     .game = "MARVEK I",
     .campaign = "STANDARD",
     .scenario = "29",
     .outcome = "MAJOR VICTORY",
     .points = 2000,
     .after = {{"BVic", "1"}, {"Med1", "1"}},
     .marks = {59}},
    {.name = "major victory at WASHINGTON",
     .game = "MARVEK I",
     .campaign = "STANDARD",
     .scenario = "41",
     .outcome = "MAJOR VICTORY",
     .before = {{"Med1", "2"}},
     .points = 2000,
     .after = {{"Med1", "3"}},
     .marks = {71}},
    {.name = "minor victory at MOSCOW",
     .game = "MARVEK I",
     .campaign = "STANDARD",
     .scenario = "46",
     .outcome = "MINOR VICTORY",
     .points = 1000,
     .after = {{"TVic", "1"}, {"Med1", "-"}},
     .marks = {76}},
    {.name = "loss at SEA LION",
     .game = "MARVEK I",
     .campaign = "STANDARD",
     .scenario = "29",
     .outcome = "LOSS",
     .points = 500,
     .after = {{"Loss", "1"}, {"war", "DISMISSED"}},
     .marks = {59}},
    // Losses forgiven at the opening battles.
    {.name = "loss at MADRID in the standard campaign",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "1",
     .outcome = "LOSS",
     .points = 100,
     .after = {{"Loss", "1"}, {"war", "BLITZKRIEG"}},
     .marks = {31}},
    {.name = "loss at CIECHANOW in the alternate campaign",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "2",
     .outcome = "LOSS",
     .points = 100,
     .after = {{"war", "BLITZKRIEG"}, {"LB", "CIECHANOW"}, {"ComLBT", "2"}},
     .marks = {32}},
    {.name = "loss at SUOMUSSAIMI in the standard campaign",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "3",
     .outcome = "LOSS",
     .points = 100,
     .after = {{"war", "BLITZKRIEG"}},
     .marks = {33}},
    // Dismissal and the defensive jump in the alternate campaign.
    {.name = "loss in the blitzkrieg with Russia at 10 falls back to the defence",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "5",
     .outcome = "LOSS",
     .before = {{"Kis", "BV"}, {"Nov", "BV"}, {"Vol", "BV"}, {"Rcp", "10"}},
     .points = 100,
     .after = {{"war", "ON  DEFENCE"},
               {"LB", "WINTER STORM"},
               {"ComLBT", "18"},
               {"Rcp", "10"},
               {"Loss", "1"}},
     .marks = {48},
     .buttons = batStaysEnabled},
    {.name = "loss in the blitzkrieg with Russia collapsed dismisses",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "5",
     .outcome = "LOSS",
     .before = {{"Kis", "-"}, {"Nov", "-"}, {"Vol", "-"}, {"Kli", "-"}, {"Rcp", "12"}},
     .points = 100,
     .after = {{"war", "DISMISSED"}, {"LB", "SEDAN"}, {"Rcp", "12"}, {"Acp", "2"}},
     .marks = {35}},
    {.name = "loss on the defence dismisses",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "19",
     .outcome = "LOSS",
     .points = 100,
     .after = {{"war", "DISMISSED"}},
     .marks = {49}},
    {.name = "loss in an alternate first-game campaign keeps the phase",
     .game = "MARVEK I",
     .campaign = "ALTERNATE",
     .scenario = "25",
     .outcome = "LOSS",
     .points = 100,
     .after = {{"war", "EARLY EUROPE"}},
     .marks = {55}},
    // Second medals from the best victories.
    {.name = "four best victories give a second medal",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "5",
     .outcome = "BRIL.VICTORY",
     .before = {{"BVic", "3"}},
     .points = 1000,
     .after = {{"BVic", "4"}, {"Med2", "1"}},
     .marks = {35}},
    {.name = "eight give two",
     .game = "MARVEK I",
     .campaign = "STANDARD",
     .scenario = "25",
     .outcome = "MAJOR VICTORY",
     .before = {{"BVic", "7"}},
     .points = 1000,
     .after = {{"BVic", "8"}, {"Med2", "2"}},
     .marks = {55}},
    {.name = "twelve give three",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "5",
     .outcome = "BRIL.VICTORY",
     .before = {{"BVic", "11"}},
     .points = 1000,
     .after = {{"BVic", "12"}, {"Med2", "3"}},
     .marks = {35}},
    {.name = "a best-victory count that is no number counts none",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "5",
     .outcome = "VICTORY",
     .before = {{"BVic", "9x"}, {"Med2", "2"}},
     .points = 700,
     .after = {{"BVic", "9x"}, {"Med2", "-"}},
     .marks = {35}},
    // Medals and jumps of the standard campaign.
    {.name = "victory at WINDSOR earns a medal",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "15",
     .outcome = "VICTORY",
     .points = 700,
     .after = {{"Med1", "1"}, {"Win", ""}},
     .marks = {45}},
    {.name = "loss at WINDSOR dismisses and still earns the medal",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "15",
     .outcome = "LOSS",
     .points = 100,
     .after = {{"Med1", "1"}, {"war", "DISMISSED"}, {"Loss", "1"}},
     .marks = {45}},
    {.name = "victory at KLIN earns a medal",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "14",
     .outcome = "BRIL.VICTORY",
     .points = 1000,
     .after = {{"Med1", "1"}},
     .marks = {44}},
    {.name = "tactical victory at KLIN falls back to the defence unmarked and without medal",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "14",
     .outcome = "TAC.VICTORY",
     .points = 400,
     .after = {{"Med1", "-"}, {"war", "ON  DEFENCE"}, {"LB", "WINTER STORM"}, {"ComLBT", "18"}},
     .lbFore = black,
     .buttons = batStaysEnabled},
    {.name = "tactical victory at VOLOKOLAMSK falls back to the defence unmarked",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "13",
     .outcome = "TAC.VICTORY",
     .points = 400,
     .after = {{"Med1", "-"}, {"war", "ON  DEFENCE"}, {"LB", "WINTER STORM"}, {"ComLBT", "18"}},
     .lbFore = black,
     .buttons = batStaysEnabled},
    {.name = "victory at VOLOKOLAMSK is marked and earns no medal",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "13",
     .outcome = "VICTORY",
     .points = 700,
     .after = {{"Med1", "-"}, {"war", "BLITZKRIEG"}},
     .marks = {43}},
    {.name = "OAK RIDGE earns a medal and ends the campaign",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "17",
     .outcome = "TAC.VICTORY",
     .points = 400,
     .after = {{"Med1", "1"}},
     .marks = {47},
     .buttons = ended,
     .notices = 1},
    {.name = "a standard campaign marks nothing once the war has ended",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "17",
     .outcome = "VICTORY",
     .before = {{"war", "END OF WAR"}},
     .points = 700,
     .after = {{"Med1", "-"}},
     .lbFore = black,
     .buttons = ended,
     .notices = 2},
    {.name = "an alternate campaign marks after the war has ended",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "5",
     .outcome = "VICTORY",
     .before = {{"war", "END OF WAR"}},
     .points = 700,
     .marks = {35},
     .buttons = ended,
     .notices = 1},
    // Collapse points that act on the recording.
    {.name = "tactical victory at VOLOKOLAMSK in the alternate campaign",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "13",
     .outcome = "TAC.VICTORY",
     .points = 400,
     .after = {{"Vol", "TV"},
               {"Rcp", "0"},
               {"war", "ON  DEFENCE"},
               {"LB", "WINTER STORM"},
               {"ComLBT", "18"}},
     .marks = {48},
     .buttons = batStaysEnabled},
    {.name = "tactical victory at KLIN in the alternate campaign",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "14",
     .outcome = "TAC.VICTORY",
     .before = {{"Nov", "BV"}},
     .points = 400,
     .after = {{"Kli", "TV"}, {"Rcp", "4"}, {"war", "ON  DEFENCE"}, {"ComLBT", "18"}},
     .marks = {48},
     .buttons = batStaysEnabled},
    {.name = "a VOLOKOLAMSK \"TV\" falls back to the defence in every later battle",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "6",
     .outcome = "BRIL.VICTORY",
     .before = {{"Vol", "TV"}},
     .points = 1000,
     .after = {{"Dun", "BV"}, {"Ecp", "6"}, {"war", "ON  DEFENCE"}, {"LB", "WINTER STORM"}},
     .marks = {48},
     .buttons = batStaysEnabled},
    {.name = "once the USA has collapsed OK stays enabled and nothing is marked",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "6",
     .outcome = "VICTORY",
     .before = {{"Sav", "-"}, {"Oak", "-"}, {"Acp", "12"}},
     .points = 700,
     .after = {{"Vic", "1"}, {"Bat", "4"}, {"Dun", "VIC"}, {"Ecp", "3"}, {"Acp", "12"}},
     .lbFore = black,
     .buttons = okStaysEnabled},
    // The end notices.
    {.name = "KONRAD ends the campaign",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "23",
     .outcome = "VICTORY",
     .points = 700,
     .marks = {53},
     .buttons = ended,
     .notices = 1},
    {.name = "a retired war ends the campaign",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "5",
     .outcome = "VICTORY",
     .before = {{"war", "RETIRED"}},
     .points = 700,
     .after = {{"war", "RETIRED"}},
     .marks = {35},
     .buttons = ended,
     .notices = 1},
    {.name = "a retreat at OAK RIDGE still ends the campaign",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "17",
     .outcome = "RETREAT",
     .after = {{"ret", "1"}, {"Bat", "3"}},
     .lbFore = green,
     .buttons = {false, false, false},
     .notices = 1},
    // Scenario numbers with and without a mark slot.
    {.name = "no scenario chosen marks slot 30, which the save fills with the campaign type",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "LB",
     .outcome = "VICTORY",
     .points = 700,
     .after = {{"LB", ""}}},
    {.name = "a number of the spare slots after a change of game",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "60",
     .outcome = "VICTORY",
     .points = 700,
     .marks = {90}},
    {.name = "a number beyond the last slot marks nothing",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "75",
     .outcome = "VICTORY",
     .points = 700},
    {.name = "a huge number marks nothing",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "99999999999999999999",
     .outcome = "VICTORY",
     .points = 700},
    {.name = "a negative number marks no campaign field",
     .game = "MARVEK II",
     .campaign = "STANDARD",
     .scenario = "-11",
     .outcome = "VICTORY",
     .points = 700},
    {.name = "a number far below the first slot marks nothing",
     .game = "MARVEK II",
     .campaign = "ALTERNATE",
     .scenario = "-40",
     .outcome = "VICTORY",
     .points = 700},
};

TEST_F(RecordingTest, ScoresEachOutcomeByTable) {
    for (const ScoringCase& c : scoringCases) {
        // Adds the row name to each failure below, helpers included; the line number alone would
        // be the same for all rows.
        SCOPED_TRACE(c.name);
        freshForm();
        // The notices are counted exactly at the end of the row, so none from an earlier row may
        // remain.
        dialogs().clear();
        startCampaign(c.game, c.campaign);
        setFields({{"CSco", "5000"}, {"Bat", "3"}});
        chooseScenario(c.scenario);
        // Applied last of the fields, so a row's own values win over the common score and battle
        // count and over whatever the scenario choice writes. The row with the war "RETIRED"
        // relies on this.
        setFields(c.before);
        // Set on the label without clicking BAT, which allows texts that the outcome cycle never
        // yields, and leaves the buttons to be set by hand.
        form().BOut.setCaption(QString::fromLatin1(c.outcome));
        form().ComSBAT.enable();
        form().ComOUT.enable();
        // Starts disabled, so that `lb` being true in a row shows that OK enabled it.
        form().ComLBT.disable();
        form().ColFr.setVisible(c.panelBefore);

        ComSBAT_Click(form());

        // The score is compared as the text on the label, so a victory must read "5700" with no
        // sign, blank or fraction.
        EXPECT_EQ(form().CSco.caption(), QString::number(5000 + c.points));
        expectFields(c.after, "after OK");
        // Holds for each row, the retreats included. A further OK without a new outcome therefore
        // runs as a battle with an empty outcome.
        EXPECT_EQ(form().BOut.caption(), u"");
        EXPECT_EQ(markedSlots(), c.marks);
        EXPECT_EQ(form().LB.foreColour(), c.lbFore);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        EXPECT_EQ((Buttons{form().ComSBAT.isEnabled(), form().ComOUT.isEnabled(),
                           form().ComLBT.isEnabled()}),
                  c.buttons);
        EXPECT_EQ(form().ColFr.isVisible(), c.panel);
        // The cast avoids comparing a signed with an unsigned number.
        EXPECT_EQ(dialogs().shown().size(), static_cast<size_t>(c.notices));
        // Each dialog must be the end notice, so a warning about a failed save would fail the row
        // even if the count happened to match.
        for (const auto& shown : dialogs().shown()) {
            EXPECT_EQ(shown.prompt, u"PRESS END CAMPAIGN");
            EXPECT_EQ(shown.title, u"THE CAMPAIGN HAS ENDED");
            EXPECT_FALSE(shown.question);
        }
        // Every battle ends with a save of the fields as they stand; the carried slot 19 and
        // the campaign type in slot 30 survive whatever the scenario number.
        EXPECT_EQ(readLines(QStringLiteral("sav.dat")), form().savdat.lines());
        // The scenario caption "LB" is no number and counts as 0, which gives slot 0 + 30 = 30.
        // The campaign type must be written after the mark, or "256" would replace it in the file.
        EXPECT_EQ(form().savdat(30), QString::fromLatin1(c.campaign));
        // Scenario "-11" would reach this slot, as -11 + 30 = 19. Nothing rewrites it the way the
        // campaign type is rewritten, so the mark must be held back there.
        EXPECT_EQ(form().savdat(19), u"");
        EXPECT_EQ(form().savdat(4), form().CSco.caption());
    }
}

// The player retreats, then records the battle fought instead with an empty outcome.
TEST_F(RecordingTest, RetreatLeavesOkEnabledAndASecondOkRecordsABattleWithoutPoints) {
    startCampaign("MARVEK II", "ALTERNATE");
    // Values other than zero, so that a score or battle count wrongly reset by the retreat would
    // show.
    setFields({{"CSco", "2500"}, {"Bat", "2"}});
    chooseScenario("5");
    chooseOutcome(QStringLiteral("RETREAT"));
    // The retreat raises ret but neither Bat nor the score, and it empties the outcome caption,
    // which the second OK depends on.
    ComSBAT_Click(form());
    EXPECT_EQ(form().ret.caption(), u"1");
    EXPECT_EQ(form().Bat.caption(), u"2");
    EXPECT_TRUE(form().ComSBAT.isEnabled());
    // Slots count from 1 and the lines read back from 0, so ret in slot 12 is found at index 11,
    // and Bat in slot 5 at index 4.
    EXPECT_EQ(readLines(QStringLiteral("sav.dat"))[11], "1");

    // Takes the path of the empty outcome: Bat goes from 2 to 3, slot 35 is marked and OK goes
    // off, while the score stays and ret keeps the earlier retreat.
    ComSBAT_Click(form());
    EXPECT_EQ(form().Bat.caption(), u"3");
    EXPECT_EQ(form().CSco.caption(), u"2500");
    EXPECT_EQ(form().ret.caption(), u"1");
    EXPECT_FALSE(form().ComSBAT.isEnabled());
    EXPECT_EQ(markedSlots(), std::vector<int>{35});
    EXPECT_EQ(readLines(QStringLiteral("sav.dat"))[4], "3");
}

// Number fields read leniently: a text that is no number counts as 0, a fraction loses its
// fraction only in the campaign score.
TEST_F(RecordingTest, NumberFieldsHoldingOtherTextReadAsZero) {
    startCampaign("MARVEK II", "STANDARD");
    // "abc" counts as 0 and becomes 1000 with the points; "x" and "-" likewise count as 0 and
    // become 1. Loss must keep its odd text, since a counter that does not score is not rewritten
    // as a number.
    setFields({{"CSco", "abc"}, {"Bat", "x"}, {"BVic", "-"}, {"Loss", "  2 losses"}});
    chooseScenario("4");
    form().BOut.setCaption(QStringLiteral("BRIL.VICTORY"));
    ComSBAT_Click(form());
    expectFields({{"CSco", "1000"}, {"Bat", "1"}, {"BVic", "1"}, {"Loss", "  2 losses"}}, "");

    // The score ends at 97: -2.5 and 100 make 97.5, which loses its fraction, whereas cutting -2.5
    // to -2 first would give 98. Bat keeps its half and reads 3.5. Loss still holds "  2 losses"
    // from the first battle, reads as 2 and becomes 3.
    setFields({{"CSco", "-2.5"}, {"Bat", "2.5"}});
    form().BOut.setCaption(QStringLiteral("LOSS"));
    chooseScenario("1");
    ComSBAT_Click(form());
    expectFields({{"CSco", "97"}, {"Bat", "3.5"}, {"Loss", "3"}}, "");
}

// A campaign file that cannot be written is warned about; the battle stays recorded in the
// window and the end notice still follows.
TEST_F(RecordingTest, FailedSaveWarnsAndKeepsTheBattleInTheWindow) {
    // A directory with the name of the campaign file makes opening it for writing fail. If it
    // cannot be created the save would succeed and the test would prove nothing, hence the
    // assertion.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("sav.dat"))));
    startCampaign("MARVEK II", "STANDARD");
    // Scenario 23 ends the campaign, which is what brings the second dialog after the warning.
    chooseScenario("23");
    form().BOut.setCaption(QStringLiteral("VICTORY"));
    ComSBAT_Click(form());
    expectFields({{"Vic", "1"}, {"Bat", "1"}, {"CSco", "700"}}, "unsaved battle");
    EXPECT_EQ(markedSlots(), std::vector<int>{53});
    // Stops the test here if the count is wrong, because the lines below index both entries. Their
    // order matters too: the save warns first and the end notice follows.
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().shown()[0].title, u"WARNING");
    EXPECT_EQ(dialogs().shown()[1].prompt, u"PRESS END CAMPAIGN");
}

}  // namespace
}  // namespace marvek
