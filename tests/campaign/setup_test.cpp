// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "campaign/campaign_file.h"
#include "campaign/game_labels.h"
#include "campaign/setup.h"
#include "campaign_test_support.h"
#include "core/form_show.h"
#include "support/form_fixture.h"

namespace marvek {
namespace {

using testing::campaignLines;

const QString I = QStringLiteral("MARVEK I");
const QString II = QStringLiteral("MARVEK II");
const Colour darkGrey{100, 100, 100};

class SetupTest : public testing::FormFixture {
protected:
    // A hall of fame whose first rows name their game, so that the rows shown tell which.
    void writeHallOfFame() {
        // Half of the 80 lines belongs to each game: the first game's rows start at index 0, the
        // second's at 40. hof(1) shows the first row of the chosen half, so its text tells which
        // half was read.
        QList<QByteArray> lines(80);
        lines[0] = "FIRST GAME BEST";
        lines[40] = "SECOND GAME BEST";
        writeFile(QStringLiteral("hof.dat"), lines);
    }
};

TEST_F(SetupTest, GameButtonWithoutANameOnlyWarns) {
    // ComCAMP is switched off first, so a click that went on in spite of the empty name would
    // enable it and show up in the snapshot; gam at II would likewise move on to I.
    form().ComCAMP.disable();
    form().gam.setCaption(II);
    const FormSnapshot before = form().snapshot();

    ComGAM_Click(form());

    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].prompt, u"PUT YOUR NAME FIRST");
    EXPECT_EQ(dialogs().shown()[0].title, u"WARNING");
    EXPECT_FALSE(dialogs().shown()[0].question);
    EXPECT_EQ(form().snapshot(), before);
}

