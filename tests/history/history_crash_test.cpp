// SPDX-License-Identifier: GPL-3.0-or-later
// A kill between the two writes of an action, the history's and the data file's: at the next
// start the history is brought in line with the data files, and the window is as a program
// without a history shows them. A battle that never reached sav.dat is taken out of the
// history; an entry that reached hof.dat is finished, not undone.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "halloffame/hof_file.h"
#include "history/history_store.h"
#include "robustness/campaign_driver.h"
#include "robustness/history_agreement.h"
#include "robustness/invariants.h"
#include "support/table_row_printer.h"

namespace marvek::testing {
namespace {

struct CrashCase {
    const char* action;  // cut short after the history's write
    // What the history holds after the next start.
    int campaigns;
    int battles;
    history::CampaignState state;
};
MARVEK_PRINT_AS_TABLE_ROW(CrashCase)

using history::CampaignState;
const CrashCase crashCases[] = {
    // The campaign's first battle never reached sav.dat: the campaign never began.
    {"FirstBattle", 0, 0, CampaignState::Open},
    {"NextBattle", 1, 1, CampaignState::Open},
    // hof.dat holds the campaign: the entry is finished, and sav.dat blanked.
    {"Entry", 1, 2, CampaignState::Entered},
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
    const QByteArray hallOfFame =
        robustness::fileBytes(QDir(dir.path()).filePath(hallOfFameFileName));
    const bool entered = GetParam().state == CampaignState::Entered;

    robustness::AnsweringDialogs dialogs;
    robustness::HistoryAgreement agreement(dir.path());
    history::HistoryStore& store = agreement.store();
    const auto form = createMarvekCar(dir.path(), dialogs);
    form->setCampaignHistory(&store);
    form_show(*form);
    ASSERT_TRUE(store.openIfPresent());
    EXPECT_EQ(agreement.started(*form), QString());

    const std::vector<history::CampaignRecord> campaigns = store.campaigns();
    ASSERT_EQ(static_cast<int>(campaigns.size()), GetParam().campaigns);
    if (!campaigns.empty()) {
        const history::CampaignRecord& campaign = campaigns.front();
        EXPECT_EQ(campaign.state, GetParam().state);
        EXPECT_EQ(campaign.battles, GetParam().battles);
        EXPECT_EQ(campaign.warOutcome.isEmpty(), !entered);
        EXPECT_EQ(bool(campaign.finalScore), entered);
        EXPECT_EQ(campaign.hallOfFameRow, entered ? std::optional(1) : std::nullopt);
        const std::vector<history::BattleRecord> battles = store.battles(campaign.id);
        ASSERT_EQ(static_cast<int>(battles.size()), GetParam().battles);
        if (entered) {
            EXPECT_EQ(store.runningCampaign(), std::nullopt);
        } else {
            EXPECT_EQ(battles.back().battle, form->Bat.caption());
            ASSERT_EQ(store.runningCampaign(), campaign.id);
        }
    }
    // The entry stays in hof.dat once, and the window is ready for the next campaign.
    const QByteArray hallOfFameNow =
        robustness::fileBytes(QDir(dir.path()).filePath(hallOfFameFileName));
    EXPECT_EQ(hallOfFameNow, hallOfFame);
    EXPECT_EQ(hallOfFameNow.count("ANNA"), entered ? 1 : 0);
    if (entered) {
        EXPECT_TRUE(form->Namtext.text().isEmpty());
        EXPECT_TRUE(form->Bat.caption().isEmpty());
    }
    EXPECT_TRUE(agreement.warnings().isEmpty()) << agreement.warnings().join(u'\n').toStdString();

    // The window as a program without a history shows it.
    robustness::AnsweringDialogs plainDialogs;
    const auto plain = createMarvekCar(dir.path(), plainDialogs);
    form_show(*plain);
    EXPECT_EQ(form->snapshot(), plain->snapshot());

    // And the campaign goes on: the next battle joins it.
    if (!campaigns.empty() && !entered) {
        ASSERT_TRUE(robustness::recordBattle(*form, 1));
        EXPECT_EQ(agreement.afterStep(*form, QStringLiteral("ComSBAT"), nullptr), QString());
        EXPECT_EQ(store.campaigns().size(), campaigns.size());
        EXPECT_EQ(store.campaigns().front().battles, GetParam().battles + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Kills, HistoryCrashTest, ::testing::ValuesIn(crashCases),
                         [](const auto& info) { return std::string(info.param.action); });

}  // namespace
}  // namespace marvek::testing
