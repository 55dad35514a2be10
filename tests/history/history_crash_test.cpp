// SPDX-License-Identifier: GPL-3.0-or-later
// A kill between the two writes of an action, the history's and the data file's: at the next
// start the history is brought in line with sav.dat, and the window is as without a history.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "history/history_store.h"
#include "robustness/campaign_driver.h"
#include "support/table_row_printer.h"

namespace marvek::testing {
namespace {

struct CrashCase {
    const char* action;  // cut short after the history's write
    int campaigns;       // what the history holds after the next start
    int battles;
};
MARVEK_PRINT_AS_TABLE_ROW(CrashCase)

const CrashCase crashCases[] = {
    // The campaign's first battle never reached sav.dat: the campaign never began.
    {"FirstBattle", 0, 0},
    {"NextBattle", 1, 1},
    // sav.dat still holds the campaign: it runs on, as the window shows it.
    {"Entry", 1, 2},
};

class HistoryCrashTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(HistoryCrashTest, NextStartBringsTheHistoryInLineWithTheCampaignFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess child;
    child.start(QStringLiteral(MARVEK_CRASH_CHILD), {dir.path(), GetParam().action});
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child was not killed";

    robustness::AnsweringDialogs dialogs;
    QStringList warnings;
    history::HistoryStore store(dir.path(),
                                [&warnings](const QString& message) { warnings.append(message); });
    const auto form = createMarvekCar(dir.path(), dialogs);
    form->setCampaignHistory(&store);
    form_show(*form);
    ASSERT_TRUE(store.openIfPresent());

    const std::vector<history::CampaignRecord> campaigns = store.campaigns();
    ASSERT_EQ(static_cast<int>(campaigns.size()), GetParam().campaigns);
    if (!campaigns.empty()) {
        const history::CampaignRecord& campaign = campaigns.front();
        EXPECT_EQ(campaign.state, history::CampaignState::Open);
        EXPECT_EQ(campaign.battles, GetParam().battles);
        EXPECT_TRUE(campaign.warOutcome.isEmpty());
        EXPECT_FALSE(campaign.finalScore || campaign.hallOfFameRow);
        const std::vector<history::BattleRecord> battles = store.battles(campaign.id);
        ASSERT_FALSE(battles.empty());
        EXPECT_EQ(battles.back().battle, form->Bat.caption());
        ASSERT_EQ(store.runningCampaign(), campaign.id);
    }
    EXPECT_TRUE(warnings.isEmpty());

    // The window as a program without a history shows it.
    robustness::AnsweringDialogs plainDialogs;
    const auto plain = createMarvekCar(dir.path(), plainDialogs);
    form_show(*plain);
    EXPECT_EQ(form->snapshot(), plain->snapshot());

    // And the campaign goes on: the next battle joins it.
    if (!campaigns.empty()) {
        ASSERT_TRUE(robustness::recordBattle(*form, 1));
        EXPECT_EQ(store.campaigns().size(), campaigns.size());
        EXPECT_EQ(store.campaigns().front().battles, GetParam().battles + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Kills, HistoryCrashTest, ::testing::ValuesIn(crashCases),
                         [](const auto& info) { return std::string(info.param.action); });

}  // namespace
}  // namespace marvek::testing
