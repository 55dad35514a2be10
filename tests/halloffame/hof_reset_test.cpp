// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>

#include "halloffame/hof_buttons.h"
#include "halloffame/hof_file.h"
#include "hof_fixture.h"
#include "support/table_row_printer.h"

namespace marvek {
namespace {

using testing::emptyRow;
using testing::firstGameGrey;
using testing::firstGameRows;
using testing::GameRows;
using testing::secondGameRows;

// Checks which questions a reset asks, which game's rows it blanks and what it leaves in hof.dat.
// The fixture loads the file with hof_show and then rewrites it from outside, so memory and disk
// differ before each click. Answers are queued before ComRESET_Click in the order of the
// questions: first the reset itself, then the overwriting of the changed file. With both answered
// Yes, the file must follow the table in memory and nothing of the outside rows may remain.
const testing::ScriptedDialogs::Shown resetQuestion{QStringLiteral("RESET  HALL  OF  FAME ?"),
                                                    QStringLiteral("WARNING"), true};
const testing::ScriptedDialogs::Shown overwriteQuestion{
    QStringLiteral("hof.dat HAS BEEN CHANGED OUTSIDE THE PROGRAM SINCE IT WAS LAST READ OR SAVED. "
                   "OVERWRITE IT?"),
    QStringLiteral("WARNING"), true};
const GameRows emptyGame{emptyRow, emptyRow, emptyRow, emptyRow, emptyRow};
// What another program wrote into hof.dat after the hall of fame was last read.
const GameRows outsideRows{{{"Out", "99999"}, emptyRow, emptyRow, emptyRow, emptyRow}};

class ResetFixture : public testing::HallOfFameFixture {
protected:
    void SetUp() override {
        writeHallOfFame(firstGameRows, secondGameRows);
        form().gam.setCaption(QStringLiteral("MARVEK I"));
        hof_show(form());
        // Has to come after hof_show. Written earlier, these rows would be read into memory, and
        // the file would no longer count as changed since the last read.
        writeHallOfFame(outsideRows, outsideRows);
    }
};

using ResetTest = ResetFixture;

TEST_F(ResetTest, AnsweredNoChangesNothing) {
    const FormSnapshot before = form().snapshot();
    const QByteArray fileBefore = readRaw(QStringLiteral("hof.dat"));
    dialogs().answer(false);

    ComRESET_Click(form());

    // The No ends the matter at the first question: the overwrite question does not come up
    // although the file has changed.
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0], resetQuestion);
    EXPECT_TRUE(form().snapshot() == before);
    EXPECT_EQ(readRaw(QStringLiteral("hof.dat")), fileBefore);
}

struct ResetCase {
    const char* title;
    const char* label;
    Colour back;
    // True only for the label "MARVEK II"; any other text, the empty one included, blanks the
    // first game.
    bool secondGameBlanked;
};

MARVEK_PRINT_AS_TABLE_ROW(ResetCase)

const ResetCase resetCases[] = {
    {"first_game_shown", "MARVEK I", firstGameGrey, false},
    {"second_game_shown", "MARVEK II", colours::black, true},
    {"empty_label_blanks_the_first_game", "", colours::black, false},
    {"other_text_blanks_the_first_game", "NOBODY", firstGameGrey, false},
};

class ResetYesTest : public ResetFixture, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetYesTest, BlanksTheRowsOfTheGameShownAndWritesTheOtherAsHeldInMemory) {
    const ResetCase& c = GetParam();
    setHallOfFameLabel(QString::fromLatin1(c.label), c.back);
    dialogs().answer(true);
    dialogs().answer(true);  // the file was changed outside since: overwrite it all the same

    ComRESET_Click(form());

    ASSERT_EQ(dialogs().shown().size(), 2u);
    EXPECT_EQ(dialogs().shown()[0], resetQuestion);
    EXPECT_EQ(dialogs().shown()[1], overwriteQuestion);
    // With "MARVEK I" on the label, the file must hold 40 empty lines and then the rows from Dora
    // to Hal, which were read before the outside change.
    const GameRows& first = c.secondGameBlanked ? firstGameRows : emptyGame;
    const GameRows& second = c.secondGameBlanked ? emptyGame : secondGameRows;
    EXPECT_EQ(hallOfFameLines(), testing::hofLines(first, second));
    expectTableHolds(first, second);
    // The grid ends up empty whichever text the label holds, and the label keeps its text and
    // colour.
    EXPECT_TRUE(testing::gridEmpty(form()));
    EXPECT_EQ(form().HOFlab.caption(), QString::fromLatin1(c.label));
    EXPECT_EQ(form().HOFlab.backColour(), c.back);
}

INSTANTIATE_TEST_SUITE_P(ByLabel, ResetYesTest, ::testing::ValuesIn(resetCases),
                         [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace marvek
