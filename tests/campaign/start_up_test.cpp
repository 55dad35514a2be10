// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "campaign/campaign_file.h"
#include "campaign/game_labels.h"
#include "campaign_test_support.h"
#include "core/form_show.h"
#include "support/form_fixture.h"
#include "support/table_row_printer.h"

namespace marvek {
namespace {

using testing::campaignLines;

// Shared by startWith, which writes the file, and by the NUL test, which reads it back after a
// save, so both work on the same name.
const QString savDat = QStringLiteral("sav.dat");

// The second game keeps the window's design-time look at start-up: only the game button
// paints the second-game labels, whose green differs from the design's.
constexpr GameLabels designLabels{colours::white, Colour(0, 128, 0), "B.VIC", "T.VIC"};

// Each test lays down the saved lines, runs start-up on the form and then checks what the window
// shows. The helpers cover the steps the tests have in common.
class StartUpTest : public testing::FormFixture {
protected:
    // Each pair is a line number counted from one and that line's bytes; readLines counts from
    // zero, so {1, "ANNA"} comes back as lines[0]. The file has to be written before form_show,
    // which reads it. Any other data file a test needs must also exist before this call.
    void startWith(std::initializer_list<std::pair<int, QByteArray>> slots) {
        writeFile(savDat, campaignLines(slots));
        form_show(form());
    }

    // The button's name goes into the message because every failure in the loop would otherwise
    // point at the same line.
    void expectButtons(std::initializer_list<std::pair<Button*, bool>> states) {
        for (const auto& [button, enabled] : states)
            EXPECT_EQ(button->isEnabled(), enabled) << button->name().toStdString();
    }

    // The states that are the same for a blank campaign and a resumed one: six buttons enabled and
    // three disabled. The buttons that depend on the save are left to each test.
    void expectAlwaysEnabled() {
        expectButtons({{&form().ComECAMP, true},
                       {&form().ComDELCAR, true},
                       {&form().ComRESET, true},
                       {&form().ComHOF, true},
                       {&form().ComREAD, true},
                       {&form().ComEXIT, true},
                       {&form().ComDIF, false},
                       {&form().ComSBAT, false},
                       {&form().ComTRANS, false}});
    }
};

TEST_F(StartUpTest, BlankFileOpensForANewCampaign) {
    // Two blocks of forty lines, the first game's from index 0 and the second game's from index
    // 40. Both first rows are filled, so showing the wrong block would fail the check on hof(1).
    QList<QByteArray> hof(80);
    hof[0] = "FIRST GAME BEST";
    hof[40] = "SECOND GAME BEST";
    writeFile(QStringLiteral("hof.dat"), hof);
    startWith({});

    expectAlwaysEnabled();
    expectButtons({{&form().ComGAM, true},
                   {&form().ComCAMP, true},
                   {&form().ComLBT, false},
                   {&form().ComOUT, false},
                   {&form().ComCP, true}});
    // "LB" is the caption that means no scenario number has been set.
    EXPECT_EQ(form().ComLBT.caption(), u"LB");
    EXPECT_EQ(form().Namtext.text(), u"");
    EXPECT_FALSE(form().Namtext.isLocked());
    EXPECT_TRUE(form().Namtext.isTabStop());
    EXPECT_EQ(form().HOFlab.caption(), u"MARVEK I");
    EXPECT_EQ(form().HOFlab.backColour(), Colour(100, 100, 100));
    EXPECT_EQ(form().hof(1).caption(), u"FIRST GAME BEST");
    EXPECT_EQ(form().Flab.left(), wideFinalScoreHeading.left);
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(StartUpTest, MissingFilesOpenAsABlankCampaignWithoutWarnings) {
    // Calls form_show directly instead of startWith, so that this test writes neither sav.dat nor
    // hof.dat.
    form_show(form());
    expectButtons({{&form().ComGAM, true}, {&form().ComLBT, false}});
    EXPECT_EQ(form().ComLBT.caption(), u"LB");
    EXPECT_TRUE(dialogs().shown().empty());
}

struct SavedCase {
    const char* name;
    QByteArray game;
    QByteArray type;
    QByteArray scenarioName;
    // Expected state of ComCP. In the table it is enabled for the second game unless the type is
    // STANDARD, so an empty type enables it too.
    bool collapseButton;
    bool outcomeButton;
    // Narrow only with ALTERNATE; a campaign without a type keeps the wide heading.
    HeadingPosition heading;
    // A reference, not a copy, so the labels a row names must outlive the table.
    const GameLabels& labels;
};

MARVEK_PRINT_AS_TABLE_ROW(SavedCase)

const SavedCase savedCases[] = {
    {"FirstStandard", "MARVEK I", "STANDARD", "POLAND", false, false, wideFinalScoreHeading,
     firstGameLabels},
    {"FirstAlternate", "MARVEK I", "ALTERNATE", "POLAND", false, false, narrowFinalScoreHeading,
     firstGameLabels},
    {"SecondStandard", "MARVEK II", "STANDARD", "MADRID", false, false, wideFinalScoreHeading,
     designLabels},
    {"SecondAlternate", "MARVEK II", "ALTERNATE", "MADRID", true, false, narrowFinalScoreHeading,
     designLabels},
    {"SecondAtWinterStorm", "MARVEK II", "ALTERNATE", "WINTER STORM", true, true,
     narrowFinalScoreHeading, designLabels},
    {"NoTypeYet", "MARVEK II", "", "", true, false, wideFinalScoreHeading, designLabels},
};

class SavedCampaignTest : public StartUpTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedCampaignTest, ResumesWithItsSetupFixed) {
    const SavedCase& c = GetParam();
    startWith({{1, "ANNA"}, {2, c.game}, {28, c.scenarioName}, {29, "18"}, {30, c.type}});

