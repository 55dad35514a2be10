// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "history/history_records.h"
#include "history/scenario_statistics.h"
#include "history_window/campaign_filter.h"

// The scenario statistics' long part, done on a thread of its own so that the history window
// answers the player meanwhile: every battle's tally read from the history (on a connection
// of the thread's own), and the count of the campaigns the filter shows. Over 20,000 long
// campaigns that takes a second or more, which the window would otherwise stand frozen for.
namespace marvek::history_view {

class StatisticsCounting final : public QObject {
public:
    // What the window asked to be counted. `read` is called on the thread, once, when
    // `tallies` is none; it gives none when the history could not be read apart.
    struct Asked {
        quint64 history = 0;  // which state of the history it counts; the window's own number
        std::function<std::optional<history::ScenarioTallies>()> read;
        std::shared_ptr<history::ScenarioTallies> tallies;  // only read on the thread
        std::vector<history::CampaignRecord> campaigns;
        CampaignFilter filter;
    };
    // The tallies read and the count of the campaigns before the newest (countedUpTo), which
    // the window counts on from as it does after a change. No tallies: the read failed.
    struct Counted {
        quint64 history = 0;
        CampaignFilter filter;
        std::shared_ptr<history::ScenarioTallies> tallies;
        std::optional<history::ScenarioCount> olderCount;
        qint64 countedUpTo = 0;
    };
    using Done = std::function<void(Counted)>;

    // `done` is called on the window's thread with each count, however old.
    StatisticsCounting(Done done, QObject* parent);
    // Waits for a count under way: the thread reads through the window's reader.
    ~StatisticsCounting() override;

    // False while a count is under way: one at a time.
    bool start(Asked asked);
    bool counting() const { return thread_ != nullptr; }

private:
    Done done_;
    QThread* thread_ = nullptr;
};

// The count of `campaigns` the filter shows whose ids are below `upTo`, as the window keeps it.
history::ScenarioCount olderScenarioCount(const history::ScenarioTallies& tallies,
                                          const std::vector<history::CampaignRecord>& campaigns,
                                          const CampaignFilter& filter, qint64 upTo);

}  // namespace marvek::history_view
