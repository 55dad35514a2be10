// SPDX-License-Identifier: GPL-3.0-or-later
// Plays campaigns with the campaign history on the folder named first until it has recorded
// the number of battles named second: four battles a campaign, then DEL CAMPAIGN and the next.
// The export test reads the history beside it while it records.
//   history_recording_child DIR BATTLES

#include <QString>
#include <cstdio>

#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "history/history_store.h"
#include "robustness/campaign_driver.h"

using namespace marvek;

namespace {

// Why the recording stopped, for the test's report: the step and every box shown on the way.
int stopped(const char* step, int battle, const testing::ScriptedDialogs& dialogs) {
    std::fprintf(stderr, "%s failed at battle %d\n", step, battle);
    for (const testing::ScriptedDialogs::Shown& shown : dialogs.shown())
        std::fprintf(stderr, "shown: %s\n", qPrintable(shown.prompt));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    const QString directory = QString::fromLocal8Bit(argv[1]);
    const int battles = QString::fromLocal8Bit(argv[2]).toInt();
    testing::ScriptedDialogs dialogs{testing::answerYes};
    history::HistoryStore store(directory, {});
    const auto form = createMarvekCar(directory, dialogs);
    form->setCampaignHistory(&store);
    form_show(*form);
    for (int recorded = 0; recorded < battles;) {
        const QString name = QStringLiteral("GENERAL %1").arg(recorded / 4 + 1);
        if (!robustness::setUpCampaign(*form, {name, "MARVEK II", "ALTERNATE", 3}))
            return stopped("the campaign's setup", recorded, dialogs);
        for (int battle = 0; battle < 4 && recorded < battles; ++battle, ++recorded) {
            if (!robustness::recordBattle(*form, battle % 3 + 1))
                return stopped("recording a battle", recorded, dialogs);
        }
        if (!robustness::click(*form, QStringLiteral("ComDELCAR")))
            return stopped("DEL CAMPAIGN", recorded, dialogs);
    }
    return 0;
}