TEST_F(SetupTest, GameButtonCyclesTheGamesWithTheirLabelsPhaseAndHallOfFame) {
    writeHallOfFame();
    form().Namtext.setText(QStringLiteral("ANNA"));
    const struct {
        const QString& game;
        const char* war;
        const GameLabels& labels;
        Colour hofBack;
        const char* hofFirstName;
        bool collapseButton;  // ComCP after the click; it was enabled before each click
    } clicks[] = {
        {I, "EARLY EUROPE", firstGameLabels, darkGrey, "FIRST GAME BEST", false},
        {II, "BLITZKRIEG", secondGameLabels, colours::black, "SECOND GAME BEST", true},
        {I, "EARLY EUROPE", firstGameLabels, darkGrey, "FIRST GAME BEST", true},
    };
    for (const auto& c : clicks) {
        // A new difficulty before each click shows that changing the game clears it each time, and
        // not just on the first choice.
        form().Dif.setCaption(QStringLiteral("HARD"));
        // ComCP ends disabled in the first row only: choosing a game for the first time disables
        // it, while switching between the two games leaves it alone. Enabling it before each click
        // is what makes the difference visible.
        form().ComCP.enable();
        form().ComCAMP.disable();

        ComGAM_Click(form());

        EXPECT_EQ(form().gam.caption(), c.game);
        EXPECT_EQ(form().Dif.caption(), u"");
        EXPECT_EQ(form().war.caption(), QString::fromLatin1(c.war));
        EXPECT_EQ(form().Bviclab.caption(), QString::fromLatin1(c.labels.best));
        EXPECT_EQ(form().tviclab.caption(), QString::fromLatin1(c.labels.third));
        EXPECT_EQ(form().Vic.backColour(), c.labels.vicBack);
        EXPECT_EQ(form().viclab.backColour(), c.labels.viclabBack);
        EXPECT_EQ(form().HOFlab.caption(), c.game);
        EXPECT_EQ(form().HOFlab.backColour(), c.hofBack);
        EXPECT_EQ(form().hof(1).caption(), QString::fromLatin1(c.hofFirstName));
        EXPECT_EQ(form().ComCP.isEnabled(), c.collapseButton) << c.game.toStdString();
        EXPECT_TRUE(form().ComCAMP.isEnabled());
    }
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(SetupTest, GameButtonLeavesAnUnknownGameButStillShowsRowsAndEnablesTheType) {
    writeHallOfFame();
    form().Namtext.setText(QStringLiteral("ANNA"));
    // MARVEK III is no step of the cycle, so game, difficulty and phase are left alone. The rest
    // of the click still happens: the rows come from the first game's half, and ComCAMP is
    // enabled.
    form().gam.setCaption(QStringLiteral("MARVEK III"));
    form().Dif.setCaption(QStringLiteral("HARD"));
    form().war.setCaption(QStringLiteral("DISMISSED"));
    form().ComCAMP.disable();

    ComGAM_Click(form());

    EXPECT_EQ(form().gam.caption(), u"MARVEK III");
    EXPECT_EQ(form().Dif.caption(), u"HARD");
    EXPECT_EQ(form().war.caption(), u"DISMISSED");
    EXPECT_EQ(form().Bviclab.caption(), u"B.VIC");
    EXPECT_EQ(form().hof(1).caption(), u"FIRST GAME BEST");
    EXPECT_TRUE(form().ComCAMP.isEnabled());
}

TEST_F(SetupTest, TypeButtonCyclesAndMovesTheFinalScoreHeading) {
    // Reaching STANDARD disables ComCP and uses the wide place for the heading, reaching ALTERNATE
    // enables it and uses the narrow place, and an unknown type changes neither. From the empty
    // caption the button goes to STANDARD and disables ComCP but leaves the heading where it lies,
    // which is why one row starts from each place.
    const struct {
        const char* before;
        const char* after;
        HeadingPosition heading;  // before the click the heading lies at the other place
        HeadingPosition placedBefore;
        bool collapseButton;
        bool collapseBefore;
    } cases[] = {
        // From "" the heading is not moved, wherever it lies.
        {"", "STANDARD", narrowFinalScoreHeading, narrowFinalScoreHeading, false, true},
        {"", "STANDARD", wideFinalScoreHeading, wideFinalScoreHeading, false, true},
        {"STANDARD", "ALTERNATE", narrowFinalScoreHeading, wideFinalScoreHeading, true, false},
        {"ALTERNATE", "STANDARD", wideFinalScoreHeading, narrowFinalScoreHeading, false, true},
        {"OTHER", "OTHER", narrowFinalScoreHeading, narrowFinalScoreHeading, true, true},
        {"OTHER", "OTHER", wideFinalScoreHeading, wideFinalScoreHeading, false, false},
    };
    for (const auto& c : cases) {
        form().Camp.setCaption(QString::fromLatin1(c.before));
        placeFinalScoreHeading(form(), c.placedBefore);
        form().ComCP.setEnabled(c.collapseBefore);
        form().ComDIF.disable();

        ComCAMP_Click(form());

        EXPECT_EQ(form().Camp.caption(), QString::fromLatin1(c.after)) << c.before;
        EXPECT_EQ(form().Flab.left(), c.heading.left) << c.before;
        EXPECT_EQ(form().Flab.width(), c.heading.width) << c.before;
        EXPECT_EQ(form().ComCP.isEnabled(), c.collapseButton) << c.before;
        EXPECT_TRUE(form().ComDIF.isEnabled());
    }
}

TEST_F(SetupTest, DifficultyButtonStepsWordsInTheFirstGameAndNumbersOtherwise) {
    // In the first game an empty caption starts at EASY, and the three words, matched exactly,
    // follow each other in a circle. Other captions count as numbers, with unreadable text as 0,
    // and grow by 25, so "easy" gives 25 and "12.5" gives 37.5. The wrap comes after adding: 300 +
    // 25 is exactly 325 and becomes 0, while 350 + 25 = 375 passes.
    const struct {
        const QString& game;
        const char* before;
        const char* after;
    } cases[] = {
        {I, "", "EASY"},           {I, "EASY", "NORMAL"}, {I, "NORMAL", "HARD"},
        {I, "HARD", "EASY"},       {I, "50", "75"},  // a number keeps the numeric cycle
        {I, "easy", "25"},         {II, "", "25"},        {II, "275", "300"},
        {II, "300", "0"},          {II, "0", "25"},       {II, "EASY", "25"},
        {II, "350", "375"},  // only exactly 325 wraps
        {II, "12.5", "37.5"},      {II, "-25", "0"},      {QString(), "", "25"},
        {QString(), "HARD", "25"},
    };
    for (const auto& c : cases) {
        form().gam.setCaption(c.game);
        form().Dif.setCaption(QString::fromLatin1(c.before));
        form().ComLBT.disable();

        ComDIF_Click(form());

        EXPECT_EQ(form().Dif.caption(), QString::fromLatin1(c.after))
            << c.game.toStdString() << " " << c.before;
        EXPECT_TRUE(form().ComLBT.isEnabled());
    }
}

TEST_F(SetupTest, SecondGameDifficultyRunsTheWholePrestigeCycle) {
    form().gam.setCaption(II);
    form().Dif.setCaption(QString());
    QStringList seen;
    // Fourteen clicks are one more than the cycle is long: twelve go from 25 to 300, the
    // thirteenth gives 0 and the last shows that counting starts again.
    for (int click = 0; click < 14; ++click) {
        ComDIF_Click(form());
        seen << form().Dif.caption();
    }
    EXPECT_EQ(seen.join(u','), u"25,50,75,100,125,150,175,200,225,250,275,300,0,25");
}

// A campaign in full swing, in the window and in sav.dat.
class DeletionTest : public SetupTest {
protected:
    // The order matters: the file is read into savdat and shown first, and the fields are
    // overwritten afterwards, so that fillFields does not undo the values set here. Window and
    // savdat therefore disagree in many fields, as they may when a campaign has not been saved.
    DeletionTest() {
        // Slot 48 is 30 + 18, the mark of scenario 18 named in slot 29. Slot 19 holds a text that
        // a save carries along, which deletion must nevertheless remove.
        writeFile(QStringLiteral("sav.dat"), campaignLines({{1, "ANNA"},
                                                            {2, "MARVEK II"},
                                                            {13, "ON  DEFENCE"},
                                                            {19, "KEEP"},
                                                            {29, "18"},
                                                            {30, "ALTERNATE"},
                                                            {48, "256"}}));
        readCampaignFile(form());
        fillFields(form());
        // With 7 in each of these, a label that deletion forgets keeps its 7 and is noticed. gam,
        // war and Namtext are not listed because they already have text from the file.
        for (Label* field :
             {&form().BOut, &form().ret,  &form().Bat,  &form().CSco, &form().FSco, &form().Dif,
              &form().Med1, &form().Med2, &form().Camp, &form().BVic, &form().Vic,  &form().TVic,
              &form().Loss, &form().FrBB, &form().Dun,  &form().Tob,  &form().Mal,  &form().Win,
              &form().Kis,  &form().Nov,  &form().Vol,  &form().Kli,  &form().Sav,  &form().Oak,
              &form().Ecp,  &form().Rcp,  &form().Acp})
            field->setCaption(QStringLiteral("7"));
        form().Eng.setCaption(QStringLiteral("ENGLAND"));
        form().Rus.setCaption(QStringLiteral("RUSSIA"));
        form().Us.setCaption(QStringLiteral("USA"));
        form().LB.setCaption(QStringLiteral("WINTER STORM"));
        form().Vic.setBackColour(colours::black);
        form().viclab.setBackColour(colours::black);
        form().war.setForeColour(colours::red);
        form().Bviclab.setCaption(QStringLiteral("D.VIC"));
        placeFinalScoreHeading(form(), narrowFinalScoreHeading);
        form().HOFlab.setCaption(II);
        form().Warlab.setCaption(QStringLiteral("WAR OUTCOME"));
        form().Namtext.setLocked(true);
        form().Namtext.setTabStop(false);
        // Deletion turns the first four of these on again but not ComCAMP and ComDIF, and it
        // leaves ComLBT and ComSBAT, enabled just below, as they are.
        for (Button* button : {&form().ComGAM, &form().ComECAMP, &form().ComRESET, &form().ComHOF,
                               &form().ComCAMP, &form().ComDIF})
            button->disable();
        form().ComLBT.enable();
        form().ComSBAT.enable();
    }
};

TEST_F(DeletionTest, AnsweredNoChangesNothing) {
    const QByteArray file = readRaw(QStringLiteral("sav.dat"));
    const FormSnapshot before = form().snapshot();
    dialogs().answer(false);

    ComDELCAR_Click(form());

    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0],
              (testing::ScriptedDialogs::Shown{QStringLiteral("OLD CAREER WIL BE DELETED"),
                                               QStringLiteral("WARNING"), true}));
    EXPECT_EQ(form().snapshot(), before);
    EXPECT_EQ(readRaw(QStringLiteral("sav.dat")), file);
}

