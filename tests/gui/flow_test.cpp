// SPDX-License-Identifier: GPL-3.0-or-later
// Whole stretches of play by clicks on the real window: setting a campaign up, recording
// battles up to the end notice, ending a campaign of each game and entering it into the hall
// of fame, the hall-of-fame buttons. The saved files are checked byte for byte.

#include <QLineEdit>
#include <QTest>
#include <array>

#include "campaign/campaign_file.h"
#include "halloffame/hof_file.h"
#include "support/data_lines.h"
#include "view_fixture.h"

namespace marvek::testing {
namespace {

// hof.dat of the given rows (row number, eight texts); every other row empty.
QList<QByteArray> hallOfFameLines(
    std::initializer_list<std::pair<int, std::array<QByteArray, 8>>> rows) {
    // Ten rows of eight cells, one cell to a line. The tests here find the first game in rows 1 to
    // 5 and the second from row 6 on, so row 6 of the file is row 1 in the window when MARVEK II
    // is shown.
    QList<QByteArray> lines(80);
    for (const auto& [row, cells] : rows) {
        for (int column = 0; column < 8; ++column)
            lines[(row - 1) * 8 + column] = cells[column];
    }
    return lines;
}

// Drives the real window by control name. Choices carry over from one click to the next, so the
// helpers depend on what was clicked before them.
class FlowTest : public ViewFixture {
protected:
    void clicks(const QString& name, int times) {
        for (int i = 0; i < times; ++i)
            click(name);
    }
    void expectEnabled(std::initializer_list<const char*> names, bool enabled) {
        for (const char* name : names)
            EXPECT_EQ(isShownEnabled(QString::fromLatin1(name)), enabled) << name;
    }
    // Name, game, type and difficulty as a player sets them up.
    void setUp(const QString& name, int gameClicks, int typeClicks, int difficultyClicks) {
        // The order matters: the game button only warns while there is no name, and the difficulty
        // button stays disabled until a type is chosen. Each count is a number of steps through
        // that button's choices, so 2, 1, 1 gives MARVEK II, STANDARD, 25.
        typeName(name);
        clicks("ComGAM", gameClicks);
        clicks("ComCAMP", typeClicks);
        clicks("ComDIF", difficultyClicks);
    }
    // Chooses the outcome by stepping BAT, then records it with OK.
    void recordBattle(int outcomeClicks) {
        // A scenario must have been chosen first, as BAT is disabled until then; OK in turn is
        // enabled only by an outcome.
        clicks("ComOUT", outcomeClicks);
        click("ComSBAT");
    }
};

TEST_F(FlowTest, GameWithoutANameOnlyWarns) {
    start();
    click("ComGAM");
    // Stops the test here if no dialog came up, since the next line reads the first one.
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].prompt, u"PUT YOUR NAME FIRST");
    EXPECT_EQ(shownText("gam"), QString());
}

