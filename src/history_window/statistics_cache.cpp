// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/statistics_cache.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "history_window/history_access.h"
#include "history_window/statistics_counting.h"

namespace marvek::history_view {

namespace {

// The tallies of `tallies`, kept in campaign order, from the campaign `from` on.
std::vector<history::ScenarioTally>::iterator talliesFrom(
    std::vector<history::ScenarioTally>& tallies, qint64 from) {
    // Relies on ascending campaign ids. With tallies of campaigns 3, 5, 5, 8, a `from` of 5 gives
    // the first 5, and 6 gives the 8.
    return std::lower_bound(
        tallies.begin(), tallies.end(), from,
        [](const history::ScenarioTally& tally, qint64 id) { return tally.campaign < id; });
}

}  // namespace

// Lets go of this cache's share of the tallies only; a count that still holds them keeps them
// alive.
void StatisticsCache::forgetAll() {
    tallies_.reset();
    talliesFrom_.reset();
    olderCount_.reset();
}

void StatisticsCache::campaignsChangedFrom(qint64 from) {
    // Changes add up until the next read: 12 and then 9 leave 9, so one read covers both.
    talliesFrom_ = std::min(talliesFrom_.value_or(from), from);
}

void StatisticsCache::filterChanged() {
    olderCount_.reset();
}

// The tallies of the campaigns that changed since they were read, in place of the old ones.
void StatisticsCache::takeNewerTallies(const ReadFrom& readFrom) {
    if (!talliesFrom_)
        return;
    // Another holder may be reading these tallies on its thread, so the erase and insert below
    // work on a copy of them.
    if (tallies_.use_count() > 1)
        tallies_ = std::make_shared<history::ScenarioTallies>(*tallies_);
    std::vector<history::ScenarioTally>& kept = tallies_->tallies;
    // Cutting off the tail first lets the new tallies go on at the end, which keeps the campaign
    // order the binary searches need.
    kept.erase(talliesFrom(kept, *talliesFrom_), kept.end());
    history::ScenarioTallies newer = readFrom(*talliesFrom_);
    kept.insert(kept.end(), std::make_move_iterator(newer.tallies.begin()),
                std::make_move_iterator(newer.tallies.end()));
    // The older count holds campaigns below countedUpTo_ only: with 40 there, a change from 40 on
    // leaves it valid, one from 39 on does not.
    if (*talliesFrom_ < countedUpTo_)
        olderCount_.reset();
    talliesFrom_.reset();
}

// The older campaigns' count is kept, and the newest campaigns' tallies are counted on after
// it, in the order a count of all of them takes.
history::ScenarioCount StatisticsCache::count(const std::vector<history::CampaignRecord>& campaigns,
                                              const CampaignFilter& filter, const ReadAll& readAll,
                                              const ReadFrom& readFrom) {
    if (!tallies_) {
        tallies_ = std::make_shared<history::ScenarioTallies>(readAll());
        talliesFrom_.reset();
        olderCount_.reset();
    }
    // Has to come before the look at olderCount_, which it may drop.
    takeNewerTallies(readFrom);
    std::vector<history::ScenarioTally>& tallies = tallies_->tallies;
    if (!olderCount_) {
        // With campaigns 1 to 40 the bound is 40: the older count takes 1 to 39, and 40 is added
        // afresh below.
        countedUpTo_ = campaigns.empty() ? HistoryAccess::anyCampaign : campaigns.back().id;
        olderCount_ = olderScenarioCount(*tallies_, campaigns, filter, countedUpTo_);
    }
    // A copy, since adding the newest campaign to the kept count would count it twice at the next
    // call.
    history::ScenarioCount count = *olderCount_;
    count.add(
        std::span(talliesFrom(tallies, countedUpTo_), tallies.end()),
        shownCampaigns(std::span(campaignsFrom(campaigns, countedUpTo_), campaigns.end()), filter));
    return count;
}

bool StatisticsCache::beginCountApart(const ReadFrom& readFrom) {
    if (tallies_) {
        if (tallies_->tallies.size() < countedAtOnce)
            return false;
        takeNewerTallies(readFrom);
    } else {
        // With no tallies kept, all are to be read anew, so a pending partial change has nothing
        // left to replace.
        talliesFrom_.reset();
        olderCount_.reset();
    }
    return true;
}

void StatisticsCache::takeCounted(std::shared_ptr<history::ScenarioTallies> tallies,
                                  std::optional<history::ScenarioCount> olderCount,
                                  qint64 countedUpTo) {
    if (!tallies_) {
        tallies_ = std::move(tallies);
        talliesFrom_.reset();
    }
    // A count already kept stays. The bound is taken together with its count, as each means
    // nothing without the other.
    if (!olderCount_ && olderCount) {
        olderCount_ = std::move(olderCount);
        countedUpTo_ = countedUpTo;
    }
}

}  // namespace marvek::history_view
