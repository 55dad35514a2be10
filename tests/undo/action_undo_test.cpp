// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the actions that write the data files.

#include "undo/action_undo.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "campaign/campaign_file.h"
#include "core/form_setup.h"
#include "core/form_show.h"
#include "core/reactions.h"
#include "form/layout.h"
#include "form/line_file.h"
#include "form/window_reactions.h"
#include "halloffame/hof_file.h"
#include "support/data_lines.h"
#include "support/table_row_printer.h"
#include "undo_fixture.h"

namespace marvek::testing {
namespace {

using UndoTest = UndoFixture;

// Peak resident memory (KiB) of a process that starts on a hall of fame of `hofBytes` and
// makes a full history of saves that leave it alone; -1 when the process failed.
long peakOfFullHistory(qsizetype hofBytes) {
    QTemporaryDir dir;
    const pid_t child = fork();
    if (child == 0) {
        QList<QByteArray> rows(80);
        rows[0] = QByteArray(hofBytes - 2 * 80, 'N');
        QFile hof(QDir(dir.path()).filePath("hof.dat"));
        if (!hof.open(QIODevice::WriteOnly) || hof.write(joined(rows)) != hofBytes)
            _exit(2);
        hof.close();
        ScriptedDialogs dialogs;
        auto form = createMarvekCar(dir.path(), dialogs);
        form_show(*form);
        UndoHistory history(*form);
        for (int step = 1; step <= UndoHistory::depth; ++step) {
            history.run(
                [step](MarvekCar& form) {
                    form.CSco.setCaption(QString::number(step));
                    saveCampaign(form);
                },
                true, "ComSBAT");
        }
        _exit(history.stack().count() == UndoHistory::depth && dialogs.shown().empty() ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

// A step keeps the bytes of the files it changed only: a hall of fame near the largest file
// read costs the undo history nothing while the battles leave it alone (it would cost two
// copies per step, 200 MiB, if every step kept both files).
TEST(HistoryMemory, AHallOfFameTheStepsLeaveAloneIsNotKeptInThem) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory resident for a while";
#endif
    const long small = peakOfFullHistory(80 * 2 + 10);
    const long large = peakOfFullHistory(dataFileBound - 1024);
    ASSERT_GT(small, 0);
    ASSERT_GT(large, 0);
    EXPECT_LT(large - small, 30 * 1024) << "peak " << large << " KiB against " << small << " KiB";
}

TEST_F(UndoTest, UndoAndRedoPutBackWindowAndFile) {
    writeFile("sav.dat", campaignLines({{1, "ANNA"}, {4, "100"}}));
    readCampaignFile(form());
    const Seen before = seen();
    scoreAndSave("700");
    const Seen after = seen();
    ASSERT_NE(before, after);

    EXPECT_TRUE(history.undo());
    EXPECT_EQ(seen(), before);
    EXPECT_TRUE(history.redo());
    EXPECT_EQ(seen(), after);
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(seen(), before);
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(UndoTest, UndoOfTheFirstWriteRemovesTheFileAgain) {
    const Seen before = seen();
    ASSERT_FALSE(before.sav);
    scoreAndSave("700");
    ASSERT_TRUE(file("sav.dat"));
    const QByteArray written = *file("sav.dat");
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(seen(), before);
    // What was undone stays at hand in the backup.
    EXPECT_EQ(readRaw("sav.dat.bak"), written);
}

TEST_F(UndoTest, SeveralStepsUndoAndRedoInOrder) {
    writeFile("sav.dat", campaignLines({}));
    readCampaignFile(form());
    std::vector<Seen> states{seen()};
    for (const char* score : {"100", "700", "1700", "2300", "2400"}) {
        scoreAndSave(score);
        states.push_back(seen());
    }
    // Position in `states` after each move: undo three, redo two, undo four, redo all.
    struct Move {
        bool undo;
        int expected;
    };
    const Move moves[] = {{true, 4},  {true, 3},  {true, 2},  {false, 3}, {false, 4},
                          {true, 3},  {true, 2},  {true, 1},  {true, 0},  {false, 1},
                          {false, 2}, {false, 3}, {false, 4}, {false, 5}};
    for (size_t i = 0; i < std::size(moves); ++i) {
        EXPECT_TRUE(moves[i].undo ? history.undo() : history.redo()) << "move " << i;
        EXPECT_EQ(seen(), states[static_cast<size_t>(moves[i].expected)]) << "move " << i;
    }
    EXPECT_FALSE(history.redo());
}

// Battles recorded by "OK" one after another, each after choosing a scenario and an outcome.
TEST_F(UndoTest, BattlesInARowUndoAndRedoInOrder) {
    startOnCampaign();
    std::vector<Seen> beforeOk{{}};  // 1-based, by battle
    std::vector<Seen> afterOk{{}};
    for (int battle = 1; battle <= 5; ++battle) {
        history.click("ComLBT");
        history.click("ComOUT");
        beforeOk.push_back(seen());
        history.click("ComSBAT");
        afterOk.push_back(seen());
        ASSERT_EQ(form().Bat.caption(), QString::number(5 + battle));
    }
    ASSERT_EQ(history.stack().count(), 5);

    // Undo three, redo two, redo one more, then undo all five.
    struct Move {
        bool undo;
        const Seen& expected;
    };
    const Move moves[] = {
        {true, beforeOk[5]}, {true, beforeOk[4]}, {true, beforeOk[3]}, {false, afterOk[3]},
        {false, afterOk[4]}, {false, afterOk[5]}, {true, beforeOk[5]}, {true, beforeOk[4]},
        {true, beforeOk[3]}, {true, beforeOk[2]}, {true, beforeOk[1]},
    };
    for (size_t i = 0; i < std::size(moves); ++i) {
        ASSERT_TRUE(moves[i].undo ? history.undo() : history.redo()) << "move " << i;
        EXPECT_EQ(seen(), moves[i].expected) << "move " << i;
    }
    EXPECT_FALSE(history.undo());
    EXPECT_EQ(form().Bat.caption(), "5");
}

TEST_F(UndoTest, KeepsAtLeastFiftySteps) {
    writeFile("sav.dat", campaignLines({}));
    readCampaignFile(form());
    const Seen start = seen();
    for (int i = 1; i <= 60; ++i)
        scoreAndSave(QString::number(i * 100));
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(history.undo()) << "undo " << i;
    EXPECT_EQ(seen(), start);
}

TEST_F(UndoTest, ClicksThatChangeNothingAreNoStep) {
    startOnCampaign();
    dialogs().answer(false);
    history.click("ComDELCAR");
    dialogs().answer(false);
    history.click("ComRESET");
    EXPECT_TRUE(dialogs().allAnswersUsed());
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.stack().count(), 0);
}

TEST_F(UndoTest, ClicksThatWriteNoFileAreNoStep) {
    startOnCampaign();
    history.click("ComHOF");
    EXPECT_EQ(form().HOFlab.caption(), "MARVEK II");
    EXPECT_EQ(history.stack().count(), 0);
}

TEST_F(UndoTest, UndoDropsTheClicksMadeSinceTheAction) {
    startOnCampaign();
    const Seen before = seen();
    scoreAndSave("5000");
    history.click("ComHOF");
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(seen(), before);
}

TEST_F(UndoTest, RedoIsRefusedOnceTheWindowChangedAfterTheUndo) {
    startOnCampaign();
    scoreAndSave("5000");
    ASSERT_TRUE(history.undo());
    const Seen undone = seen();
    history.click("ComHOF");
    const Seen moved = seen();
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.redo());
    EXPECT_EQ(seen(), moved);
    // Back where the undo left it, the redo is there again.
    history.click("ComHOF");
    ASSERT_EQ(seen(), undone);
    EXPECT_TRUE(history.redo());
}

TEST_F(UndoTest, RedoRunsThroughClicksMadeBetweenTheActions) {
    startOnCampaign();
    scoreAndSave("5000");
    history.click("ComHOF");
    scoreAndSave("6000");
    const Seen last = seen();
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.undo());
    EXPECT_TRUE(history.redo());
    EXPECT_TRUE(history.redo());
    EXPECT_EQ(seen(), last);
}

TEST_F(UndoTest, NewStepDropsTheStepsUndone) {
    startOnCampaign();
    scoreAndSave("5000");
    ASSERT_TRUE(history.undo());
    scoreAndSave("6000");
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.stack().count(), 1);
}

TEST_F(UndoTest, UndoAndRedoAreRefusedWhileAClickRuns) {
    startOnCampaign();
    scoreAndSave("5000");
    scoreAndSave("6000");
    ASSERT_TRUE(history.undo());
    bool undone = true;
    bool redone = true;
    history.run(
        [&](MarvekCar&) {
            undone = history.undo();
            redone = history.redo();
        },
        false);
    EXPECT_FALSE(undone);
    EXPECT_FALSE(redone);
    EXPECT_EQ(history.stack().index(), 1);
}

TEST_F(UndoTest, StepWhoseWriteFailedIsUndoneInTheWindowOnly) {
    startOnCampaign();
    const Seen before = seen();
    ASSERT_TRUE(QFile::remove(path("sav.dat")));
    ASSERT_TRUE(QDir(path("")).mkdir("sav.dat"));
    scoreAndSave("5000");
    ASSERT_EQ(dialogs().shown().size(), 1u);  // the failed save
    EXPECT_EQ(form().CSco.caption(), "5000");
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(form().snapshot(), before.form);
    EXPECT_TRUE(history.redo());
    EXPECT_EQ(form().CSco.caption(), "5000");
    EXPECT_TRUE(QFileInfo(path("sav.dat")).isDir());
    EXPECT_EQ(dialogs().shown().size(), 1u);
}

TEST_F(UndoTest, UndoThatCannotWriteTheFileSaysSo) {
    startOnCampaign();
    const Seen before = seen();
    scoreAndSave("5000");
    // Something outside the program puts a directory where the file was.
    ASSERT_TRUE(QFile::remove(path("sav.dat")));
    ASSERT_TRUE(QDir(path("")).mkdir("sav.dat"));
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(form().snapshot(), before.form);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_TRUE(dialogs().shown()[0].prompt.startsWith("sav.dat COULD NOT BE SAVED ("));
}

TEST(HistoryWithBoxes, UndoAndRedoAreRefusedWhileABoxIsOpen) {
    QTemporaryDir dir;
    ScriptedDialogs dialogs{answerYes};
    auto form = createMarvekCar(dir.path(), dialogs);
    UndoHistory history(*form);
    // A real message box runs while the window's keys still arrive; here they try to undo.
    std::vector<bool> attempts;
    dialogs.setWhileShown([&](const ScriptedDialogs::Shown&) {
        attempts.push_back(history.undo());
        attempts.push_back(history.redo());
    });
    history.run([](MarvekCar& f) { saveCampaign(f); }, true);
    history.run([](MarvekCar& f) { f.CSco.setCaption("1"); }, true);
    ASSERT_TRUE(history.undo());
    history.click("ComDELCAR");
    EXPECT_EQ(attempts, (std::vector<bool>{false, false}));
    EXPECT_EQ(form->Namtext.text(), "");
    EXPECT_EQ(history.stack().count(), 2);
}

// The real actions, each from a state where it writes: undo and redo put back everything.
struct ActionCase {
    const char* name;
    const char* control;
    bool asks;
    void (*prepare)(MarvekCar& form);
};

MARVEK_PRINT_AS_TABLE_ROW(ActionCase)

void nothingMore(MarvekCar&) {}

// A finished campaign waiting for its entry.
void finishCampaign(MarvekCar& form) {
    form.war.setCaption("VICTORY");
    form.FSco.setCaption("8000");
    form.ComTRANS.enable();
}

void showSecondGame(MarvekCar& form) {
    form.HOFlab.setCaption("MARVEK II");
}

const ActionCase actionCases[] = {
    {"DeleteCampaign", "ComDELCAR", true, &nothingMore},
    {"ResetFirstGame", "ComRESET", true, &nothingMore},
    {"ResetSecondGame", "ComRESET", true, &showSecondGame},
    {"EnterHallOfFame", "ComTRANS", false, &finishCampaign},
};

class RealActions : public UndoTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(RealActions, UndoAndRedoPutBackWindowAndFiles) {
    const ActionCase& c = GetParam();
    startOnCampaign();
    c.prepare(form());
    const Seen before = seen();
    if (c.asks)
        dialogs().answer(true);
    history.click(c.control);
    const Seen after = seen();
    ASSERT_NE(before, after);
    ASSERT_TRUE(before.sav != after.sav || before.hof != after.hof) << "no file written";