TEST_F(FlowTest, SetUpByClicks) {
    start();
    expectEnabled(
        {"ComGAM", "ComCAMP", "ComECAMP", "ComDELCAR", "ComRESET", "ComHOF", "ComREAD", "ComEXIT"},
        true);
    expectEnabled({"ComDIF", "ComLBT", "ComOUT", "ComSBAT", "ComTRANS"}, false);

    typeName(QStringLiteral("ROMMEL"));
    click("ComGAM");
    EXPECT_EQ(shownText("gam"), u"MARVEK I");
    EXPECT_EQ(shownText("HOFlab"), u"MARVEK I");
    EXPECT_EQ(shownText("war"), u"EARLY EUROPE");
    EXPECT_EQ(shownText("Bviclab"), u"D.VIC");
    EXPECT_EQ(shownText("tviclab"), u"M.VIC");
    EXPECT_EQ(widget("Vic")->palette().color(QPalette::Window), QColor(0, 0, 0));
    EXPECT_EQ(widget("war")->palette().color(QPalette::Window), QColor(150, 150, 150));
    expectEnabled({"ComCP"}, false);

    click("ComGAM");
    EXPECT_EQ(shownText("gam"), u"MARVEK II");
    EXPECT_EQ(shownText("HOFlab"), u"MARVEK II");
    EXPECT_EQ(shownText("war"), u"BLITZKRIEG");
    EXPECT_EQ(shownText("Bviclab"), u"B.VIC");
    EXPECT_EQ(widget("Vic")->palette().color(QPalette::Window), QColor(255, 255, 255));

    click("ComCAMP");
    EXPECT_EQ(shownText("Camp"), u"STANDARD");
    // Layout numbers are divided by 15 to get pixels, so 3855 becomes 257. ALTERNATE, below, gives
    // the label another place and size: 464, 256 and 121 by 22.
    EXPECT_EQ(widget("Flab")->geometry().width(), 3855 / 15);
    expectEnabled({"ComDIF"}, true);
    click("ComCAMP");
    EXPECT_EQ(shownText("Camp"), u"ALTERNATE");
    EXPECT_EQ(widget("Flab")->geometry(), QRect(6960 / 15, 3840 / 15, 1815 / 15, 330 / 15));
    expectEnabled({"ComCP"}, true);

    click("ComDIF");
    EXPECT_EQ(shownText("Dif"), u"25");
    // Each choice unlocks the next button: the type unlocks the difficulty, the difficulty LB, the
    // scenario BAT, and the outcome OK.
    expectEnabled({"ComLBT"}, true);
    expectEnabled({"ComOUT"}, false);

    click("ComLBT");
    EXPECT_EQ(shownText("ComLBT"), u"1");
    EXPECT_EQ(shownText("LB"), u"MADRID");
    EXPECT_EQ(shownText("war"), u"BLITZKRIEG");
    expectEnabled({"ComOUT"}, true);
    expectEnabled({"ComSBAT"}, false);

    click("ComOUT");
    EXPECT_EQ(shownText("BOut"), u"BRIL.VICTORY");
    expectEnabled({"ComSBAT", "ComECAMP"}, true);
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(FlowTest, BattlesByClicksUpToTheEndNotice) {
    start();
    setUp(QStringLiteral("ROMMEL"), 2, 1, 1);  // MARVEK II, STANDARD, 25
    click("ComLBT");                           // 1 MADRID
    recordBattle(1);                           // BRIL.VICTORY
    EXPECT_EQ(shownText("CSco"), u"1000");
    EXPECT_EQ(shownText("Bat"), u"1");
    EXPECT_EQ(shownText("BVic"), u"1");
    EXPECT_EQ(shownText("Vic"), u"-");
    EXPECT_EQ(shownText("Med1"), u"-");
    EXPECT_EQ(shownText("BOut"), QString());
    // Recording uses up both scenario and outcome, so the next battle has to start from LB again.
    expectEnabled({"ComSBAT", "ComOUT"}, false);
    expectEnabled({"ComLBT"}, true);

    click("ComLBT");  // 2 CIECHANOW
    recordBattle(2);  // VICTORY
    click("Warlab");  // ON  DEFENCE, 18 WINTER STORM
    EXPECT_EQ(shownText("war"), u"ON  DEFENCE");
    EXPECT_EQ(shownText("LB"), u"WINTER STORM");
    recordBattle(3);  // TAC.VICTORY
    // Unlike after the first battle, BAT is still enabled here without another click on LB.
    expectEnabled({"ComOUT"}, true);
    // Each click moves on one scenario, from 18 to 23.
    clicks("ComLBT", 5);  // 23 KONRAD
    EXPECT_EQ(shownText("LB"), u"KONRAD");
    EXPECT_TRUE(dialogs().shown().empty());
    recordBattle(1);  // BRIL.VICTORY

    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0],
              (ScriptedDialogs::Shown{"PRESS END CAMPAIGN", "THE CAMPAIGN HAS ENDED", false}));
    // After the end notice no further battle can be recorded; END CAMPAIGN is the way on.
    expectEnabled({"ComOUT", "ComSBAT"}, false);
    expectEnabled({"ComECAMP"}, true);
    EXPECT_EQ(shownText("CSco"), u"3100");
    // Slots count from 1. Slot 5 holds the four battles, and slots 6 to 8 split them by outcome
    // into 2, 1 and 1. Each scenario n that was played has its mark in slot 30 + n: scenarios 1,
    // 2, 18 and 23 are in slots 31, 32, 48 and 53. Slots not listed must hold what campaignLines
    // gives by default.
    EXPECT_EQ(readRaw(campaignFileName), joined(campaignLines({{1, "ROMMEL"},
                                                               {2, "MARVEK II"},
                                                               {3, "25"},
                                                               {4, "3100"},
                                                               {5, "4"},
                                                               {6, "2"},
                                                               {7, "1"},
                                                               {8, "1"},
                                                               {9, "-"},
                                                               {10, "-"},
                                                               {11, "-"},
                                                               {12, "-"},
                                                               {13, "ON  DEFENCE"},
                                                               {25, "0"},
                                                               {26, "0"},
                                                               {27, "0"},
                                                               {28, "KONRAD"},
                                                               {29, "23"},
                                                               {30, "STANDARD"},
                                                               {31, "256"},
                                                               {32, "256"},
                                                               {48, "256"},
                                                               {53, "256"}})));

    // After a restart the campaign resumes with the name locked and the scenario button.
    restart();
    // The window now has only the file to go by, so this shows that what was saved is enough to
    // carry on.
    EXPECT_EQ(shownText("Namtext"), u"ROMMEL");
    EXPECT_TRUE(widgetAs<QLineEdit>("Namtext")->isReadOnly());
    expectEnabled({"ComLBT", "ComECAMP"}, true);
    expectEnabled({"ComGAM", "ComCAMP", "ComDIF", "ComOUT", "ComSBAT", "ComTRANS"}, false);
}

