// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a campaign with the campaign history on the folder named first and is killed where
// the action named second says: just before or just after the history hears of an action, that
// is after the data file it goes with has been written. Exits with 4 when the files are not as
// the kill point says they are, so that a kill in the wrong place fails the test.
//   history_crash_child DIR FirstBattle|NextBattle|BattleNotRecorded|Entry|Deletion

#include <QDir>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "history/history_store.h"
#include "robustness/campaign_driver.h"
#include "robustness/invariants.h"

using namespace marvek;

namespace {

struct KillPoint {
    const char* action;
    int call;      // the history's calls count 1 for the first battle, 2, 3 ...
    bool before;   // killed before that call reaches the history, else just after it
    bool deletes;  // the campaign is deleted after two battles, else ended and entered
    bool entry;    // the history has the entry, hof.dat holds it, sav.dat the campaign still
};

const KillPoint killPoints[] = {
    {"FirstBattle", 1, false, false, false},
    {"NextBattle", 2, false, false, false},
    {"BattleNotRecorded", 2, true, false, false},
    // After hof.dat and the history have the entry, before sav.dat is blanked.
    {"Entry", 4, false, false, true},
    // After the blank sav.dat, before the history hears of the deletion.
    {"Deletion", 3, true, true, false},
};

// The history as the program has it, killing the process at the chosen call.
class KillingHistory final : public CampaignHistory {
public:
    KillingHistory(history::HistoryStore& history, QString directory, const KillPoint& point)
        : history_(history), directory_(std::move(directory)), point_(point) {}

    void battleRecorded(const RecordedBattle& battle) override {
        around([&] { history_.battleRecorded(battle); });
    }
    void campaignEnded(const EndedCampaign& ended) override {
        around([&] { history_.campaignEnded(ended); });
    }
    void campaignEntered(const EnteredCampaign& entered) override {
        around([&] { history_.campaignEntered(entered); });
    }
    void campaignAbandoned(const CampaignIdentity& campaign) override {
        around([&] { history_.campaignAbandoned(campaign); });
    }

private:
    template <typename Call>
    void around(const Call& call) {
        const bool here = ++calls_ == point_.call;
        if (here && point_.before)
            std::raise(SIGKILL);
        call();
        if (!here)
            return;
        if (point_.entry && !entryHalfMade())
            std::exit(4);
        std::raise(SIGKILL);
    }

    bool entryHalfMade() const {
        const QDir dir(directory_);
        const std::vector<history::CampaignRecord> campaigns = history_.campaigns();
        return !campaigns.empty() && campaigns.back().state == history::CampaignState::Entered &&
               robustness::fileBytes(dir.filePath(QStringLiteral("hof.dat"))).contains("ANNA") &&
               robustness::fileBytes(dir.filePath(QStringLiteral("sav.dat"))).startsWith("ANNA");
    }

    history::HistoryStore& history_;
    QString directory_;
    const KillPoint& point_;
    int calls_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    const QString directory = QString::fromLocal8Bit(argv[1]);
    const KillPoint* point = std::find_if(
        std::begin(killPoints), std::end(killPoints),
        [&](const KillPoint& candidate) { return std::strcmp(candidate.action, argv[2]) == 0; });
    if (point == std::end(killPoints))
        return 2;

    testing::ScriptedDialogs dialogs{testing::answerYes};
    history::HistoryStore store(directory, {});
    KillingHistory killing(store, directory, *point);
    const auto form = createMarvekCar(directory, dialogs);
    form->setCampaignHistory(&killing);
    form_show(*form);
    if (!robustness::setUpCampaign(*form, {"ANNA", "MARVEK II", "ALTERNATE", 3}) ||
        !robustness::recordBattle(*form, 1) || !robustness::recordBattle(*form, 2))
        return 1;
    if (point->deletes) {
        if (!robustness::click(*form, QStringLiteral("ComDELCAR")))
            return 1;
    } else if (!robustness::endCampaign(*form, dialogs) ||
               !robustness::click(*form, QStringLiteral("ComTRANS"))) {
        return 1;
    }
    return 0;  // not killed: the test fails on it
}
