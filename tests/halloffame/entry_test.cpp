// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string_view>

#include "campaign/campaign_file.h"
#include "core/form_show.h"
#include "halloffame/entry.h"
#include "halloffame/hof_file.h"
#include "hof_fixture.h"
#include "support/table_row_printer.h"

namespace marvek {
namespace {

using testing::campaignLines;
using testing::emptyRow;
using testing::firstGameGrey;
using testing::firstGameRows;
using testing::GameRows;
using testing::rowLines;
using testing::secondGameRows;

const QString hofDat = QStringLiteral("hof.dat");
const QString savDat = QStringLiteral("sav.dat");

// The two scores of 980 are there for the tie with a new 980, and the empty last row is the one
// that drops off.
const GameRows workedExampleRows{
    {{"A", "1250"}, {"B", "980"}, {"C", "980"}, {"D", "610"}, emptyRow}};

// The campaign fields cleared by the entry, in the order it clears them.
const char* const clearedFields[] = {"ret",  "Bat",  "CSco", "FSco", "BVic", "Vic", "TVic", "Dif",
                                     "Med1", "Med2", "gam",  "Camp", "Loss", "war", "FrBB", "LB"};

class EntryTest : public testing::HallOfFameFixture {
protected:
    // Reads the hall of fame as start-up does and shows the rows of `game`.
    void startWith(const GameRows& first, const GameRows& second, const QString& game) {
        writeHallOfFame(first, second);
        // Slots 19 and 33 get values of their own, so that the entry has something to clear in the
        // campaign data beyond the fields on the form.
        writeFile(savDat, campaignLines({{1, "Rommel"}, {19, "carried"}, {33, "256"}}));
        readCampaignFile(form());
        // Set before hof_show(), which chooses the table to show by the game.
        form().gam.setCaption(game);
        hof_show(form());
    }

    // A campaign that has just ended: final score in FSco, ENTER HOF the only way on.
    void endCampaign(const QString& game, const QString& score) {
        MarvekCar& f = form();
        f.Namtext.setText(QStringLiteral("Rommel"));
        f.Namtext.setLocked(true);
        f.Namtext.setTabStop(false);
        f.gam.setCaption(game);
        f.Camp.setCaption(QStringLiteral("ALTERNATE"));
        f.Dif.setCaption(QStringLiteral("150"));
        // Differs from the scores the tests pass in, so a record that took its score from CSco
        // instead of FSco would be noticed.
        f.CSco.setCaption(QStringLiteral("870"));
        f.Bat.setCaption(QStringLiteral("12"));
        f.BVic.setCaption(QStringLiteral("3"));
        f.Vic.setCaption(QStringLiteral("4"));
        f.TVic.setCaption(QStringLiteral("-"));
        f.Loss.setCaption(QStringLiteral("2"));
        f.Med1.setCaption(QStringLiteral("1"));
        f.Med2.setCaption(QStringLiteral("0"));
        f.ret.setCaption(QStringLiteral("1"));
        f.war.setCaption(QStringLiteral("VICTORY"));
        f.FrBB.setCaption(QStringLiteral("BERLIN TAKEN"));
        f.LB.setCaption(QStringLiteral("MOSCOW"));
        f.LB.setForeColour(colours::red);
        // Not the resting text "LB", so that its return to that text is a visible change.
        f.ComLBT.setCaption(QStringLiteral("23"));
        f.FSco.setCaption(score);
        f.BOut.setCaption(QString());
        // From here to the collapse panel, unusual texts, colours and sizes are given to things
        // the entry must leave alone; the comparison of whole snapshots would show a change to
        // them.
        f.Warlab.setCaption(QStringLiteral("WAR OUTCOME"));
        f.Vic.setBackColour(Colour(10, 20, 30));
        f.viclab.setBackColour(Colour(40, 50, 60));
        f.Bviclab.setCaption(QStringLiteral("BR.VIC"));
        f.tviclab.setCaption(QStringLiteral("TAC"));
        f.Flab.setLeftAndWidth(3000, 2000);
        // The collapse panel of an alternate campaign.
        f.Dun.setCaption(QStringLiteral("BV"));
        f.Tob.setCaption(QStringLiteral("-"));
        f.Kis.setCaption(QStringLiteral("VIC"));
        f.Oak.setCaption(QStringLiteral("TV"));
        f.Ecp.setCaption(QStringLiteral("12"));
        f.Rcp.setCaption(QStringLiteral("100"));
        f.Acp.setCaption(QStringLiteral("3"));
        f.Rus.setCaption(QStringLiteral("RUSSIA DEFEATED"));
        f.Eng.setCaption(QStringLiteral("ENG COLAPSE POINTS"));
        // With all of these off, the buttons the entry turns on stand out, and those it must leave
        // off can be told from them.
        for (Button* button : {&f.ComGAM, &f.ComCAMP, &f.ComDIF, &f.ComLBT, &f.ComOUT, &f.ComSBAT,
                               &f.ComECAMP, &f.ComHOF, &f.ComRESET, &f.ComDELCAR, &f.ComCP})
            button->disable();
        f.ComTRANS.enable();
    }

