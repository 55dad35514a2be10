// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "halloffame/entry.h"
#include "scoring/campaign_end.h"
#include "scoring/final_battle.h"
#include "support/form_fixture.h"
#include "support/table_row_printer.h"

namespace marvek {
namespace {

using Shown = testing::ScriptedDialogs::Shown;

// Has to stay above the two boxes below, which copy it while the file's constants are initialised
// in order.
const QString warning = QStringLiteral("WARNING");
// The last field is true for a question and false for a box that only tells something, as the test
// without a name shows.
const Shown reallyEnd{QStringLiteral("REALLY END THE CAMPAIGN?"), warning, true};
const Shown dismissedQuestion{QStringLiteral("HAVE YOU BEEN DISMISSED?"), warning, true};

QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// The state an ended campaign is left in: ENTER HOF is the one button here still enabled, and the
// seven that would play on, reset or change the campaign are off.
void expectCampaignFrozen(MarvekCar& form) {
    EXPECT_TRUE(form.ComTRANS.isEnabled());
    for (const Button* button : {&form.ComRESET, &form.ComHOF, &form.ComSBAT, &form.ComECAMP,
                                 &form.ComOUT, &form.ComGAM, &form.ComDIF}) {
        EXPECT_FALSE(button->isEnabled()) << button->name().toStdString();
    }
}

class CampaignEndTest : public testing::FormFixture {
protected:
    // A running first-game campaign as start-up leaves it: ENTER HOF disabled.
    void startFirstGame(const char* med1) {
        form().Namtext.setText(QStringLiteral("ROMMEL"));
        form().gam.setCaption(QStringLiteral("MARVEK I"));
        form().Dif.setCaption(QStringLiteral("HARD"));
        form().war.setCaption(QStringLiteral("EAST FRONT"));
        // 20000 points over 20 battles make 1000 a battle, the A in the worked scores further
        // down.
        form().CSco.setCaption(QStringLiteral("20000"));
        form().Bat.setCaption(QStringLiteral("20"));
        form().ret.setCaption(QStringLiteral("-"));
        form().Med1.setCaption(text(med1));
        form().Med2.setCaption(QStringLiteral("-"));
        // Starts disabled so that finding it enabled afterwards proves that ending the campaign
        // did it.
        form().ComTRANS.disable();
    }
};

TEST_F(CampaignEndTest, WithoutANameThereIsNoCampaignToEnd) {
    startFirstGame("3");
    // Only the name is taken away; the rest still looks like a running campaign, so it is the
    // empty name that stops the end. No answer is queued because no question is expected.
    form().Namtext.setText(QString());
    const FormSnapshot before = form().snapshot();
    ComECAMP_Click(form());
    EXPECT_EQ(
        dialogs().shown(),
        std::vector<Shown>({{QStringLiteral("THERE IS NO CAMPAIGN TO END"), warning, false}}));
    EXPECT_EQ(form().snapshot(), before);
}

TEST_F(CampaignEndTest, NoToReallyEndChangesNothingInEitherGame) {
    for (const char* game : {"MARVEK I", "MARVEK II"}) {
        SCOPED_TRACE(game);
        // The boxes are compared as a whole list, so those of the previous game have to go first.
        dialogs().clear();
        startFirstGame("2");
        form().gam.setCaption(text(game));
        const FormSnapshot before = form().snapshot();
        dialogs().answer(false);
        ComECAMP_Click(form());
        // One box only: after No, the first game does not go on to ask about a dismissal.
        EXPECT_EQ(dialogs().shown(), std::vector<Shown>({reallyEnd}));
        EXPECT_EQ(form().snapshot(), before);
    }
}

struct FirstGameRow {
    const char* name;
    bool dismissed;
    // Compared as exact text: "2" and "3" make the final battle unnecessary, while "4", an empty
    // text and " 2" lead to it just as "-" does.
    const char* med1;
    const char* war;  // "EAST FRONT" while the final-battle panel waits
    // "NO BATTLE" is filled in when the medals decide the war. It stays empty after a dismissal,
    // even with three medals, and while the panel waits.
    const char* frbb;
    bool panelWaits;
};

const FirstGameRow firstGameRows[] = {
    {"DismissedNoMedals", true, "-", "RETIRED", "", false},
    {"DismissedThreeMedals", true, "3", "RETIRED", "", false},
    {"ThreeMedalsNeedNoBattle", false, "3", "MAJ. VICTORY", "NO BATTLE", false},
    {"TwoMedalsNeedNoBattle", false, "2", "VICTORY", "NO BATTLE", false},
    {"OneMedalFightsTheBattle", false, "1", "EAST FRONT", "", true},
    {"NoMedalFightsTheBattle", false, "-", "EAST FRONT", "", true},
    {"EmptyMedalsFightTheBattle", false, "", "EAST FRONT", "", true},
    {"FourMedalsCountAsNone", false, "4", "EAST FRONT", "", true},
    {"BlankBeforeTwoIsNotTwo", false, " 2", "EAST FRONT", "", true},
};

TEST_F(CampaignEndTest, FirstGameAsksWhetherDismissedThenFightsOrSkipsTheFinalBattle) {
    for (const FirstGameRow& row : firstGameRows) {
        SCOPED_TRACE(row.name);
        // Ending a campaign disables buttons and may leave the panel open, so each row needs a new
        // form.
        recreateForm();
        dialogs().clear();
        startFirstGame(row.med1);
        // Answers are used in the order the questions come: first whether to end, then whether
        // dismissed.
        dialogs().answer(true);
        dialogs().answer(row.dismissed);
        ComECAMP_Click(form());

        EXPECT_EQ(dialogs().shown(), std::vector<Shown>({reallyEnd, dismissedQuestion}));
        EXPECT_EQ(form().war.caption(), text(row.war));
        EXPECT_EQ(form().FrBB.caption(), text(row.frbb));
        EXPECT_EQ(form().MarvekFr.isVisible(), row.panelWaits);
        // The campaign is only half ended here. It cannot be ended twice, OK waits for a click on
        // ComBB, and neither score has moved: FSco is still empty and CSco keeps its 20000.
        if (row.panelWaits) {
            EXPECT_FALSE(form().ComECAMP.isEnabled());
            EXPECT_FALSE(form().ComOK.isEnabled());
            EXPECT_TRUE(form().ComBB.isEnabled());
            EXPECT_FALSE(form().ComTRANS.isEnabled());
            EXPECT_EQ(form().Warlab.caption(), u"WAR  PHASE");
            EXPECT_EQ(form().FSco.caption(), u"");
            EXPECT_EQ(form().CSco.caption(), u"20000");
        } else {
            // Without a final battle the same click finishes everything: outcome, final score and
            // frozen buttons.
            EXPECT_EQ(form().Warlab.caption(), u"WAR OUTCOME");
            EXPECT_FALSE(form().FSco.caption().isEmpty());
            expectCampaignFrozen(form());
        }
    }
}

TEST_F(CampaignEndTest, DismissedFirstGameScoresWithoutTheLengthTerm) {
    startFirstGame("-");
    // More than twenty battles, so that a length term would show in the score if it were applied.
    form().Bat.setCaption(QStringLiteral("25"));
    dialogs().answer(true);
    dialogs().answer(true);
    ComECAMP_Click(form());
    // 20000 / 25 = 800 a battle, times 1 for RETIRED and 150 for HARD; the five battles
    // beyond twenty cost nothing.
    EXPECT_EQ(form().FSco.caption(), u"1200");
}

TEST_F(CampaignEndTest, FinalBattleOnThePanel) {
    const struct {
        const char* name;
        const char* med1;
        // FrBB starts empty, so one click gives NO BATTLE, two MAJOR VICTORY, three MINOR VICTORY,
        // four LOSS, and the fifth comes round to NO BATTLE.
        int bbClicks;
        const char* frbb;
        const char* war;
        // The product A x O x F / 100 x M. For the first row 1000 x 1.75 x 1.5 x 1.2 = 3150; for
        // the loss 1000 x 1.25 x 1.5 x 1 = 1875.
        const char* fsco;
    } rows[] = {
        // A = 1000, O = 1.75, F = 150, M = 1.2.
        {"OneMedalMajorVictoryNegotiates", "1", 2, "MAJOR VICTORY", "NEGOTIATIONS", "3150"},
        {"OneMedalMinorVictoryNegotiates", "1", 3, "MINOR VICTORY", "NEGOTIATIONS", "3150"},
        // A = 1000, O = 1.25, F = 150, M = 1.
        {"LossSurrenders", "-", 4, "LOSS", "SURRENDER", "1875"},
        {"CycleComesBackToNoBattle", "-", 5, "NO BATTLE", "NEGOTIATIONS", "2625"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        recreateForm();
        startFirstGame(row.med1);
        dialogs().answer(true);
        // Not dismissed, and every row has one medal or none, so the panel must open.
        dialogs().answer(false);
        ComECAMP_Click(form());
        // Stops the test here if the panel did not open, since the clicks below only mean
        // something on it.
        ASSERT_TRUE(form().MarvekFr.isVisible());
        for (int i = 0; i < row.bbClicks; ++i)
            ComBB_Click(form());
        EXPECT_EQ(form().FrBB.caption(), text(row.frbb));
        EXPECT_TRUE(form().ComOK.isEnabled());
        // OK does what the end left open: it sets the outcome from medals and battle, scores,
        // hides the panel and freezes the buttons.
        ComOK_Click(form());
        EXPECT_EQ(form().war.caption(), text(row.war));
        EXPECT_EQ(form().FSco.caption(), text(row.fsco));
        EXPECT_EQ(form().Warlab.caption(), u"WAR OUTCOME");
        EXPECT_FALSE(form().MarvekFr.isVisible());
        expectCampaignFrozen(form());
    }
}

// Every way a campaign ends in either game and campaign type: the focus is asked for ENTER
// HOF, which the ended campaign waits for, and for no other control.
struct FocusRow {
    // Also becomes the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* game;
    const char* type;
    // One answer for the second game, which does not ask about a dismissal, and two for the first.
    std::vector<bool> answers;  // to "REALLY END THE CAMPAIGN?" and "HAVE YOU BEEN DISMISSED?"
    const char* med1;
    bool finalBattle;  // fought on the panel: BB, then its OK
};

MARVEK_PRINT_AS_TABLE_ROW(FocusRow)

const FocusRow focusRows[] = {
    {"SecondGameStandard", "MARVEK II", "STANDARD", {true}, "1", false},
    {"SecondGameAlternate", "MARVEK II", "ALTERNATE", {true}, "1", false},
    {"FirstGameStandardDismissed", "MARVEK I", "STANDARD", {true, true}, "1", false},
    {"FirstGameAlternateDismissed", "MARVEK I", "ALTERNATE", {true, true}, "1", false},
    {"FirstGameStandardWonOnMedals", "MARVEK I", "STANDARD", {true, false}, "2", false},
    {"FirstGameAlternateWonOnMedals", "MARVEK I", "ALTERNATE", {true, false}, "3", false},
    {"FirstGameStandardFinalBattle", "MARVEK I", "STANDARD", {true, false}, "1", true},
    {"FirstGameAlternateFinalBattle", "MARVEK I", "ALTERNATE", {true, false}, "-", true},
};

// The parameter interface is added to the existing fixture, so these tests keep startFirstGame()
// and the form.
class FocusAfterEndTest : public CampaignEndTest, public ::testing::WithParamInterface<FocusRow> {};

TEST_P(FocusAfterEndTest, TheFocusGoesToEnterHof) {
    const FocusRow& row = GetParam();
    // Sets up a first-game campaign for every row; the two captions after it turn it into the
    // row's game and type.
    startFirstGame(row.med1);
    form().gam.setCaption(text(row.game));
    form().Camp.setCaption(text(row.type));
    // Replaces the "-" from the set-up with a real number, so that the last check can tell whether
    // ending the campaign touched it.
    form().ret.setCaption(QStringLiteral("3"));
    // Taken after the set-up, so that only focus requests made by the end itself are counted.
    const FormSnapshot before = form().snapshot();
    for (const bool answer : row.answers)
        dialogs().answer(answer);
    ComECAMP_Click(form());
    if (row.finalBattle) {
        ASSERT_TRUE(form().MarvekFr.isVisible());
        // One click is enough: it sets NO BATTLE and enables OK.
        ComBB_Click(form());
        ComOK_Click(form());
    }
    // Fails if a question was skipped, which the checks on the form alone might not reveal.
    EXPECT_TRUE(dialogs().allAnswersUsed());
    expectCampaignFrozen(form());
    const FormSnapshot after = form().snapshot();
    // Snapshot and controls() are matched by index, so both must list the controls in the same
    // order.
    for (std::size_t i = 0; i < after.controls.size(); ++i) {
        const Control& control = *form().controls()[i];
        // The difference in requests rather than the focus itself: a control asked for and then
        // left again would still show up.
        const int asked = after.controls[i].focusRequests - before.controls[i].focusRequests;
        EXPECT_EQ(asked, &control == &form().ComTRANS ? 1 : 0) << control.name().toStdString();
    }
    EXPECT_EQ(form().ret.caption(), u"3");
}

INSTANTIATE_TEST_SUITE_P(Ends, FocusAfterEndTest, ::testing::ValuesIn(focusRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignEndTest, BattleButtonStepsTheFinalBattleOutcomeAndEnablesOk) {
    const struct {
        const char* from;
        // An empty text enters the cycle at NO BATTLE. Texts outside it stay as they are, and case
        // matters: "no battle" does not move on.
        const char* to;
    } steps[] = {
        {"", "NO BATTLE"},
        {"NO BATTLE", "MAJOR VICTORY"},
        {"MAJOR VICTORY", "MINOR VICTORY"},
        {"MINOR VICTORY", "LOSS"},
        {"LOSS", "NO BATTLE"},
        {"DRAW", "DRAW"},
        {"no battle", "no battle"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.from);
        form().FrBB.setCaption(text(step.from));
        // Disabled before each click, so every row shows that the click enables OK, even where the
        // text does not change.
        form().ComOK.disable();
        ComBB_Click(form());
        EXPECT_EQ(form().FrBB.caption(), text(step.to));
        EXPECT_TRUE(form().ComOK.isEnabled());
    }
}

// The text is compared, not read as a number: " 1" and "1.0" give 0 like "-", and so does
// everything above three.
TEST(MedalCount, OnlyTheTextsOneTwoAndThreeCount) {
    const struct {
        const char* med1;
        int m;
    } rows[] = {{"-", 0}, {"", 0},  {"0", 0},  {"1", 1},  {"2", 2},
                {"3", 3}, {"4", 0}, {"10", 0}, {" 1", 0}, {"1.0", 0}};
    for (const auto& row : rows)
        EXPECT_EQ(medalCount(text(row.med1)), row.m) << row.med1;
}

// The two final-battle tables side by side: the end of the campaign (pg1_end) and the panel's
// OK. The war field holds "EAST FRONT" before; that text in a column means "unchanged".
struct FinalBattleRow {
    // "7" stands for a count outside the known ones: with MINOR VICTORY it gives DEFEAT, the same
    // as "-".
    const char* med1;
    const char* frbb;
    const char* byCampaignEnd;
    const char* byPanelOk;
};

// clang-format off
const FinalBattleRow finalBattleRows[] = {
    {"-", "NO BATTLE",     "NEGOTIATIONS", "NEGOTIATIONS"},
    {"-", "MAJOR VICTORY", "NEGOTIATIONS", "NEGOTIATIONS"},
    {"-", "MINOR VICTORY", "DEFEAT",       "DEFEAT"},
    {"-", "LOSS",          "SURRENDER",    "SURRENDER"},
    {"1", "NO BATTLE",     "MIN. VICTORY", "MIN. VICTORY"},
    {"1", "MAJOR VICTORY", "NEGOTIATIONS", "NEGOTIATIONS"},
    {"1", "MINOR VICTORY", "DEFEAT",       "NEGOTIATIONS"},
    {"1", "LOSS",          "SURRENDER",    "SURRENDER"},
    {"2", "NO BATTLE",     "VICTORY",      "VICTORY"},
    {"2", "MAJOR VICTORY", "MIN. VICTORY", "MIN. VICTORY"},
    {"2", "MINOR VICTORY", "NEGOTIATIONS", "NEGOTIATIONS"},
    {"2", "LOSS",          "SURRENDER",    "SURRENDER"},
    {"3", "NO BATTLE",     "MAJ. VICTORY", "MAJ. VICTORY"},
    {"3", "MAJOR VICTORY", "EAST FRONT",   "NEGOTIATIONS"},
    {"3", "MINOR VICTORY", "EAST FRONT",   "EAST FRONT"},
    {"3", "LOSS",          "SURRENDER",    "SURRENDER"},
    {"-", "",              "EAST FRONT",   "EAST FRONT"},
    {"3", "",              "EAST FRONT",   "EAST FRONT"},
    {"1", "DRAW",          "EAST FRONT",   "EAST FRONT"},
    {"7", "MINOR VICTORY", "DEFEAT",       "DEFEAT"},
};
// clang-format on

class FinalBattleTables : public testing::FormFixture {
protected:
    // Sets every field the two tables depend on and shows the panel again, because one form serves
    // all rows and both calls. No score inputs are set, as scores are not checked here.
    void prepare(const FinalBattleRow& row) {
        form().gam.setCaption(QStringLiteral("MARVEK I"));
        form().war.setCaption(QStringLiteral("EAST FRONT"));
        form().Med1.setCaption(text(row.med1));
        form().FrBB.setCaption(text(row.frbb));
        form().MarvekFr.show();
    }
};

TEST_F(FinalBattleTables, CampaignEndAndPanelOkSetTheWarOutcome) {
    // Collects the medal and battle pairs for which the two columns differ, in table order.
    std::vector<std::pair<QString, QString>> differing;
    for (const FinalBattleRow& row : finalBattleRows) {
        SCOPED_TRACE(std::string(row.med1) + " / " + row.frbb);
        prepare(row);
        // Called directly rather than through ComECAMP, so the battle result set by prepare() is
        // the one it judges.
        pg1_end(form());
        EXPECT_EQ(form().war.caption(), text(row.byCampaignEnd));
        EXPECT_FALSE(form().MarvekFr.isVisible());
        EXPECT_EQ(form().Warlab.caption(), u"WAR  PHASE");  // ComECAMP sets it after pg1_end

        // The first call has overwritten the war field and hidden the panel, so the second needs
        // the same start again.
        prepare(row);
        ComOK_Click(form());
        EXPECT_EQ(form().war.caption(), text(row.byPanelOk));
        EXPECT_FALSE(form().MarvekFr.isVisible());
        EXPECT_EQ(form().Warlab.caption(), u"WAR OUTCOME");
        // OK has changed this caption and prepare() does not set it. Without putting it back, the
        // check after pg1_end() would fail from the second row on.
        form().Warlab.setCaption(QStringLiteral("WAR  PHASE"));

        // Compares the characters; a plain == on the two char pointers would compare addresses.
        if (QLatin1String(row.byCampaignEnd) != QLatin1String(row.byPanelOk))
            differing.emplace_back(text(row.med1), text(row.frbb));
    }
    // The only pairs where the outcome depends on the way taken: one medal with MINOR VICTORY
    // gives DEFEAT or NEGOTIATIONS, three with MAJOR VICTORY leave the phase or give NEGOTIATIONS.
    // Making the tables agree, or differ elsewhere, fails this test.
    const std::vector<std::pair<QString, QString>> twoCells{
        {QStringLiteral("1"), QStringLiteral("MINOR VICTORY")},
        {QStringLiteral("3"), QStringLiteral("MAJOR VICTORY")},
    };
    EXPECT_EQ(differing, twoCells);
}

TEST_F(CampaignEndTest, EndOfASecondGameCampaignKeepsItsWarOutcomeAndScores) {
    form().gam.setCaption(QStringLiteral("MARVEK II"));
    form().war.setCaption(QStringLiteral("VICTORY"));
    form().Med1.setCaption(QStringLiteral("1"));
    // In the first game a LOSS means SURRENDER whatever the medals, so VICTORY surviving shows
    // that the final-battle table is not used here.
    form().FrBB.setCaption(QStringLiteral("LOSS"));
    form().Dif.setCaption(QStringLiteral("100"));
    form().CSco.setCaption(QStringLiteral("1000"));
    form().Bat.setCaption(QStringLiteral("20"));
    pg1_end(form());
    EXPECT_EQ(form().war.caption(), u"VICTORY");
    EXPECT_EQ(form().FSco.caption(), u"135");  // 50 a battle x 1.2 x 2.25 x 100 / 100
    EXPECT_EQ(form().CSco.caption(), u"");
}

struct SecondGameRow {
    const char* name;
    // Decides what counts: in the STANDARD rows the medals set the outcome, in the ALTERNATE rows
    // the collapsed countries do.
    const char* camp;
    // ALTERNATE rows that are ON  DEFENCE become NEGOTIATIONS at KONRAD but keep their phase at
    // NORDWIND. END OF WAR stays even at KONRAD.
    const char* war;
    const char* lb;
    // In STANDARD rows "-", "1", "2" and "3" give RETIRED, MIN. VICTORY, VICTORY and MAJ. VICTORY.
    // Other texts keep the phase, except in BLITZKRIEG or at KONRAD, where they give NEGOTIATIONS.
    const char* med1;
    // The rows fix the limit for England: 10 has not collapsed, 11 has. In ALTERNATE BLITZKRIEG
    // rows none, one, two or three collapsed countries give NEGOTIATIONS, MIN. VICTORY, VICTORY or
    // MAJ. VICTORY.
    const char* ecp;
    // After a dismissal in an ALTERNATE campaign, Russia alone collapsed (12 or 14 here) means
    // DEFEAT, and together with England MIN. VICTORY.
    const char* rcp;
    // Counts in BLITZKRIEG but not after a dismissal: there 12 beside two countries still standing
    // gives RETIRED.
    const char* acp;
    const char* outcome;
};

MARVEK_PRINT_AS_TABLE_ROW(SecondGameRow)

const SecondGameRow secondGameRows[] = {
    {"BlitzkriegNoCollapse", "ALTERNATE", "BLITZKRIEG", "SEDAN", "-", "6", "4", "0",
     "NEGOTIATIONS"},
    {"BlitzkriegEnglandAtTenHasNotCollapsed", "ALTERNATE", "BLITZKRIEG", "SEDAN", "-", "10", "", "",
     "NEGOTIATIONS"},
    {"BlitzkriegEnglandCollapsed", "ALTERNATE", "BLITZKRIEG", "WINDSOR", "1", "11", "", "",
     "MIN. VICTORY"},
    {"BlitzkriegEnglandAndUsaCollapsed", "ALTERNATE", "BLITZKRIEG", "OAK RIDGE", "2", "11", "4",
     "12", "VICTORY"},
    {"BlitzkriegAllThreeCollapsed", "ALTERNATE", "BLITZKRIEG", "OAK RIDGE", "3", "18", "12", "17",
     "MAJ. VICTORY"},
    {"DismissedNoCollapseAndTheUsaDoesNotCount", "ALTERNATE", "DISMISSED", "SALERNO", "1", "6", "8",
     "12", "RETIRED"},
    {"DismissedRussiaCollapsed", "ALTERNATE", "DISMISSED", "SALERNO", "1", "", "12", "", "DEFEAT"},
    {"DismissedEnglandAndRussiaCollapsed", "ALTERNATE", "DISMISSED", "SALERNO", "3", "11", "12",
     "17", "MIN. VICTORY"},
    {"StandardDismissedWithTwoMedals", "STANDARD", "DISMISSED", "SALERNO", "2", "0", "0", "0",
     "VICTORY"},
    {"StandardNoMedalRetires", "STANDARD", "ON  DEFENCE", "SALERNO", "-", "0", "0", "0", "RETIRED"},
    {"StandardOneMedal", "STANDARD", "ON  DEFENCE", "SALERNO", "1", "0", "0", "0", "MIN. VICTORY"},
    {"StandardThreeMedals", "STANDARD", "ON  DEFENCE", "SALERNO", "3", "0", "0", "0",
     "MAJ. VICTORY"},
    {"StandardFourMedalsLeaveThePhase", "STANDARD", "ON  DEFENCE", "SALERNO", "4", "0", "0", "0",
     "ON  DEFENCE"},
    {"StandardEmptyMedalsLeaveThePhase", "STANDARD", "ON  DEFENCE", "SALERNO", "", "0", "0", "0",
     "ON  DEFENCE"},
    {"StandardBlitzkriegNoMedalRetires", "STANDARD", "BLITZKRIEG", "SEDAN", "-", "0", "0", "0",
     "RETIRED"},
    {"StandardBlitzkriegFourMedalsNegotiates", "STANDARD", "BLITZKRIEG", "SEDAN", "4", "0", "0",
     "0", "NEGOTIATIONS"},
    {"KonradOnDefenceNegotiates", "ALTERNATE", "ON  DEFENCE", "KONRAD", "1", "6", "", "",
     "NEGOTIATIONS"},
    {"KonradDismissedNoCollapseRetires", "ALTERNATE", "DISMISSED", "KONRAD", "1", "", "", "",
     "RETIRED"},
    {"KonradDismissedRussiaCollapsedIsDefeat", "ALTERNATE", "DISMISSED", "KONRAD", "1", "", "14",
     "", "DEFEAT"},
    {"KonradAfterStandardMedals", "STANDARD", "ON  DEFENCE", "KONRAD", "2", "0", "0", "0",
     "VICTORY"},
    {"KonradStandardOtherMedals", "STANDARD", "ON  DEFENCE", "KONRAD", "5", "0", "0", "0",
     "NEGOTIATIONS"},
    {"OnDefenceAwayFromKonradStays", "ALTERNATE", "ON  DEFENCE", "NORDWIND", "1", "6", "", "",
     "ON  DEFENCE"},
    {"EndOfWarTextStays", "ALTERNATE", "END OF WAR", "KONRAD", "1", "", "", "", "END OF WAR"},
};

class SecondGameRules : public testing::FormFixture,
                        public ::testing::WithParamInterface<SecondGameRow> {};

TEST_P(SecondGameRules, SetTheWarOutcomeAndEndTheCampaign) {
    const SecondGameRow& row = GetParam();
    form().Namtext.setText(QStringLiteral("GUDERIAN"));
    form().gam.setCaption(QStringLiteral("MARVEK II"));
    form().Camp.setCaption(text(row.camp));
    form().war.setCaption(text(row.war));
    form().LB.setCaption(text(row.lb));
    form().Med1.setCaption(text(row.med1));
    form().Ecp.setCaption(text(row.ecp));
    form().Rcp.setCaption(text(row.rcp));
    form().Acp.setCaption(text(row.acp));
    form().Dif.setCaption(QStringLiteral("100"));
    form().CSco.setCaption(QStringLiteral("3000"));
    form().Bat.setCaption(QStringLiteral("10"));
    // The panel belongs to the first game's final battle. It is shown here so that the check below
    // proves the end hides it.
    form().MarvekFr.show();
    form().ComTRANS.disable();
    // A single answer, since the second game asks only whether to end; the dismissal is already in
    // its war field.
    dialogs().answer(true);

    ComECAMP_Click(form());

    EXPECT_EQ(dialogs().shown(), std::vector<Shown>({reallyEnd}));
    EXPECT_EQ(form().war.caption(), text(row.outcome));
    EXPECT_FALSE(form().MarvekFr.isVisible());
    EXPECT_EQ(form().Warlab.caption(), u"WAR OUTCOME");
    // Only that a score was written; the sums themselves are checked in tests with worked numbers.
    EXPECT_FALSE(form().FSco.caption().isEmpty());
    EXPECT_EQ(form().LB.caption(), u"");
    expectCampaignFrozen(form());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SecondGameRules, ::testing::ValuesIn(secondGameRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignEndTest, CampaignWithoutAGameEndsWithItsWarTextAsItIs) {
    // Neither game is chosen, so none of the outcome rules apply: three medals and a LOSS are set,
    // and BLITZKRIEG still stands at the end.
    form().Namtext.setText(QStringLiteral("NOBODY"));
    form().war.setCaption(QStringLiteral("BLITZKRIEG"));
    form().Med1.setCaption(QStringLiteral("3"));
    form().Camp.setCaption(QStringLiteral("STANDARD"));
    form().FrBB.setCaption(QStringLiteral("LOSS"));
    dialogs().answer(true);
    ComECAMP_Click(form());
    EXPECT_EQ(dialogs().shown(), std::vector<Shown>({reallyEnd}));
    EXPECT_EQ(form().war.caption(), u"BLITZKRIEG");
    // The fields a score is made from were not filled in, and the result is a written 0 rather
    // than an empty text.
    EXPECT_EQ(form().FSco.caption(), u"0");
    EXPECT_EQ(form().Warlab.caption(), u"WAR OUTCOME");
    expectCampaignFrozen(form());
}

TEST_F(CampaignEndTest, CampaignWithoutBattlesScoresZeroAndCanBeEntered) {
    form().Namtext.setText(QStringLiteral("GUDERIAN"));
    form().gam.setCaption(QStringLiteral("MARVEK II"));
    form().Camp.setCaption(QStringLiteral("ALTERNATE"));
    form().Dif.setCaption(QStringLiteral("100"));
    form().war.setCaption(QStringLiteral("BLITZKRIEG"));
    // "-" means no battle was fought, so there is no number to divide the score by; the end has to
    // give 0 all the same.
    form().Bat.setCaption(QStringLiteral("-"));
    form().ret.setCaption(QStringLiteral("-"));
    form().CSco.setCaption(QStringLiteral("0"));
    dialogs().answer(true);
    ComECAMP_Click(form());
    // ALTERNATE in BLITZKRIEG with no country collapsed, as in the first row of the second-game
    // table.
    EXPECT_EQ(form().war.caption(), u"NEGOTIATIONS");
    EXPECT_EQ(form().FSco.caption(), u"0");
    // The click below stands for a player's, who could not press a disabled button, so the test
    // stops here if it is off.
    ASSERT_TRUE(form().ComTRANS.isEnabled());

    ComTRANS_Click(form());
    // Entering the hall of fame clears the name and turns the button off again, so the same
    // campaign cannot be entered twice.
    EXPECT_EQ(form().Namtext.text(), u"");
    EXPECT_FALSE(form().ComTRANS.isEnabled());
    // One entry, even with a score of 0, is enough for the file to have all 80 lines.
    EXPECT_EQ(readLines(QStringLiteral("hof.dat")).size(), 80);
}

}  // namespace
}  // namespace marvek
