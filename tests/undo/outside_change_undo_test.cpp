// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo put a data file back only as a save would write it: a file changed from
// outside since the program last read or wrote it is overwritten only on Yes.

#include <QDir>

#include "core/form_show.h"
#include "form/window_reactions.h"
#include "support/data_lines.h"
#include "support/table_row_printer.h"
#include "undo_fixture.h"

namespace marvek::testing {
namespace {

const ScriptedDialogs::Shown overwriteQuestion{
    QStringLiteral("sav.dat HAS BEEN CHANGED OUTSIDE THE PROGRAM SINCE IT WAS LAST READ OR SAVED. "
                   "OVERWRITE IT?"),
    QStringLiteral("WARNING"), true};

struct UndoCase {
    const char* name;
    bool redo;  // undo first, then redo after the change
    bool yes;
};

MARVEK_PRINT_AS_TABLE_ROW(UndoCase)

const UndoCase undoCases[] = {
    {"Undo_Yes", false, true},
    {"Undo_No", false, false},
    {"Redo_Yes", true, true},
    {"Redo_No", true, false},
};

class OutsideChangeUndoTest : public UndoFixture, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(OutsideChangeUndoTest, PutsTheFileBackOnlyAfterTheQuestion) {
    const UndoCase& c = GetParam();
    writeFile("sav.dat", campaignLines({{1, "ANNA"}, {4, "100"}}));
    form_show(form());
    const QByteArray beforeStep = readRaw("sav.dat");
    scoreAndSave(QStringLiteral("700"));
    const QByteArray afterStep = readRaw("sav.dat");
    if (c.redo) {
        ASSERT_TRUE(history.undo());
    }
    // Another window's battle reaches the file in the meantime.
    writeFile("sav.dat", campaignLines({{1, "ANNA"}, {4, "900"}, {5, "2"}}));
    const QByteArray outside = readRaw("sav.dat");
    dialogs().clear();
    dialogs().answer(c.yes);

    EXPECT_TRUE(c.redo ? history.redo() : history.undo());

    EXPECT_EQ(dialogs().shown(), std::vector{overwriteQuestion});
    EXPECT_EQ(form().CSco.caption(), c.redo ? u"700" : u"100");
    if (c.yes) {
        EXPECT_EQ(readRaw("sav.dat"), c.redo ? afterStep : beforeStep);
        EXPECT_TRUE(mayEnd(form()));
    } else {
        EXPECT_EQ(readRaw("sav.dat"), outside);
        dialogs().answer(true);
        EXPECT_TRUE(mayEnd(form())) << "EXIT did not ask";
        EXPECT_EQ(dialogs().shown().size(), 2u);
    }
    EXPECT_TRUE(dialogs().allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(Steps, OutsideChangeUndoTest, ::testing::ValuesIn(undoCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::testing
