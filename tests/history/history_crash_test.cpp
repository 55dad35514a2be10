// SPDX-License-Identifier: GPL-3.0-or-later
// A kill between the two writes of an action, the data file's and the history's: at the next
// start the history is brought in line with the files, and the window is as without a history.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/form_setup.h"
#include "core/form_show.h"
#include "core/interrupted_entry.h"
#include "form/marvek_car.h"
#include "history/history_store.h"
#include "robustness/campaign_driver.h"
#include "robustness/history_agreement.h"
#include "support/started_parts.h"
#include "support/table_row_printer.h"
#include "test_files.h"

namespace marvek::testing {
namespace {

struct CrashCase {
    const char* action;            // where the child is killed (history_crash_child.cpp)
    history::CampaignState state;  // the campaign's after the next start
    int battles;
    const char* gap;  // what the history says it missed, or nothing
};
MARVEK_PRINT_AS_TABLE_ROW(CrashCase)

using history::CampaignState;

const CrashCase crashCases[] = {
    {"FirstBattle", CampaignState::Open, 1, ""},
    {"NextBattle", CampaignState::Open, 2, ""},
    // sav.dat has the battle, the history never heard of it.
    {"BattleNotRecorded", CampaignState::Open, 2, "battle 2 not recorded"},
    // hof.dat and the history have the entry: the start finishes it.
    {"Entry", CampaignState::Entered, 2, ""},
    // sav.dat is blank: the campaign was deleted.
    {"Deletion", CampaignState::Abandoned, 2, ""},
};

class HistoryCrashTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(HistoryCrashTest, NextStartBringsTheHistoryInLineWithTheCampaignFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess child;
    child.start(QStringLiteral(MARVEK_CRASH_CHILD), {dir.path(), GetParam().action});
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
        << "the child was not killed" << (child.exitCode() == 4 ? " where it should be" : "");
    const QByteArray hallOfFame = contentOf(QDir(dir.path()).filePath("hof.dat"));

    ScriptedDialogs dialogs{answerYes};
    robustness::HistoryAgreement agreement(dir.path());
    history::HistoryStore& store = agreement.store();
    const QStringList& warnings = agreement.warnings();
    const auto form = createMarvekCar(dir.path(), dialogs);
    form->setCampaignHistory(&store);
    form_show(*form);
    finishInterruptedEntry(*form);
    ASSERT_TRUE(store.openIfPresent());
    EXPECT_EQ(agreement.started(*form), QString());

    const std::vector<history::CampaignRecord> campaigns = store.campaigns();
    ASSERT_EQ(campaigns.size(), 1u);
    const history::CampaignRecord& campaign = campaigns.front();
    EXPECT_EQ(campaign.state, GetParam().state);
    EXPECT_EQ(campaign.battles, GetParam().battles);
    const bool running = GetParam().state == CampaignState::Open;
    EXPECT_EQ(campaign.warOutcome.isEmpty(), GetParam().state != CampaignState::Entered);
    EXPECT_EQ(campaign.hallOfFameRow.has_value(), GetParam().state == CampaignState::Entered);
    const std::vector<history::BattleRecord> battles = store.battles(campaign.id);
    ASSERT_FALSE(battles.empty());
    if (running) {
        if (*GetParam().gap == '\0') {
            EXPECT_EQ(battles.back().battle, form->Bat.caption());
        }
        EXPECT_EQ(store.runningCampaign(), campaign.id);
    } else {
        EXPECT_EQ(form->Namtext.text(), QString());
        EXPECT_EQ(store.runningCampaign(), std::nullopt);
    }
    QStringList gaps;
    for (const history::GapRecord& gap : store.gaps(campaign.id))
        gaps << history::gapDescription(gap);
    EXPECT_EQ(gaps.join(u';'), QLatin1String(GetParam().gap));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    if (GetParam().state == CampaignState::Entered) {
        // In hof.dat once, and never again: the window has no campaign left to enter.
        const QByteArray hallOfFameNow = contentOf(QDir(dir.path()).filePath("hof.dat"));
        EXPECT_EQ(hallOfFameNow, hallOfFame);
        EXPECT_EQ(hallOfFameNow.count("ANNA"), 1);
        EXPECT_FALSE(form->ComTRANS.isEnabled());
    }

    // The window as a program without a history shows it.
    ScriptedDialogs plainDialogs{answerYes};
    StartedParts plain(dir.path(), plainDialogs, StartedParts::History::Without);
    EXPECT_EQ(form->snapshot(), plain.form().snapshot());

    // And the campaign goes on: the next battle joins it.
    if (running) {
        ASSERT_TRUE(robustness::recordBattle(*form, 1));
        EXPECT_EQ(agreement.afterStep(*form, QStringLiteral("ComSBAT"), nullptr), QString());
        ASSERT_EQ(store.campaigns().size(), 1u);
        EXPECT_EQ(store.campaigns().front().battles, GetParam().battles + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Kills, HistoryCrashTest, ::testing::ValuesIn(crashCases),
                         [](const auto& info) { return std::string(info.param.action); });

}  // namespace
}  // namespace marvek::testing