TEST_F(DeletionTest, AnsweredYesBlanksTheFileAndClearsTheCampaign) {
    // Focus requests are counted, and setting up the window may have made some already, so the
    // test looks for exactly one more.
    const int focusBefore = form().Namtext.state().focusRequests;
    dialogs().answer(true);

    ComDELCAR_Click(form());

    EXPECT_EQ(readRaw(QStringLiteral("sav.dat")),
              QByteArray("\r\n").repeated(30) + QByteArray("0\r\n").repeated(70));
    // Memory has to be blanked together with the file: KEEP left in slot 19 of savdat could go
    // back to disk with the next save.
    TextArray blank(100);
    blank.load({}, &blankCampaignSlot);
    EXPECT_EQ(form().savdat, blank);

    EXPECT_EQ(form().Namtext.text(), u"");
    for (Label* field :
         {&form().BOut, &form().ret,  &form().Bat, &form().CSco, &form().FSco, &form().Dif,
          &form().Med1, &form().Med2, &form().gam, &form().Camp, &form().BVic, &form().Vic,
          &form().TVic, &form().Loss, &form().war, &form().FrBB, &form().Dun,  &form().Tob,
          &form().Mal,  &form().Win,  &form().Kis, &form().Nov,  &form().Vol,  &form().Kli,
          &form().Sav,  &form().Oak,  &form().Ecp, &form().Rcp,  &form().Acp,  &form().LB})
        EXPECT_EQ(field->caption(), u"") << field->name().toStdString();
    EXPECT_EQ(form().ComLBT.caption(), u"LB");
    EXPECT_EQ(form().Vic.backColour(), colours::white);
    EXPECT_EQ(form().viclab.backColour(), colours::retreatGreen);
    EXPECT_EQ(form().war.foreColour(), colours::black);
    EXPECT_EQ(form().war.backColour(), colours::white);
    EXPECT_EQ(form().Eng.caption(), u"ENG COLAPSE POINTS");
    EXPECT_EQ(form().Rus.caption(), u"RUS COLAPSE POINTS");
    EXPECT_EQ(form().Us.caption(), u"USA COLAPSE POINTS");

    EXPECT_EQ(form().Namtext.state().focusRequests, focusBefore + 1);
    EXPECT_FALSE(form().Namtext.isLocked());
    for (Button* button : {&form().ComGAM, &form().ComECAMP, &form().ComRESET, &form().ComHOF})
        EXPECT_TRUE(button->isEnabled()) << button->name().toStdString();
    EXPECT_FALSE(form().ComOUT.isEnabled());
    EXPECT_FALSE(form().ComTRANS.isEnabled());

    // What deletion does not touch.
    EXPECT_EQ(form().Bviclab.caption(), u"D.VIC");
    EXPECT_EQ(form().Flab.left(), narrowFinalScoreHeading.left);
    EXPECT_EQ(form().HOFlab.caption(), II);
    EXPECT_EQ(form().Warlab.caption(), u"WAR OUTCOME");
    EXPECT_FALSE(form().ComCAMP.isEnabled());
    EXPECT_FALSE(form().ComDIF.isEnabled());
    EXPECT_TRUE(form().ComLBT.isEnabled());
    EXPECT_TRUE(form().ComSBAT.isEnabled());
    EXPECT_FALSE(form().Namtext.isTabStop());
    // Just the question; a second dialog would mean that the blank file could not be written.
    EXPECT_EQ(dialogs().shown().size(), 1u);
}