    expectAlwaysEnabled();
    expectButtons({{&form().ComGAM, false},
                   {&form().ComCAMP, false},
                   {&form().ComLBT, true},
                   {&form().ComOUT, c.outcomeButton},
                   {&form().ComCP, c.collapseButton}});
    // The name box is both locked and taken out of the tab order; a blank campaign has the
    // opposite of each.
    EXPECT_TRUE(form().Namtext.isLocked());
    EXPECT_FALSE(form().Namtext.isTabStop());
    EXPECT_EQ(form().Flab.left(), c.heading.left);
    EXPECT_EQ(form().Flab.width(), c.heading.width);
    EXPECT_EQ(form().Bviclab.caption(), QString::fromLatin1(c.labels.best));
    EXPECT_EQ(form().tviclab.caption(), QString::fromLatin1(c.labels.third));
    EXPECT_EQ(form().Vic.backColour(), c.labels.vicBack);
    EXPECT_EQ(form().viclab.backColour(), c.labels.viclabBack);
    EXPECT_EQ(form().LB.foreColour(), colours::red);
    EXPECT_EQ(form().HOFlab.caption(), QString::fromLatin1(c.game));
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SavedCampaignTest, ::testing::ValuesIn(savedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// NUL bytes where blanks belong: the name shows whole, the game is known, and a save carries
// the lines the program did not change back as they were.
TEST_F(StartUpTest, NulBytesInsideLinesReadAsBlanks) {
    // The explicit lengths count the NUL: 4 + 1 + 4 = 9 here and 6 + 1 + 1 = 8 for the game.
    // Without them the byte array would end at the NUL and hold just "ANNA".
    const QByteArray name("ANNA\0BERG", 9);
    const QByteArray game("MARVEK\0I", 8);
    startWith({{1, name}, {2, game}, {3, "EASY"}});
    EXPECT_EQ(form().Namtext.text(), "ANNA BERG");
    EXPECT_EQ(form().gam.caption(), "MARVEK I");
    EXPECT_FALSE(form().ComCP.isEnabled());  // the first game's setup
    EXPECT_TRUE(form().Namtext.isLocked());
    ASSERT_TRUE(saveCampaign(form()));
    // The file must still hold the NUL bytes themselves, not the blanks that were shown for them.
    const QList<QByteArray> lines = readLines(savDat);
    EXPECT_EQ(lines[0], name);
    EXPECT_EQ(lines[1], game);
}

TEST_F(StartUpTest, WarIsDerivedFromTheSavedScenarioNumber) {
    const struct {
        QByteArray caption;
        QByteArray saved;
        const char* shown;
    } cases[] = {
        {"20", "DISMISSED", "ON  DEFENCE"}, {"45", "MAJ. VICTORY", "EAST FRONT"},
        {"5", "EAST FRONT", "BLITZKRIEG"},  {"54", "BLITZKRIEG", "EAST FRONT"},
        {"LB", "DISMISSED", "DISMISSED"},   {"", "RETIRED", "RETIRED"},  // an empty caption is "LB"
        {"-3", "DISMISSED", "DISMISSED"},   {"17.5", "ON  DEFENCE", "BLITZKRIEG"},
    };
    for (const auto& c : cases) {
        // A new form for each case, so nothing the previous one displayed can pass for this one's
        // result.
        recreateForm();
        startWith({{1, "ANNA"}, {2, "MARVEK II"}, {13, c.saved}, {29, c.caption}});
        EXPECT_EQ(form().war.caption(), QString::fromLatin1(c.shown)) << c.caption.toStdString();
    }
}

TEST_F(StartUpTest, ScenarioNameShowsRedWhateverItsMark) {
    startWith({{1, "ANNA"}, {2, "MARVEK I"}, {28, "POLAND"}, {29, "24"}, {54, "0"}});
    EXPECT_EQ(form().LB.caption(), u"POLAND");
    EXPECT_EQ(form().LB.foreColour(), colours::red);
}

TEST_F(StartUpTest, ZeroMedalsShowADash) {
    startWith({{1, "ANNA"}, {2, "MARVEK I"}, {10, "0"}, {11, "0"}});
    EXPECT_EQ(form().Med1.caption(), u"-");
    EXPECT_EQ(form().Med2.caption(), u"-");
}

TEST_F(StartUpTest, SecondGameShowsItsOwnHallOfFameRows) {
    QList<QByteArray> hof(80);
    hof[0] = "FIRST GAME BEST";
    hof[40] = "SECOND GAME BEST";
    // The last line of the file is the last row of the second block: 40 + 40 - 1 = 79, shown in
    // hof(40).
    hof[79] = "SECOND GAME FIFTH SCORE";
    writeFile(QStringLiteral("hof.dat"), hof);
    startWith({{1, "ANNA"}, {2, "MARVEK II"}});
    EXPECT_EQ(form().HOFlab.caption(), u"MARVEK II");
    EXPECT_EQ(form().HOFlab.backColour(), colours::black);
    EXPECT_EQ(form().hof(1).caption(), u"SECOND GAME BEST");
    EXPECT_EQ(form().hof(40).caption(), u"SECOND GAME FIFTH SCORE");
}

TEST_F(StartUpTest, UnnamedCampaignWithAGameStillLeavesSetupOpen) {
    startWith({{2, "MARVEK I"}, {30, "ALTERNATE"}});
    expectButtons({{&form().ComGAM, true},
                   {&form().ComCAMP, true},
                   {&form().ComLBT, false},
                   {&form().ComCP, false}});
    EXPECT_FALSE(form().Namtext.isLocked());
    // The saved type and game still shape the window while the setup is open: ALTERNATE narrows
    // the heading, and the first game's label replaces the design's "B.VIC".
    EXPECT_EQ(form().Flab.left(), narrowFinalScoreHeading.left);
    EXPECT_EQ(form().Bviclab.caption(), u"D.VIC");
}

}  // namespace
}  // namespace marvek
