// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/statistics_counting.h"

#include <QMetaObject>
#include <algorithm>
#include <limits>
#include <span>

namespace marvek::history_view {

namespace {

using history::CampaignRecord;
using history::ScenarioTally;

// What the thread does: everything the window would do on its first look, but show it.
StatisticsCounting::Counted count(StatisticsCounting::Asked& asked) {
    StatisticsCounting::Counted counted;
    counted.history = asked.history;
    counted.filter = asked.filter;
    // Moves the share out of `asked`, so the result holds the thread's only one and gives it up
    // with the result.
    counted.tallies = std::move(asked.tallies);
    if (!counted.tallies) {
        std::optional<history::ScenarioTallies> read = asked.read();
        // The result still carries the history number and filter, so the receiver can tell which
        // request failed.
        if (!read)
            return counted;
        counted.tallies = std::make_shared<history::ScenarioTallies>(std::move(*read));
    }
    // With ids 4, 7 and 9 the bound is 9, so 4 and 7 are counted here. With no campaigns, no id
    // lies below the smallest number.
    counted.countedUpTo =
        asked.campaigns.empty() ? std::numeric_limits<qint64>::min() : asked.campaigns.back().id;
    counted.olderCount =
        olderScenarioCount(*counted.tallies, asked.campaigns, asked.filter, counted.countedUpTo);
    return counted;
}

}  // namespace

// Both lists must ascend by campaign id for the binary searches. The same bound cuts both, so
// tallies and campaigns cover the same range; `upTo` itself is left out.
history::ScenarioCount olderScenarioCount(const history::ScenarioTallies& tallies,
                                          const std::vector<CampaignRecord>& campaigns,
                                          const CampaignFilter& filter, qint64 upTo) {
    const auto tallyEnd =
        std::lower_bound(tallies.tallies.begin(), tallies.tallies.end(), upTo,
                         [](const ScenarioTally& tally, qint64 id) { return tally.campaign < id; });
    const auto campaignEnd = std::lower_bound(
        campaigns.begin(), campaigns.end(), upTo,
        [](const CampaignRecord& campaign, qint64 id) { return campaign.id < id; });
    history::ScenarioCount older(tallies);
    older.add(std::span(tallies.tallies.begin(), tallyEnd),
              shownCampaigns(std::span(campaigns.begin(), campaignEnd), filter));
    return older;
}

StatisticsCounting::StatisticsCounting(Done done, QObject* parent)
    : QObject(parent), done_(std::move(done)) {}

// A set thread_ also covers a thread that has finished but whose queued callback has not run. Qt
// drops that callback along with this object, so the thread is deleted here.
StatisticsCounting::~StatisticsCounting() {
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
}

bool StatisticsCounting::start(Asked asked) {
    // Stays set until the callback below has run, so a finished count not yet delivered also
    // refuses a new one.
    if (thread_)
        return false;
    thread_ = QThread::create([this, asked = std::move(asked)]() mutable {
        auto counted = std::make_shared<Counted>(count(asked));
        // Back on the window's thread, where the thread is let go once it has finished.
        QMetaObject::invokeMethod(
            this,
            [this, counted] {
                // The callback can arrive before the thread has quite ended, and a QThread must
                // not be deleted while it runs.
                thread_->wait();
                delete thread_;
                // Cleared before done_ is called, so that done_ can already start the next count.
                thread_ = nullptr;
                done_(std::move(*counted));
            },
            Qt::QueuedConnection);
    });
    thread_->setObjectName(QStringLiteral("scenario statistics"));
    thread_->start(QThread::LowPriority);
    return true;
}

}  // namespace marvek::history_view