// The scores of these two rows, 1500 and 500, leave room between them for the 1000 that the
// campaign below ends with.
const std::array<QByteArray, 8> secondGameBest{"E.ROMMEL", "150", "VICTORY", "21",
                                               "2",        "4",   "3",       "1500"};
const std::array<QByteArray, 8> secondGameSecond{"F.PAULUS", "50", "DEFEAT", "12",
                                                 "-",        "-",  "-",      "500"};
// Stands in the file in the second game's tests too, to show that a change to one game's rows
// leaves the other's alone.
const std::array<QByteArray, 8> firstGameBest{
    "E.V.MANSTEIN", "HARD", "MAJ. VICTORY", "29", "1", "7", "4", "6120"};

TEST_F(FlowTest, ASecondGameCampaignFromItsNameIntoTheHallOfFame) {
    writeFile(hallOfFameFileName,
              hallOfFameLines({{1, firstGameBest}, {6, secondGameBest}, {7, secondGameSecond}}));
    start();
    setUp(QStringLiteral("KESSELRING"), 2, 1, 4);  // MARVEK II, STANDARD, 100
    // Choosing MARVEK II has switched the table as well: row 6 of the file is now the first row
    // shown.
    EXPECT_EQ(shownText("hof(1)"), u"E.ROMMEL");
    click("ComLBT");
    recordBattle(1);
    click("ComLBT");
    recordBattle(1);

    // Answers are queued before the click, because the dialog opens and is answered while the
    // click is being handled.
    dialogs().answer(true);  // REALLY END THE CAMPAIGN?
    click("ComECAMP");
    // No medals in a standard campaign: the general retires.
    EXPECT_EQ(shownText("war"), u"RETIRED");
    EXPECT_EQ(shownText("Warlab"), u"WAR OUTCOME");
    EXPECT_EQ(shownText("FSco"), u"1000");
    // With the campaign ended and its score shown, TRANS is the step left; the buttons that could
    // change the campaign or the table are locked until it is done.
    expectEnabled({"ComTRANS"}, true);
    expectEnabled({"ComRESET", "ComHOF", "ComSBAT", "ComECAMP", "ComOUT", "ComGAM", "ComDIF"},
                  false);

    click("ComTRANS");
    EXPECT_TRUE(dialogs().allAnswersUsed());
    EXPECT_EQ(dialogs().prompts(), (std::vector<QString>{"REALLY END THE CAMPAIGN?"}));
    // 1000 ranks below 1500 and above 500, so the new entry takes row 2, cells 9 to 16, and
    // F.PAULUS moves down to start at cell 17.
    EXPECT_EQ(shownText("hof(9)"), u"KESSELRING");
    EXPECT_EQ(shownText("hof(16)"), u"1000");
    EXPECT_EQ(shownText("hof(17)"), u"F.PAULUS");
    // Row 2 in the window is row 7 in the file, so the old row 7 is now row 8. Counters that
    // stayed at zero are stored as "-", and the first game's row is unchanged.
    EXPECT_EQ(
        readRaw(hallOfFameFileName),
        joined(hallOfFameLines({{1, firstGameBest},
                                {6, secondGameBest},
                                {7, {"KESSELRING", "100", "RETIRED", "2", "-", "-", "-", "1000"}},
                                {8, secondGameSecond}})));
    // The transfer also puts the campaign file back to its blank state, so a restart would not
    // resume the campaign that was just entered.
    EXPECT_EQ(readRaw(campaignFileName), joined(campaignLines({})));

    // The window is ready for the next campaign.
    EXPECT_EQ(shownText("Namtext"), QString());
    EXPECT_FALSE(widgetAs<QLineEdit>("Namtext")->isReadOnly());
    EXPECT_TRUE(widget("Namtext")->hasFocus());
    EXPECT_EQ(shownText("ComLBT"), u"LB");
    expectEnabled({"ComGAM", "ComECAMP", "ComRESET", "ComHOF"}, true);
    expectEnabled({"ComDIF", "ComOUT", "ComTRANS"}, false);
}

