// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a campaign with the campaign history on the folder named first and is killed the
// moment the history has written the action named second, before the data file it goes with.
//   history_crash_child DIR FirstBattle|NextBattle|Entry

#include <csignal>
#include <cstring>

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
    const char* action = argv[2];
    // The history writes of the action to be cut short: the battles before it, the ending.
    const int killAt = std::strcmp(action, "FirstBattle") == 0  ? 1
                       : std::strcmp(action, "NextBattle") == 0 ? 2
                       : std::strcmp(action, "Entry") == 0      ? 3
                                                                : 0;
    if (killAt == 0)
        return 2;

    robustness::AnsweringDialogs dialogs;
    history::HistoryStore store(directory, {});
    const auto form = createMarvekCar(directory, dialogs);
    form->setCampaignHistory(&store);
    form_show(*form);
    int writes = 0;
    QObject::connect(&store, &history::HistoryStore::changed, &store, [&writes, killAt] {
        if (++writes == killAt)
            std::raise(SIGKILL);
    });
    if (!robustness::setUpCampaign(*form, {"ANNA", "MARVEK II", "ALTERNATE", 3}) ||
        !robustness::recordBattle(*form, 1) || !robustness::recordBattle(*form, 2) ||
        !robustness::endCampaign(*form, dialogs) ||
        !robustness::click(*form, QStringLiteral("ComTRANS")))
        return 1;
    return 0;  // not killed: the test fails on it
}
