// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "history/history_records.h"
#include "history/scenario_statistics.h"
#include "history_window/campaign_filter.h"

// What the scenario statistics keep between two counts, so that a change of the newest
// campaigns is counted again without the rest: every tally read from the history, kept in
// campaign order, and the count of the campaigns the filter shows up to the newest one. A
// change from a campaign on reads the tallies from it on only; another filter keeps the
// tallies and counts them again; a history read whole reads them whole again.
namespace marvek::history_view {

class StatisticsCache {
public:
    using ReadAll = std::function<history::ScenarioTallies()>;
    using ReadFrom = std::function<history::ScenarioTallies(qint64 from)>;

    // Every tally is read again at the next count.
    void forgetAll();
    // The campaigns from `from` on changed: their tallies are read again, the older count is
    // kept where it counts none of them.
    void campaignsChangedFrom(qint64 from);
    // Another filter: the tallies are kept, the campaigns counted again.
    void filterChanged();

    // Nothing left to read or count again but the newest campaigns.
    bool counted() const { return tallies_ && olderCount_; }
    // The statistics of the campaigns `filter` shows, read and counted where needed.
    history::ScenarioCount count(const std::vector<history::CampaignRecord>& campaigns,
                                 const CampaignFilter& filter, const ReadAll& readAll,
                                 const ReadFrom& readFrom);

    // Whether a count is worth making on a thread of its own; when it is, the tallies kept
    // are brought up to date (or forgotten, to be read there) and handed on by tallies().
    bool beginCountApart(const ReadFrom& readFrom);
    const std::shared_ptr<history::ScenarioTallies>& tallies() const { return tallies_; }
    // What a count made apart read and counted, on a history that has not changed since;
    // `olderCount` none where the filter has.
    void takeCounted(std::shared_ptr<history::ScenarioTallies> tallies,
                     std::optional<history::ScenarioCount> olderCount, qint64 countedUpTo);

    // A count of fewer tallies than this is quicker done at once than handed to a thread.
    static constexpr std::size_t countedAtOnce = 20000;

private:
    void takeNewerTallies(const ReadFrom& readFrom);

    // Shared with a count under way on its own thread (statistics_counting.h), copied
    // before a change while it is.
    std::shared_ptr<history::ScenarioTallies> tallies_;
    // The first campaign whose tallies changed since they were read.
    std::optional<qint64> talliesFrom_;
    // The count of the campaigns the filter shows before countedUpTo_, the newest campaign
    // when it was made: a change of the newest campaigns counts only those again.
    std::optional<history::ScenarioCount> olderCount_;
    qint64 countedUpTo_ = 0;
};

}  // namespace marvek::history_view