TEST_F(FlowTest, AFirstGameCampaignWithItsFinalBattleIntoTheHallOfFame) {
    writeFile(hallOfFameFileName, hallOfFameLines({{1, firstGameBest}, {6, secondGameBest}}));
    start();
    setUp(QStringLiteral("MODEL"), 1, 1, 1);  // MARVEK I, STANDARD, EASY
    EXPECT_EQ(shownText("Dif"), u"EASY");
    click("ComLBT");  // 24 POLAND
    EXPECT_EQ(shownText("LB"), u"POLAND");
    recordBattle(1);  // MAJOR VICTORY
    click("ComLBT");  // 25 WARSAW
    recordBattle(2);  // MINOR VICTORY
    EXPECT_EQ(shownText("CSco"), u"1600");

    // Two questions are expected here, where the second game's campaign above asked one. The
    // answers are used in the order they were queued.
    dialogs().answer(true);   // REALLY END THE CAMPAIGN?
    dialogs().answer(false);  // HAVE YOU BEEN DISMISSED?
    click("ComECAMP");
    EXPECT_EQ(dialogs().prompts(),
              (std::vector<QString>{"REALLY END THE CAMPAIGN?", "HAVE YOU BEEN DISMISSED?"}));
    // The clicks that follow need this panel, so the test stops here if it did not open.
    ASSERT_TRUE(isShown("MarvekFr"));
    // The panel's OK waits for an outcome, and END CAMPAIGN cannot be pressed a second time while
    // the panel is open.
    expectEnabled({"ComECAMP", "ComOK"}, false);
    expectEnabled({"ComBB"}, true);
    clicks("ComBB", 2);
    EXPECT_EQ(shownText("FrBB"), u"MAJOR VICTORY");
    expectEnabled({"ComOK"}, true);
    click("ComOK");
    EXPECT_FALSE(isShown("MarvekFr"));
    EXPECT_EQ(shownText("war"), u"NEGOTIATIONS");
    // Easy (50), negotiations (1.75), no medals, 800 a battle over 2 battles: 700 + 1440.
    EXPECT_EQ(shownText("FSco"), u"2140");

    click("ComTRANS");
    // 2140 ranks below 6120, so the entry goes into row 2. For the first game, rows in the window
    // and in the file have the same numbers, and the second game's row 6 is not touched.
    EXPECT_EQ(
        readRaw(hallOfFameFileName),
        joined(hallOfFameLines({{1, firstGameBest},
                                {2, {"MODEL", "EASY", "NEGOTIATIONS", "2", "-", "-", "-", "2140"}},
                                {6, secondGameBest}})));
    EXPECT_EQ(readRaw(campaignFileName), joined(campaignLines({})));
    EXPECT_EQ(shownText("hof(9)"), u"MODEL");
    EXPECT_TRUE(dialogs().allAnswersUsed());
}