TEST_F(DeletionTest, ResetsTheCampaignFieldsInItsOwnOrder) {
    // The list follows the order in which deletion sets the texts, with Namtext first and ComLBT
    // last. The set-up gives each of these fields a text other than its final one, so each of them
    // changes and has a place in the order.
    const QStringList order{"Namtext", "BOut", "ret",  "Bat",  "CSco", "FSco", "Dif",
                            "Med1",    "Med2", "gam",  "Camp", "BVic", "Vic",  "TVic",
                            "Loss",    "war",  "FrBB", "Dun",  "Tob",  "Mal",  "Win",
                            "Kis",     "Nov",  "Vol",  "Kli",  "Sav",  "Oak",  "Ecp",
                            "Rcp",     "Acp",  "Eng",  "Rus",  "Us",   "LB",   "ComLBT"};
    dialogs().answer(true);

    EXPECT_EQ(textChangeOrder([this] { ComDELCAR_Click(form()); }, order), order);
}

TEST_F(DeletionTest, AfterDeletionARestartShowsAnEmptyCampaign) {
    dialogs().answer(true);
    ComDELCAR_Click(form());
    // The new window has nothing but the blanked file to start from. form_show leaves ComLBT
    // disabled here, although the deletion itself left it enabled in the old window.
    recreateForm();

    form_show(form());

    EXPECT_EQ(form().Namtext.text(), u"");
    EXPECT_EQ(form().gam.caption(), u"");
    EXPECT_EQ(form().war.caption(), u"");
    EXPECT_EQ(form().ComLBT.caption(), u"LB");
    EXPECT_TRUE(form().ComGAM.isEnabled());
    EXPECT_FALSE(form().ComLBT.isEnabled());
}

TEST_F(DeletionTest, WhenTheBlankFileCannotBeWrittenTheCampaignStays) {
    // Removed only now, since the set-up needed the real file. The folder that takes its name,
    // with a subfolder inside, makes the blanking fail.
    QFile::remove(path(QStringLiteral("sav.dat")));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("sav.dat/inside"))));
    const FormSnapshot before = form().snapshot();
    dialogs().answer(true);

    ComDELCAR_Click(form());

    // First the question, then the warning. The unchanged snapshot shows what a failed write must
    // mean for deletion: the fields may be cleared only once the blank file is on disk, so a
    // failure loses nothing.
    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().shown()[1].title, u"WARNING");
    EXPECT_TRUE(dialogs().shown()[1].prompt.contains(u"sav.dat"));
    EXPECT_EQ(form().snapshot(), before);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("sav.dat/inside"))).isDir());
}

}  // namespace
}  // namespace marvek
