// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "halloffame/hof_buttons.h"
#include "halloffame/hof_file.h"
#include "hof_fixture.h"
#include "support/table_row_printer.h"

namespace marvek {
namespace {

using testing::firstGameGrey;
using testing::firstGameRows;
using testing::GameRows;
using testing::secondGameRows;

// Checks that showing the hall of fame fills the grid from hof.dat, with the game chosen by gam
// for hof_show and by HOFlab for ComHOF_Click. Each parameterised case sets the label and gam,
// makes one call and hands the form to expectShown, which looks at the label, its colour, the grid
// and the dialogs. The campaign tests chain hof_show with clicks instead, so the label left by one
// call decides what the next one shows.
struct ShowCase {
    const char* title;
    const char* before;  // the text in gam for hof_show, in HOFlab for next_show
    const char* labelBefore;
    Colour backBefore;
    const char* labelAfter;
    Colour backAfter;
    // False means the first game's rows are expected, also where the label names neither game.
    bool secondGameShown;
};

MARVEK_PRINT_AS_TABLE_ROW(ShowCase)

std::string caseName(const char* title) {
    // gtest takes only letters, digits and underscores in a parameterised test name, so "no game"
    // becomes "no_game". Titles must still differ after this replacement, since gtest rejects
    // duplicate names.
    std::string name;
    for (const char* p = title; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

class ShowTest : public testing::HallOfFameFixture, public ::testing::WithParamInterface<ShowCase> {
protected:
    // The form starts with an empty table in memory: the rows shown can only come from the file.
    void SetUp() override { writeHallOfFame(firstGameRows, secondGameRows); }

    void expectShown(const ShowCase& c) {
        EXPECT_EQ(form().HOFlab.caption(), QString::fromLatin1(c.labelAfter));
        EXPECT_EQ(form().HOFlab.backColour(), c.backAfter);
        expectGridShows(c.secondGameShown ? secondGameRows : firstGameRows);
        EXPECT_TRUE(dialogs().shown().empty());
    }
};

using HofShowTest = ShowTest;

// In the first three cases the label has to change, so a hof_show that left it alone would fail.
// In the last, gam holds "MARVEK III": the label keeps "MARVEK II" while the grid gets the first
// game's rows.
const ShowCase hofShowCases[] = {
    {"no game", "", "", colours::black, "MARVEK I", firstGameGrey, false},
    {"first game", "MARVEK I", "MARVEK II", colours::black, "MARVEK I", firstGameGrey, false},
    {"second game", "MARVEK II", "MARVEK I", firstGameGrey, "MARVEK II", colours::black, true},
    {"other text keeps the label", "MARVEK III", "MARVEK II", colours::black, "MARVEK II",
     colours::black, false},
};

TEST_P(HofShowTest, ShowsTheRowsOfTheGameInGamReadFromTheFile) {
    const ShowCase& c = GetParam();
    setHallOfFameLabel(QString::fromLatin1(c.labelBefore), c.backBefore);
    form().gam.setCaption(QString::fromLatin1(c.before));
    hof_show(form());
    expectShown(c);
}

INSTANTIATE_TEST_SUITE_P(ByGame, HofShowTest, ::testing::ValuesIn(hofShowCases),
                         [](const auto& info) { return caseName(info.param.title); });

using NextShowTest = ShowTest;

// Text that is neither game keeps both its caption and its colour. One such case starts black and
// the other grey, so a click that forced either colour on unknown text would fail one of them.
const ShowCase nextShowCases[] = {
    {"from the first game", "MARVEK I", "MARVEK I", firstGameGrey, "MARVEK II", colours::black,
     true},
    {"from the second game", "MARVEK II", "MARVEK II", colours::black, "MARVEK I", firstGameGrey,
     false},
    {"empty label stays empty", "", "", colours::black, "", colours::black, false},
    {"other text stays", "NOBODY", "NOBODY", firstGameGrey, "NOBODY", firstGameGrey, false},
};

// gam stays at "MARVEK II" throughout, so a click that followed gam would show the second game and
// fail the three cases that expect the first.
TEST_P(NextShowTest, SwitchesToTheOtherGameByHOFlab) {
    const ShowCase& c = GetParam();
    setHallOfFameLabel(QString::fromLatin1(c.labelBefore), c.backBefore);
    form().gam.setCaption(QStringLiteral("MARVEK II"));  // next_show does not look at gam
    ComHOF_Click(form());
    expectShown(c);
}

INSTANTIATE_TEST_SUITE_P(ByLabel, NextShowTest, ::testing::ValuesIn(nextShowCases),
                         [](const auto& info) { return caseName(info.param.title); });

using NextCampaignTest = testing::HallOfFameFixture;

TEST_F(NextCampaignTest, TwoClicksReturnAndEachShowsTheFileAsItIsNow) {
    writeHallOfFame(firstGameRows, secondGameRows);
    form().gam.setCaption(QStringLiteral("MARVEK I"));
    // Puts "MARVEK I" on the label, which is what the first click switches away from.
    hof_show(form());

    ComHOF_Click(form());
    EXPECT_EQ(form().HOFlab.caption(), u"MARVEK II");
    expectGridShows(secondGameRows);

    // The file is rewritten between the two clicks. A second click that showed the table kept in
    // memory would bring back Ann with 1200 on the first line instead of Ivo with 5000.
    const GameRows changedFirst{
        {{"Ivo", "5000"}, {"Ann", "1200"}, {"Bob", "900"}, {"Cy", "40"}, testing::emptyRow}};
    writeHallOfFame(changedFirst, secondGameRows);
    ComHOF_Click(form());
    EXPECT_EQ(form().HOFlab.caption(), u"MARVEK I");
    EXPECT_EQ(form().HOFlab.backColour(), firstGameGrey);
    expectGridShows(changedFirst);
    // The table itself must have been read again, not only the grid captions.
    EXPECT_EQ(testing::rowOf(form().hoftab, 1), testing::rowLines({"Ivo", "5000"}));
}

TEST_F(NextCampaignTest, ChangesNothingButTheLabelTheGridAndTheTableRead) {
    writeHallOfFame(firstGameRows, secondGameRows);
    form().Namtext.setText(QStringLiteral("Rommel"));
    form().gam.setCaption(QStringLiteral("MARVEK I"));
    form().CSco.setCaption(QStringLiteral("340"));
    form().ComTRANS.disable();
    hof_show(form());
    // Taken after hof_show, so the differences found later come from the click alone.
    FormSnapshot expected = form().snapshot();
    const QByteArray fileBefore = readRaw(QStringLiteral("hof.dat"));

    ComHOF_Click(form());

    stateIn(expected, QStringLiteral("HOFlab")).caption = QStringLiteral("MARVEK II");
    stateIn(expected, QStringLiteral("HOFlab")).back = colours::black;
    // The second game lies in table rows 6 to 10, eight columns each: i = 1 is row 6 column 1, i =
    // 9 is row 7 column 1 and i = 40 is row 10 column 8.
    for (int i = 1; i <= 40; ++i) {
        stateIn(expected, form().hof(i).name()).caption =
            form().hoftab.cell(5 + (i - 1) / 8 + 1, (i - 1) % 8 + 1);
    }
    expectSameControls(form().snapshot(), expected);
    // expectSameControls looks at the controls only, so savdat needs its own comparison.
    EXPECT_TRUE(form().savdat == expected.savdat);
    EXPECT_EQ(readRaw(QStringLiteral("hof.dat")), fileBefore);
}

}  // namespace
}  // namespace marvek