TEST_F(FlowTest, NextCampaignTwiceComesBackToTheFirstGame) {
    // One row for each game, so that the name in cell 1 tells which game's table is shown.
    writeFile(hallOfFameFileName, hallOfFameLines({{1, firstGameBest}, {6, secondGameBest}}));
    start();
    EXPECT_EQ(shownText("HOFlab"), u"MARVEK I");
    EXPECT_EQ(shownText("hof(1)"), u"E.V.MANSTEIN");
    click("ComHOF");
    EXPECT_EQ(shownText("HOFlab"), u"MARVEK II");
    EXPECT_EQ(shownText("hof(1)"), u"E.ROMMEL");
    EXPECT_EQ(widget("HOFlab")->palette().color(QPalette::Window), QColor(0, 0, 0));
    click("ComHOF");
    EXPECT_EQ(shownText("HOFlab"), u"MARVEK I");
    EXPECT_EQ(shownText("hof(1)"), u"E.V.MANSTEIN");
    // The last cell of row 1, the score, shows that the whole row came back and not just the name.
    EXPECT_EQ(shownText("hof(8)"), u"6120");
}

TEST_F(FlowTest, ResetAnsweredNoKeepsTheRowsAndYesBlanksTheShownGame) {
    const QList<QByteArray> both = hallOfFameLines({{1, firstGameBest}, {6, secondGameBest}});
    writeFile(hallOfFameFileName, both);
    start();
    click("ComHOF");  // MARVEK II shown

    dialogs().answer(false);
    click("ComRESET");
    // Only the latest dialog is looked at here.
    EXPECT_EQ(dialogs().shown().back(),
              (ScriptedDialogs::Shown{"RESET  HALL  OF  FAME ?", "WARNING", true}));
    EXPECT_EQ(shownText("hof(1)"), u"E.ROMMEL");
    // The whole file is compared, so a No that blanked or rewrote a row of either game would be
    // noticed.
    EXPECT_EQ(readRaw(hallOfFameFileName), joined(both));

    dialogs().answer(true);
    click("ComRESET");
    EXPECT_EQ(shownText("hof(1)"), QString());
    EXPECT_EQ(shownText("hof(8)"), QString());
    EXPECT_EQ(shownText("HOFlab"), u"MARVEK II");
    // Only the game on show is blanked: row 6 is empty now, row 1 is as it was, and the window
    // stays on MARVEK II.
    EXPECT_EQ(readRaw(hallOfFameFileName), joined(hallOfFameLines({{1, firstGameBest}})));
    EXPECT_TRUE(dialogs().allAnswersUsed());
}

}  // namespace
}  // namespace marvek::testing
