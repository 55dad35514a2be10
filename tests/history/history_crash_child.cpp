// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a campaign with the campaign history on the folder named first and is killed the
// moment the history has written the action named second, before the data file it goes with:
// a battle before its sav.dat; the entry into the hall of fame once hof.dat holds it and
// before sav.dat is blanked. Exits with 4 when the kill cannot come where it should.
//   history_crash_child DIR FirstBattle|NextBattle|Entry

#include <QDir>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "history/history_store.h"
#include "robustness/campaign_driver.h"
#include "robustness/invariants.h"

using namespace marvek;

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    const QString directory = QString::fromLocal8Bit(argv[1]);
    const char* action = argv[2];
    // The history's change to be cut short: the first battle, the second, or the entry (after
    // two battles and the ending).
    const int killAt = std::strcmp(action, "FirstBattle") == 0  ? 1
                       : std::strcmp(action, "NextBattle") == 0 ? 2
                       : std::strcmp(action, "Entry") == 0      ? 4
                                                                : 0;
    if (killAt == 0)
        return 2;
    const bool entry = killAt == 4;

    robustness::AnsweringDialogs dialogs;
    history::HistoryStore store(directory, {});
    const auto form = createMarvekCar(directory, dialogs);
    form->setCampaignHistory(&store);
    form_show(*form);
    int writes = 0;
    QObject::connect(&store, &history::HistoryStore::changed, &store, [&, killAt] {
        if (++writes != killAt)
            return;
        if (entry) {
            // The history has the entry, hof.dat holds it and sav.dat the campaign still.
            const QDir dir(directory);
            const bool entered = !store.campaigns().empty() &&
                                 store.campaigns().back().state == history::CampaignState::Entered;
            const bool inHallOfFame =
                robustness::fileBytes(dir.filePath(QStringLiteral("hof.dat"))).contains("ANNA");
            const bool savedStill =
                robustness::fileBytes(dir.filePath(QStringLiteral("sav.dat"))).startsWith("ANNA");
            if (!entered || !inHallOfFame || !savedStill)
                std::exit(4);
        }
        std::raise(SIGKILL);
    });
    if (!robustness::setUpCampaign(*form, {"ANNA", "MARVEK II", "ALTERNATE", 3}) ||
        !robustness::recordBattle(*form, 1) || !robustness::recordBattle(*form, 2) ||
        !robustness::endCampaign(*form, dialogs) ||
        !robustness::click(*form, QStringLiteral("ComTRANS")))
        return 1;
    return 0;  // not killed: the test fails on it
}