    // The eight lines the campaign of endCampaign() enters.
    static QList<QByteArray> recordLines(const QByteArray& score) {
        return {"Rommel", "150", "VICTORY", "12", "1", "1", "-", score};
    }
};

TEST_F(EntryTest, WorkedExampleLandsAboveTheFirstLowerScoreAndRewritesBothGames) {
    startWith(firstGameRows, workedExampleRows, QStringLiteral("MARVEK II"));
    next_show(form());  // the player looks at the other game's table before the end
    endCampaign(QStringLiteral("MARVEK II"), QStringLiteral("980"));

    ComTRANS_Click(form());

    const QList<QByteArray> file = hallOfFameLines();
    ASSERT_EQ(file.size(), 80);
    // Only the first 40 lines are compared, so the second argument of hofLines() has no effect on
    // the result.
    EXPECT_EQ(file.mid(0, 40), testing::hofLines(firstGameRows, secondGameRows).mid(0, 40));
    EXPECT_EQ(file.mid(40, 24),
              rowLines({"A", "1250"}) + rowLines({"B", "980"}) + rowLines({"C", "980"}));
    EXPECT_EQ(hallOfFameLines(65, 72), recordLines("980"));
    EXPECT_EQ(hallOfFameLines(73, 80), rowLines({"D", "610"}));
    // The grid shows the game entered into, while HOFlab still names the game looked at.
    EXPECT_EQ(testing::gridLine(form(), 4), recordLines("980"));
    EXPECT_EQ(testing::gridLine(form(), 5), rowLines({"D", "610"}));
    EXPECT_EQ(form().HOFlab.caption(), u"MARVEK I");
    EXPECT_EQ(form().HOFlab.backColour(), firstGameGrey);
    QList<QByteArray> carried;
    // The eight fields that carry a record while rows are moved must be empty again after the
    // entry.
    for (int c = 1; c <= hofColumns; ++c)
        carried.push_back(form().hofrec(c).toUtf8());
    EXPECT_EQ(carried, QList<QByteArray>(8));
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(EntryTest, ClearsTheCampaignForTheNextAndLeavesEverythingElseAsItWas) {
    startWith(firstGameRows, secondGameRows, QStringLiteral("MARVEK II"));
    endCampaign(QStringLiteral("MARVEK II"), QStringLiteral("1600"));
    // Taken after the campaign has ended and before the click. The changes expected of the entry
    // are then made to this copy one by one, so whatever is not listed below must have stayed the
    // same.
    FormSnapshot expected = form().snapshot();

    ComTRANS_Click(form());

    for (const char* name : clearedFields)
        stateIn(expected, QString::fromLatin1(name)).caption.clear();
    stateIn(expected, QStringLiteral("ComLBT")).caption = QStringLiteral("LB");
    ControlState& war = stateIn(expected, QStringLiteral("war"));
    // Of the cleared fields, war alone is also expected to get its colours back.
    war.back = colours::white;
    war.fore = colours::black;
    ControlState& name = stateIn(expected, QStringLiteral("Namtext"));
    name.caption.clear();
    name.locked = false;
    // Exactly one request for the focus, so that the player can type the next name at once.
    name.focusRequests += 1;
    for (const char* button : {"ComDIF", "ComOUT", "ComTRANS"})
        stateIn(expected, QString::fromLatin1(button)).enabled = false;
    for (const char* button : {"ComGAM", "ComECAMP", "ComRESET", "ComHOF"})
        stateIn(expected, QString::fromLatin1(button)).enabled = true;
    // Ed, displaced, passes below Flo of the same score.
    const GameRows after{
        {{"Dora", "2000"}, {"N", "1600"}, {"Flo", "1500"}, {"Ed", "1500"}, {"Gus", "700"}}};
    // Row 2 is the new record, so the "N" entry of the table above only holds its place and is not
    // read. The labels are numbered row by row: row 2, column 1 is hof(9).
    for (int k = 1; k <= 5; ++k) {
        const QList<QByteArray> row =
            k == 2 ? recordLines("1600") : rowLines(after[static_cast<size_t>(k - 1)]);
        for (int c = 1; c <= hofColumns; ++c)
            stateIn(expected, form().hof((k - 1) * 8 + c).name()).caption =
                QString::fromUtf8(row[c - 1]);
    }
    expectSameControls(form().snapshot(), expected);

    EXPECT_EQ(readLines(savDat), campaignLines({}));
    // A blank campaign is not empty throughout: slots 1 to 30 are empty and those after them hold
    // "0", so the 256 in slot 33 has to become "0".
    for (int k = 1; k <= savdatSize; ++k)
        EXPECT_EQ(form().savdat(k), k <= 30 ? QString() : QStringLiteral("0")) << "slot " << k;
    EXPECT_TRUE(dialogs().shown().empty());
}

// title becomes part of the test's name, where an empty text or one with spaces, as in game, would
// not do.
struct GameCase {
    const char* title;
    const char* game;
};

MARVEK_PRINT_AS_TABLE_ROW(GameCase)

class EntryGameTest : public EntryTest, public ::testing::WithParamInterface<GameCase> {};

// Only the exact text "MARVEK II" selects the second game; an empty caption and "MARVEK 2" fall to
// the first. The score of 1000 lies between Ann's 1200 and Bob's 900 and so takes row 2.
TEST_P(EntryGameTest, AnyGameButTheSecondEntersTheFirstGamesRows) {
    const QString game = QString::fromLatin1(GetParam().game);
    startWith(firstGameRows, secondGameRows, game);
    endCampaign(game, QStringLiteral("1000"));

    ComTRANS_Click(form());

    const QList<QByteArray> file = hallOfFameLines();
    ASSERT_EQ(file.size(), 80);
    // Four filled rows and an empty one make up the 40 lines of the first game.
    EXPECT_EQ(file.mid(0, 40), rowLines({"Ann", "1200"}) + recordLines("1000") +
                                   rowLines({"Bob", "900"}) + rowLines({"Cy", "40"}) +
                                   QList<QByteArray>(8));
    EXPECT_EQ(file.mid(40), testing::hofLines(secondGameRows, secondGameRows).mid(40));
    EXPECT_EQ(testing::gridLine(form(), 2), recordLines("1000"));
}

const GameCase gameCases[] = {
    {"first_game", "MARVEK I"}, {"no_game", ""}, {"other_text", "MARVEK 2"}};

INSTANTIATE_TEST_SUITE_P(ByGame, EntryGameTest, ::testing::ValuesIn(gameCases),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(EntryTest, ResetsTheCampaignFieldsInItsOwnOrder) {
    startWith(firstGameRows, secondGameRows, QStringLiteral("MARVEK II"));
    endCampaign(QStringLiteral("MARVEK II"), QStringLiteral("1600"));
    // The name is cleared first and ComLBT is reset last, with the other fields between them.
    // endCampaign() gives each of these a text, so each has a change to be seen.
    QStringList order{"Namtext"};
    for (const char* name : clearedFields)
        order.push_back(QString::fromLatin1(name));
    order.push_back("ComLBT");

    EXPECT_EQ(textChangeOrder([this] { ComTRANS_Click(form()); }, order), order);
}

TEST_F(EntryTest, ARecordTakingNoRowStillRewritesTheFileFromMemoryAndClearsTheCampaign) {
    startWith(firstGameRows, secondGameRows, QStringLiteral("MARVEK I"));
    // Changed from outside since it was read: LF endings, other rows, two lines too many.
    const QList<QByteArray> outside =
        testing::hofLines(secondGameRows, firstGameRows) + QList<QByteArray>{"x", "y"};
    // Written behind the program's back after startWith() has read the file, so the rows in memory
    // and those on disk now differ.
    writeRaw(hofDat, outside.join('\n') + '\n');
    // An empty score earns no row, yet the file must still be written and the campaign cleared.
    endCampaign(QStringLiteral("MARVEK I"), QString());
    dialogs().clear();
    // Given before the click, because the question is asked while ComTRANS_Click() runs.
    dialogs().answer(true);  // overwrite the file changed outside

    ComTRANS_Click(form());

    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_TRUE(dialogs().shown()[0].question);
    EXPECT_TRUE(dialogs().shown()[0].prompt.startsWith("hof.dat HAS BEEN CHANGED OUTSIDE"));
    // The rows held in memory win over those written from outside, and the two extra lines are
    // gone.
    EXPECT_EQ(hallOfFameLines(), testing::hofLines(firstGameRows, secondGameRows));
    EXPECT_TRUE(readRaw(hofDat).endsWith("\r\n"));
    EXPECT_EQ(readLines(savDat), campaignLines({}));
    EXPECT_EQ(form().gam.caption(), QString());
    EXPECT_EQ(form().ComLBT.caption(), u"LB");
    EXPECT_FALSE(form().ComTRANS.isEnabled());
}

TEST_F(EntryTest, RowsMovedDownKeepTheBytesTheyWereReadAs) {
    // The names hold what a trip through decoding or parsing could alter: a byte that is not valid
    // UTF-8, a comma, quotes, outer spaces and a letter of two bytes.
    QList<QByteArray> second(40);
    const QList<QByteArray> names{"M\xfcller", "Smith, John", "\"Fox\"", "  padded  ",
                                  "Zo\xc3\xab"};
    // Fills the name, the third line and the score of each row, with scores 500, 400, 300, 200 and
    // 100; the other lines stay empty.
    for (int k = 0; k < 5; ++k) {
        second[k * 8] = names[k];
        second[k * 8 + 2] = "SURRENDER";
        second[k * 8 + 7] = QByteArray::number(500 - k * 100);
    }
    // Written without startWith(), so that the file holds exactly these bytes. The 40 empty lines
    // in front are the first game's.
    writeFile(hofDat, QList<QByteArray>(40) + second);
    form().gam.setCaption(QStringLiteral("MARVEK II"));
    hof_show(form());
    endCampaign(QStringLiteral("MARVEK II"), QStringLiteral("600"));

    ComTRANS_Click(form());

    EXPECT_EQ(hallOfFameLines(41, 48), recordLines("600"));
    // 600 beats the best score of 500 and takes row 1. The four rows after it must be the old rows
    // 1 to 4, byte for byte, and the old fifth row falls off.
    EXPECT_EQ(hallOfFameLines(49, 80), second.mid(0, 32));
}

TEST_F(EntryTest, ARestartAfterTheEntryShowsAnEmptyCampaignAndTheFirstGamesRows) {
    startWith(firstGameRows, secondGameRows, QStringLiteral("MARVEK II"));
    endCampaign(QStringLiteral("MARVEK II"), QStringLiteral("800"));
    ComTRANS_Click(form());

    // The new form knows only what the files hold, so the checks below are about what was written
    // and not about what was left in memory.
    recreateForm();
    form_show(form());

    EXPECT_EQ(form().Namtext.text(), QString());
    for (const char* name : clearedFields) {
        // string_view compares the characters, where != on two char pointers would compare
        // addresses.
        if (std::string_view(name) != "FrBB") {
            EXPECT_EQ(form().control(QString::fromLatin1(name))->state().caption, QString())
                << name;
        }
    }
    for (const char* mark : {"Dun", "Tob", "Kis", "Oak", "Ecp", "Rcp", "Acp"})
        EXPECT_EQ(form().control(QString::fromLatin1(mark))->state().caption, QString()) << mark;
    EXPECT_EQ(form().ComLBT.caption(), u"LB");
    for (int k = 1; k <= savdatSize; ++k)
        EXPECT_EQ(form().savdat(k), k <= 30 ? QString() : QStringLiteral("0")) << "slot " << k;
    // The entry went to the second game, but with the game caption cleared the start-up shows the
    // first one.
    EXPECT_EQ(form().HOFlab.caption(), u"MARVEK I");
    expectGridShows(firstGameRows);
}

TEST_F(EntryTest, AHallOfFameThatCannotBeWrittenKeepsTheCampaignToBeEnteredAgain) {
    startWith(firstGameRows, secondGameRows, QStringLiteral("MARVEK II"));
    endCampaign(QStringLiteral("MARVEK II"), QStringLiteral("1600"));
    ASSERT_TRUE(QFile::remove(path(hofDat)));
    // A directory in place of the file makes writing it fail.
    ASSERT_TRUE(QDir().mkpath(path(hofDat)));
    const QByteArray campaignBefore = readRaw(savDat);
    const FormSnapshot before = form().snapshot();

    ComTRANS_Click(form());

    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_TRUE(dialogs().shown()[0].prompt.contains(hofDat));
    EXPECT_EQ(dialogs().shown()[0].title, u"WARNING");
    // Nothing may be cleared before the hall of fame is written: the form is unchanged, ComTRANS
    // stays enabled and sav.dat keeps its bytes, so the same click can be tried again.
    EXPECT_TRUE(form().snapshot() == before);
    EXPECT_TRUE(form().ComTRANS.isEnabled());
    EXPECT_EQ(readRaw(savDat), campaignBefore);
    EXPECT_TRUE(QFileInfo(path(hofDat)).isDir());
}

TEST_F(EntryTest, ACampaignFileThatCannotBeBlankedIsWarnedAboutAndTheEntryStands) {
    startWith(firstGameRows, secondGameRows, QStringLiteral("MARVEK II"));
    endCampaign(QStringLiteral("MARVEK II"), QStringLiteral("1600"));
    ASSERT_TRUE(QFile::remove(path(savDat)));
    // Here hof.dat can be written and only the later blanking of sav.dat fails.
    ASSERT_TRUE(QDir().mkpath(path(savDat)));

    ComTRANS_Click(form());

    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_TRUE(dialogs().shown()[0].prompt.contains(savDat));
    EXPECT_EQ(hallOfFameLines(49, 56), recordLines("1600"));
    EXPECT_EQ(form().gam.caption(), QString());
    // The record already stands in the file, so the button goes off and the campaign cannot be
    // entered twice.
    EXPECT_FALSE(form().ComTRANS.isEnabled());
    EXPECT_TRUE(form().ComGAM.isEnabled());
}

}  // namespace
}  // namespace marvek