    EXPECT_TRUE(history.undo());
    EXPECT_EQ(seen(), before);
    EXPECT_TRUE(history.redo());
    EXPECT_EQ(seen(), after);
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(seen(), before);
    EXPECT_FALSE(history.undo());
}

Seen focusAside(Seen seen) {
    for (ControlState& control : seen.form.controls)
        control.focusRequests = 0;
    return seen;
}

// Again, confirmed, on what the first click has just emptied: the same window (the focus
// given to the name box once more aside) and the same files, and no step.
TEST_P(RealActions, AConfirmedOneThatChangesNothingIsNoStep) {
    const ActionCase& c = GetParam();
    if (!c.asks)
        GTEST_SKIP() << "asks nothing";
    startOnCampaign();
    c.prepare(form());
    const Seen start = seen();
    dialogs().answer(true);
    history.click(c.control);
    const Seen emptied = seen();
    dialogs().answer(true);
    history.click(c.control);
    EXPECT_TRUE(dialogs().allAnswersUsed());
    EXPECT_EQ(focusAside(seen()), focusAside(emptied));
    EXPECT_EQ(history.stack().count(), 1);
    // Undo takes back the click that emptied them.
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(seen(), start);
}

INSTANTIATE_TEST_SUITE_P(Actions, RealActions, ::testing::ValuesIn(actionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every click of the window, from a campaign under way where it acts and every question
// answered Yes: it writes a data file exactly where the click table marks it as writing
// files, which makes it an undo step.
struct ClickCase {
    const char* control;
    bool writesFiles;
    void (*prepare)(MarvekCar& form);
};

MARVEK_PRINT_AS_TABLE_ROW(ClickCase)

void openReadMe(MarvekCar& form) {
    ComREAD_Click(form);
}

const ClickCase clickCases[] = {
    {"ComREAD", false, &nothingMore},    {"ComCLOSE", false, &openReadMe},
    {"ret", false, &nothingMore},        {"ComLBT", false, &nothingMore},
    {"Warlab", false, &nothingMore},     {"ComGAM", false, &nothingMore},
    {"ComCAMP", false, &nothingMore},    {"ComDIF", false, &nothingMore},
    {"ComDELCAR", true, &nothingMore},   {"ComOUT", false, &nothingMore},
    {"ComSBAT", true, &nothingMore},     {"ComCP", false, &nothingMore},
    {"ComEX", false, &nothingMore},      {"ComECAMP", false, &nothingMore},
    {"ComOK", false, &nothingMore},      {"ComBB", false, &nothingMore},
    {"ComHOF", false, &nothingMore},     {"ComRESET", true, &nothingMore},
    {"ComTRANS", true, &finishCampaign},
};

class EveryClick : public UndoTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(EveryClick, WritesAFileExactlyWhereTheClickTableSaysSo) {
    const ClickCase& c = GetParam();
    EXPECT_EQ(clickWritesFiles(c.control), c.writesFiles);
    startOnCampaign();
    c.prepare(form());
    dialogs().setRule(answerYes);
    const Seen before = seen();
    history.click(c.control);
    const Seen after = seen();
    EXPECT_EQ(before.sav != after.sav || before.hof != after.hof, c.writesFiles);
    EXPECT_EQ(history.stack().count(), c.writesFiles ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Clicks, EveryClick, ::testing::ValuesIn(clickCases),
                         [](const auto& info) { return std::string(info.param.control); });

TEST(ClickTable, EveryControlWithAClickIsACaseAbove) {
    for (const LayoutEntry& entry : layoutTable()) {
        if (!clickReaction(entry.name))
            continue;
        EXPECT_TRUE(
            std::any_of(std::begin(clickCases), std::end(clickCases),
                        [&](const ClickCase& c) { return QString(c.control) == entry.name; }))
            << entry.name;
    }
}

}  // namespace
}  // namespace marvek::testing
