// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a few campaigns of both games into a folder, as a player would, with the program's
// own campaign history attached: sav.dat, hof.dat and history.db as they would be after them,
// with a note on the running campaign and on its latest battle.
// The history window's screenshot is taken on it (scripts/screenshot-history).
//   sample_history DIR

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <vector>

#include "form/marvek_car.h"
#include "robustness/campaign_driver.h"
#include "support/started_parts.h"

namespace {

using marvek::robustness::CampaignSetup;

struct SampleCampaign {
    CampaignSetup setup;
    std::vector<int> outcomeClicks;  // one battle each
    enum { Entered, Deleted, Running } last;
};

bool play(marvek::MarvekCar& form, marvek::testing::ScriptedDialogs& dialogs,
          const SampleCampaign& campaign) {
    namespace driver = marvek::robustness;
    if (!driver::setUpCampaign(form, campaign.setup))
        return false;
    for (int clicks : campaign.outcomeClicks) {
        if (!driver::recordBattle(form, clicks))
            return false;
    }
    switch (campaign.last) {
        case SampleCampaign::Running:
            return true;
        case SampleCampaign::Deleted:
            return driver::click(form, QStringLiteral("ComDELCAR"));
        case SampleCampaign::Entered:
            return driver::endCampaign(form, dialogs) &&
                   driver::click(form, QStringLiteral("ComTRANS"));
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_history DIR\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    marvek::testing::ScriptedDialogs dialogs{marvek::testing::answerYes};
    // The war's questions: yes to ending it, not dismissed.
    dialogs.setRule(
        [](const QString& prompt) { return !prompt.contains(QLatin1String("DISMISS")); });
    marvek::testing::StartedParts program(folder, dialogs);
    program.store().open();
    marvek::MarvekCar& form = program.form();

    const QString first = QStringLiteral("MARVEK I");
    const QString second = QStringLiteral("MARVEK II");
    const QString standard = QStringLiteral("STANDARD");
    const QString alternate = QStringLiteral("ALTERNATE");
    const std::vector<SampleCampaign> campaigns{
        {{QStringLiteral("E.V.MANSTEIN"), first, standard, 3},
         {1, 2, 1, 3, 1, 2, 4, 1, 2, 1, 5, 2, 1, 3, 1, 2},
         SampleCampaign::Entered},
        {{QStringLiteral("W.MODEL"), first, standard, 2},
         {2, 3, 2, 5, 1, 4, 2, 3, 6, 2, 3},
         SampleCampaign::Entered},
        {{QStringLiteral("H.HOTH"), first, standard, 1}, {3, 5, 6, 4}, SampleCampaign::Deleted},
        {{QStringLiteral("E.ROMMEL"), second, standard, 3},
         {1, 2, 2, 3, 1, 4, 2, 5, 3, 2, 1, 2, 3},
         SampleCampaign::Entered},
        {{QStringLiteral("G.V.RUNDSTEDT"), second, alternate, 2},
         {3, 4, 6, 2, 5, 7, 3, 4, 6},
         SampleCampaign::Entered},
        {{QStringLiteral("HEINZ GUDERIAN"), second, alternate, 4},
         {1, 2, 3, 1, 7, 2, 4, 1, 5, 2, 6, 1, 3, 2},
         SampleCampaign::Running},
    };
    for (const SampleCampaign& campaign : campaigns) {
        if (!play(form, dialogs, campaign)) {
            std::fprintf(stderr, "sample_history: could not play %s's campaign\n",
                         qPrintable(campaign.setup.name));
            return 1;
        }
    }
    // A note of the player's own on the running campaign and on its latest battle.
    marvek::history::HistoryStore& history = program.store();
    if (const auto running = history.runningCampaign()) {
        history.setCampaignNote(*running, QStringLiteral("Second try at the Ardennes line"));
        const auto battles = history.battles(*running);
        if (!battles.empty())
            history.setBattleNote(*running, battles.back().order,
                                  QStringLiteral("Held the bridge at dusk"));
    }
    for (const QString& message : program.warnings())
        std::fprintf(stderr, "sample_history: %s\n", qPrintable(message));
    return program.warnings().isEmpty() ? 0 : 1;
}
