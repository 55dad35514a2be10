// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "campaign/scenario_choice.h"
#include "campaign/scenarios.h"
#include "campaign_test_support.h"
#include "support/form_fixture.h"
#include "support/table_row_printer.h"

namespace marvek {
namespace {

// Both captions are matched as a whole: "MARVEK" and "MARVEK III" in the tables below behave as if
// no game were chosen.
const QString I = QStringLiteral("MARVEK I");
const QString II = QStringLiteral("MARVEK II");

// MADRID (1) and WINTER STORM (18) have been played, every other scenario not.
class ScenarioTest : public testing::FormFixture {
protected:
    // The marks go straight into savdat, without a file. firstMarkSlot is 30, as the check of
    // number 53 against slot 83 further down shows, so they land in slots 31 and 48. The rows that
    // expect red rest on these two.
    ScenarioTest() {
        form().savdat(firstMarkSlot + 1) = playedMark;
        form().savdat(firstMarkSlot + 18) = playedMark;
    }
};

struct StepCase {
    const char* name;
    const QString& game;
    const char* before;
    const char* warBefore;
    const char* after;
    const char* shown;
    Colour colour;
    const char* warAfter;
};

MARVEK_PRINT_AS_TABLE_ROW(StepCase)

const StepCase stepCases[] = {
    // Second game: 1 .. 23, then 1 again.
    {"SecondFromLB", II, "LB", "", "1", "MADRID", colours::red, "BLITZKRIEG"},
    {"SecondSteps", II, "5", "BLITZKRIEG", "6", "DUNKIRK", colours::black, "BLITZKRIEG"},
    {"SecondIntoDefence", II, "17", "BLITZKRIEG", "18", "WINTER STORM", colours::red,
     "ON  DEFENCE"},
    {"SecondToLast", II, "22", "ON  DEFENCE", "23", "KONRAD", colours::black, "ON  DEFENCE"},
    {"SecondWrapsAt23", II, "23", "ON  DEFENCE", "1", "MADRID", colours::red, "BLITZKRIEG"},
    {"SecondReplacesDismissed", II, "3", "DISMISSED", "4", "LILLEHAMMER", colours::black,
     "BLITZKRIEG"},
    {"SecondReplacesOutcome", II, "19", "VICTORY", "20", "SALERNO", colours::black, "ON  DEFENCE"},
    // Second game from a first-game number: the number grows, MADRID is shown.
    {"SecondGrowsFrom24", II, "24", "EARLY EUROPE", "25", "MADRID", colours::red, "EARLY EUROPE"},
    {"SecondGrowsIntoWest", II, "29", "EARLY EUROPE", "30", "MADRID", colours::red, "WEST FRONT"},
    {"SecondGrowsIntoEast", II, "41", "WEST FRONT", "42", "MADRID", colours::red, "EAST FRONT"},
    {"SecondGrowsPast53", II, "53", "EAST FRONT", "54", "MADRID", colours::red, "EAST FRONT"},
    {"SecondKeepsGrowing", II, "54", "EAST FRONT", "55", "MADRID", colours::red, "EAST FRONT"},
    // First game: 24 .. 53, then 24 again.
    {"FirstFromLB", I, "LB", "EARLY EUROPE", "24", "POLAND", colours::black, "EARLY EUROPE"},
    {"FirstFromEmpty", I, "", "EARLY EUROPE", "24", "POLAND", colours::black, "EARLY EUROPE"},
    {"FirstIntoWest", I, "29", "EARLY EUROPE", "30", "N.AFRICA", colours::black, "WEST FRONT"},
    {"FirstIntoEast", I, "41", "WEST FRONT", "42", "BALKANS", colours::black, "EAST FRONT"},
    {"FirstWrapsAt53", I, "53", "EAST FRONT", "24", "POLAND", colours::black, "EARLY EUROPE"},
    {"FirstReplacesDismissed", I, "30", "DISMISSED", "31", "EL ALAMEIN", colours::black,
     "WEST FRONT"},
    // First game from a second-game number.
    {"FirstResetsFrom1", I, "1", "BLITZKRIEG", "24", "POLAND", colours::black, "EARLY EUROPE"},
    {"FirstResetsFrom5", I, "5", "BLITZKRIEG", "24", "POLAND", colours::black, "EARLY EUROPE"},
    {"FirstResetsFrom17", I, "17", "BLITZKRIEG", "24", "POLAND", colours::black, "EARLY EUROPE"},
    {"FirstSteps18To19", I, "18", "ON  DEFENCE", "19", "ZITADELLE", colours::black, "ON  DEFENCE"},
    {"FirstSteps17To18ViaNoReset", I, "18", "EARLY EUROPE", "19", "ZITADELLE", colours::black,
     "ON  DEFENCE"},
    {"FirstSteps22To23", I, "22", "ON  DEFENCE", "23", "KONRAD", colours::black, "ON  DEFENCE"},
    {"FirstSteps23To24", I, "23", "ON  DEFENCE", "24", "POLAND", colours::black, "EARLY EUROPE"},
    // First game from a number grown above 53 in the second game.
    {"FirstGrowsAbove53", I, "54", "EAST FRONT", "55", "MADRID", colours::red, "EAST FRONT"},
    {"FirstGrowsFar", I, "250", "EAST FRONT", "251", "MADRID", colours::red, "EAST FRONT"},
    // No game chosen: MADRID, caption and phase untouched.
    {"NoGameKeepsCaption", QString(), "7", "DISMISSED", "7", "MADRID", colours::red, "DISMISSED"},
    {"NoGameFromLB", QString(), "LB", "", "LB", "MADRID", colours::red, ""},
    {"UnknownGameActsAsNone", QStringLiteral("MARVEK"), "30", "WEST FRONT", "30", "MADRID",
     colours::red, "WEST FRONT"},
    // Numbers the program never writes itself: whole part, 0 or less as no number.
    {"SecondNegativeAsLB", II, "-5", "DISMISSED", "1", "MADRID", colours::red, "BLITZKRIEG"},
    {"FirstNegativeAsLB", I, "-30", "DISMISSED", "24", "POLAND", colours::black, "EARLY EUROPE"},
    {"SecondZeroAsLB", II, "0", "", "1", "MADRID", colours::red, "BLITZKRIEG"},
    {"SecondTextAsLB", II, "ABC", "", "1", "MADRID", colours::red, "BLITZKRIEG"},
    {"SecondFractionByWholePart", II, "17.9", "BLITZKRIEG", "18", "WINTER STORM", colours::red,
     "ON  DEFENCE"},
    {"SecondSmallFractionAsLB", II, "0.5", "", "1", "MADRID", colours::red, "BLITZKRIEG"},
    {"FirstFractionByWholePart", I, "17.5", "BLITZKRIEG", "24", "POLAND", colours::black,
     "EARLY EUROPE"},
    {"FirstFractionAbove17", I, "18.5", "ON  DEFENCE", "19", "ZITADELLE", colours::black,
     "ON  DEFENCE"},
    {"SecondFractionAt23Wraps", II, "23.7", "ON  DEFENCE", "1", "MADRID", colours::red,
     "BLITZKRIEG"},
    {"LeadingBlanksRead", II, "  7", "BLITZKRIEG", "8", "TOBRUK", colours::black, "BLITZKRIEG"},
    // The bound: the number stops growing at 9999.
    {"SecondReachesBound", II, "9998", "EAST FRONT", "9999", "MADRID", colours::red, "EAST FRONT"},
    {"SecondStaysAtBound", II, "9999", "EAST FRONT", "9999", "MADRID", colours::red, "EAST FRONT"},
    {"FirstStaysAtBound", I, "9999", "DISMISSED", "9999", "MADRID", colours::red, "EAST FRONT"},
    {"HugeNumberHeldToBound", II, "123456789012345678901234567890", "", "9999", "MADRID",
     colours::red, "EAST FRONT"},
};

class ScenarioStepTest : public ScenarioTest, public ::testing::WithParamInterface<StepCase> {};

// With a game chosen, the new number follows from the old caption and the game, the phase from the
// new number, and the colour from the mark of the scenario shown. For SecondIntoDefence 17 becomes
// 18, slot 48 holds the played mark, so WINTER STORM is red and war changes from BLITZKRIEG to ON
// DEFENCE. In the second game a number from 24 up still grows, but MADRID and its red mark are
// shown.
TEST_P(ScenarioStepTest, StepsShowsAndDerivesThePhase) {
    const StepCase& c = GetParam();
    form().gam.setCaption(c.game);
    form().ComLBT.setCaption(QString::fromLatin1(c.before));
    form().war.setCaption(QString::fromLatin1(c.warBefore));
    // Neither this text nor a disabled ComOUT is the result of a click, so a click that does
    // nothing fails even in the rows where number and phase stay as they were.
    form().LB.setCaption(QStringLiteral("SHOWN BEFORE"));
    form().ComOUT.disable();

    ComLBT_Click(form());

    EXPECT_EQ(form().ComLBT.caption(), QString::fromLatin1(c.after));
    EXPECT_EQ(form().LB.caption(), QString::fromLatin1(c.shown));
    EXPECT_EQ(form().LB.foreColour(), c.colour);
    EXPECT_EQ(form().war.caption(), QString::fromLatin1(c.warAfter));
    EXPECT_TRUE(form().ComOUT.isEnabled());
    EXPECT_EQ(form().gam.caption(), c.game);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScenarioStepTest, ::testing::ValuesIn(stepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every scenario of a game comes up in order with its own name, and the cycle closes.
TEST_F(ScenarioTest, EachGameCyclesThroughItsOwnScenarios) {
    const struct {
        const QString& game;
        int first;
        int last;
    } games[] = {{II, 1, 23}, {I, 24, 53}};
    for (const auto& g : games) {
        form().gam.setCaption(g.game);
        // LB reads as number 0, so the first click lands on the first scenario of the game,
        // whichever game it is.
        form().ComLBT.setCaption(QStringLiteral("LB"));
        // The second round starts with the click that closes the cycle: 23 to 1 in the second
        // game, 53 to 24 in the first.
        for (int round = 0; round < 2; ++round) {
            for (int n = g.first; n <= g.last; ++n) {
                ComLBT_Click(form());
                ASSERT_EQ(form().ComLBT.caption(), QString::number(n));
                EXPECT_EQ(form().LB.caption(), QString::fromLatin1(scenario(n)->name));
                EXPECT_EQ(form().war.caption(), *scenario(n)->phase);
            }
        }
    }
}

TEST_F(ScenarioTest, FirstGameFrom18PassesTheDefenceScenariosThenPoland) {
    form().gam.setCaption(I);
    form().ComLBT.setCaption(QStringLiteral("18"));
    // From 18 the first game does not jump to 24 as it does from 1, 5 or 17. It walks on through
    // 19 to 23, which belong to the second game's cycle, and reaches POLAND with the sixth click.
    const char* shown[] = {"ZITADELLE", "SALERNO", "TO THE SEA", "NORDWIND", "KONRAD", "POLAND"};
    for (const char* name : shown) {
        ComLBT_Click(form());
        EXPECT_EQ(form().LB.caption(), QString::fromLatin1(name));
    }
    EXPECT_EQ(form().ComLBT.caption(), u"24");
    EXPECT_EQ(form().war.caption(), u"EARLY EUROPE");
}

TEST_F(ScenarioTest, ButtonKeepsWorkingAtTheBound) {
    form().gam.setCaption(II);
    form().ComLBT.setCaption(QString::number(scenarioNumberLimit));
    // At 9999 the number no longer grows, but a click must still do the rest of its work. Text and
    // button are undone before each click, so that each of the three has to bring them back.
    for (int click = 0; click < 3; ++click) {
        form().ComOUT.disable();
        form().LB.setCaption(QString());
        ComLBT_Click(form());
        EXPECT_EQ(form().ComLBT.caption(), u"9999");
        EXPECT_EQ(form().LB.caption(), u"MADRID");
        EXPECT_TRUE(form().ComOUT.isEnabled());
    }
}

TEST(ScenarioNumber, WholePartHeldToTheBoundAndNothingBelowOne) {
    // Reading stops at the first character that does not fit a plain decimal number, so "42abc"
    // gives 42 and "1e400" gives 1, its exponent being ignored. The long row of nines is far
    // beyond a 64-bit integer and must still end at 9999 instead of overflowing; 10000 is the
    // first whole number held down.
    const struct {
        const char* caption;
        int number;
    } cases[] = {{"LB", 0},
                 {"", 0},
                 {"-3", 0},
                 {"0", 0},
                 {"0.99", 0},
                 {"1", 1},
                 {"23.9", 23},
                 {" 42", 42},
                 {"42abc", 42},
                 {"9999", 9999},
                 {"10000", 9999},
                 {"1e400", 1},
                 {"99999999999999999999999999999999999", 9999}};
    for (const auto& c : cases)
        EXPECT_EQ(scenarioNumber(QString::fromLatin1(c.caption)), c.number) << c.caption;
}

TEST_F(ScenarioTest, PlayedMarkIsWrittenOnlyWhereItsSlotExists) {
    const marvek::TextArray before = form().savdat;
    // Marks take slots 31 to 100, so numbers 1 to 70 have one. 71 would be slot 101, and 0 would
    // be slot 30, which holds another value of the campaign; a refused number must leave savdat
    // untouched.
    for (int n : {-1, 0, 71, 9999}) {
        EXPECT_FALSE(hasMarkSlot(n)) << n;
        EXPECT_FALSE(markPlayed(form(), n)) << n;
    }
    EXPECT_EQ(form().savdat, before);

    EXPECT_TRUE(markPlayed(form(), 53));
    // 30 + 53 = 83, the mark of the last scenario in the first game's cycle.
    EXPECT_EQ(form().savdat(83), u"256");
    EXPECT_TRUE(markPlayed(form(), 70));  // a grown number marks into the spare slots
    EXPECT_EQ(form().savdat(100), u"256");
    EXPECT_TRUE(hasMarkSlot(1));
}

// One click on the heading. A jump goes to the first number of the next phase of the same game:
// 24, 30 and 42 take turns in the first game, 1 and 18 in the second. Rows without a jump leave
// caption and shown null too, so those may be read only when warAfter is set.
struct JumpCase {
    const char* name;
    const QString& game;
    const char* warBefore;
    const char* warAfter;  // nullptr: no jump
    const char* caption;
    const char* shown;
    Colour colour;
};

MARVEK_PRINT_AS_TABLE_ROW(JumpCase)

const JumpCase jumpCases[] = {
    {"EarlyToWest", I, "EARLY EUROPE", "WEST FRONT", "30", "N.AFRICA", colours::black},
    {"WestToEast", I, "WEST FRONT", "EAST FRONT", "42", "BALKANS", colours::black},
    {"EastToEarly", I, "EAST FRONT", "EARLY EUROPE", "24", "POLAND", colours::black},
    {"BlitzToDefence", II, "BLITZKRIEG", "ON  DEFENCE", "18", "WINTER STORM", colours::red},
    {"DefenceToBlitz", II, "ON  DEFENCE", "BLITZKRIEG", "1", "MADRID", colours::red},
    {"FirstGameWithSecondGamePhase", I, "BLITZKRIEG", nullptr, nullptr, nullptr, {}},
    {"SecondGameWithFirstGamePhase", II, "WEST FRONT", nullptr, nullptr, nullptr, {}},
    {"FirstGameDismissed", I, "DISMISSED", nullptr, nullptr, nullptr, {}},
    {"SecondGameDismissed", II, "DISMISSED", nullptr, nullptr, nullptr, {}},
    {"WarOutcome", I, "MAJ. VICTORY", nullptr, nullptr, nullptr, {}},
    {"EmptyWar", II, "", nullptr, nullptr, nullptr, {}},
    {"NoGame", QString(), "EARLY EUROPE", nullptr, nullptr, nullptr, {}},
    {"UnknownGame", QStringLiteral("MARVEK III"), "BLITZKRIEG", nullptr, nullptr, nullptr, {}},
    {"PhaseWithOtherBlanks", II, "ON DEFENCE", nullptr, nullptr, nullptr, {}},
};

class PhaseJumpTest : public ScenarioTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(PhaseJumpTest, JumpsAtMostOnceAndAlwaysEnablesTheOutcomeButton) {
    const JumpCase& c = GetParam();
    form().gam.setCaption(c.game);
    form().war.setCaption(QString::fromLatin1(c.warBefore));
    // Start values that no jump produces: 7, SEDAN and a blue that is neither the red nor the
    // black used for marks. Whatever a jump forgets to set stays visible.
    form().ComLBT.setCaption(QStringLiteral("7"));
    form().LB.setCaption(QStringLiteral("SEDAN"));
    form().LB.setForeColour(Colour(0, 0, 200));
    form().ComOUT.disable();
    const FormSnapshot before = form().snapshot();

    Warlab_Click(form());

    EXPECT_TRUE(form().ComOUT.isEnabled());
    if (c.warAfter) {
        EXPECT_EQ(form().war.caption(), QString::fromLatin1(c.warAfter));
        EXPECT_EQ(form().ComLBT.caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(form().LB.caption(), QString::fromLatin1(c.shown));
        EXPECT_EQ(form().LB.foreColour(), c.colour);
    } else {
        // Enabling this button is the one change expected of a click without a jump, so it is
        // taken back before the comparison with the snapshot, which was taken while it was
        // disabled.
        form().ComOUT.disable();
        EXPECT_EQ(form().snapshot(), before) << "no field may change without a jump";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhaseJumpTest, ::testing::ValuesIn(jumpCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenarioTest, HeadingClicksCycleThePhasesAndStepsGoOnFromTheJump) {
    form().gam.setCaption(I);
    form().war.setCaption(QStringLiteral("EARLY EUROPE"));
    Warlab_Click(form());
    ComLBT_Click(form());
    // The heading click set the number to 30 along with WEST FRONT, and the step goes on from
    // there to 31.
    EXPECT_EQ(form().ComLBT.caption(), u"31");
    EXPECT_EQ(form().LB.caption(), u"EL ALAMEIN");

    // The phase is WEST FRONT at this point, so the list starts with the one after it and ends
    // where it began.
    const char* firstGame[] = {"EAST FRONT", "EARLY EUROPE", "WEST FRONT"};
    for (const char* phase : firstGame) {
        Warlab_Click(form());
        EXPECT_EQ(form().war.caption(), QString::fromLatin1(phase));
    }

    // Changing gam alone would leave a phase of the first game in war, from which the second game
    // does not jump, so the phase is set as well.
    form().gam.setCaption(II);
    form().war.setCaption(QStringLiteral("BLITZKRIEG"));
    const char* secondGame[][2] = {
        {"ON  DEFENCE", "18"}, {"BLITZKRIEG", "1"}, {"ON  DEFENCE", "18"}};
    for (const auto& [phase, caption] : secondGame) {
        Warlab_Click(form());
        EXPECT_EQ(form().war.caption(), QString::fromLatin1(phase));
        EXPECT_EQ(form().ComLBT.caption(), QString::fromLatin1(caption));
    }
}

TEST_F(ScenarioTest, HeadingCaptionDoesNotMatterToTheJump) {
    // The text in war decides, not the heading: VICTORY is no phase, so nothing jumps, yet ComOUT
    // is still enabled.
    form().Warlab.setCaption(QStringLiteral("WAR OUTCOME"));
    form().gam.setCaption(I);
    form().war.setCaption(QStringLiteral("VICTORY"));
    const QString caption = form().ComLBT.caption();
    Warlab_Click(form());
    EXPECT_EQ(form().war.caption(), u"VICTORY");
    EXPECT_EQ(form().ComLBT.caption(), caption);
    EXPECT_TRUE(form().ComOUT.isEnabled());
}

}  // namespace
}  // namespace marvek
