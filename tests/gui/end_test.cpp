// SPDX-License-Identifier: GPL-3.0-or-later
// EXIT and Esc end the program at once after good saves; after a save that failed they ask
// first, and a No keeps the window and its unsaved battle.

#include <QDir>
#include <QFile>
#include <QTest>

#include "support/data_lines.h"
#include "support/table_row_printer.h"
#include "view_fixture.h"

namespace marvek::testing {
namespace {

const ScriptedDialogs::Shown endQuestion{QStringLiteral("THE CAMPAIGN IS NOT SAVED. END ANYWAY?"),
                                         QStringLiteral("WARNING"), true};

enum class Before { GoodSave, FailedSave, FailedThenGoodSave };

struct EndCase {
    const char* name;
    bool byEsc;  // else by a click on EXIT
    Before before;
    bool yes;  // the answer, when asked
};

MARVEK_PRINT_AS_TABLE_ROW(EndCase)

const EndCase endCases[] = {
    {"Exit_GoodSave", false, Before::GoodSave, false},
    {"Esc_GoodSave", true, Before::GoodSave, false},
    {"Exit_FailedSave_Yes", false, Before::FailedSave, true},
    {"Exit_FailedSave_No", false, Before::FailedSave, false},
    {"Esc_FailedSave_Yes", true, Before::FailedSave, true},
    {"Esc_FailedSave_No", true, Before::FailedSave, false},
    {"Exit_FailedThenGoodSave", false, Before::FailedThenGoodSave, false},
    {"Esc_FailedThenGoodSave", true, Before::FailedThenGoodSave, false},
};

class EndTest : public ViewFixture, public ::testing::WithParamInterface<EndCase> {
protected:
    // The next scenario, its first outcome, OK: a battle recorded and saved.
    void recordBattle() {
        click("ComLBT");
        click("ComOUT");
        click("ComSBAT");
    }
    void blockTheFile() {
        ASSERT_TRUE(QFile::remove(path("sav.dat")));
        ASSERT_TRUE(QDir(path(QString())).mkdir("sav.dat"));
    }
    void unblockTheFile() { ASSERT_TRUE(QDir(path("sav.dat")).removeRecursively()); }
};

TEST_P(EndTest, AsksOnlyAfterAFailedSave) {
    const EndCase& c = GetParam();
    writeFile("sav.dat", campaignLines({{1, "ROMMEL"},
                                        {2, "MARVEK II"},
                                        {3, "25"},
                                        {13, "BLITZKRIEG"},
                                        {29, "1"},
                                        {30, "STANDARD"},
                                        {31, "256"}}));
    MainWindow& window = start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    if (c.before != Before::GoodSave)
        blockTheFile();
    recordBattle();
    if (c.before == Before::FailedThenGoodSave) {
        unblockTheFile();
        recordBattle();
    }
    const bool asks = c.before == Before::FailedSave;
    ASSERT_EQ(dialogs().shown().size(), c.before == Before::GoodSave ? 0u : 1u)
        << "the failed save was not warned of";
    dialogs().clear();
    if (asks)
        dialogs().answer(c.yes);

    if (c.byEsc)
        QTest::keyClick(widget("ComEXIT"), Qt::Key_Escape);
    else
        click("ComEXIT");

    EXPECT_EQ(dialogs().shown(),
              asks ? std::vector{endQuestion} : std::vector<ScriptedDialogs::Shown>{});
    const bool ends = !asks || c.yes;
    EXPECT_EQ(quitCalls(), ends ? 1 : 0);
    if (!ends) {
        // Still there, the battle in the window: the next save that works writes it.
        EXPECT_EQ(shownText("Bat"), u"1");
        unblockTheFile();
        recordBattle();
        EXPECT_EQ(readLines("sav.dat")[4], "2");
    }
    EXPECT_TRUE(dialogs().allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(Ends, EndTest, ::testing::ValuesIn(endCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvek::testing
