// SPDX-License-Identifier: GPL-3.0-or-later
// Plays campaigns with the campaign history on the folder named first until it has recorded
// the number of battles named second: four battles a campaign, then DEL CAMPAIGN and the next.
// The export test reads the history beside it while it records.
//   history_recording_child DIR BATTLES

#include <QString>

#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "history/history_store.h"
#include "robustness/campaign_driver.h"

using namespace marvek;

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
            return 1;
        for (int battle = 0; battle < 4 && recorded < battles; ++battle, ++recorded) {
            if (!robustness::recordBattle(*form, battle % 3 + 1))
                return 1;
        }
        if (!robustness::click(*form, QStringLiteral("ComDELCAR")))
            return 1;
    }
    return 0;
}
