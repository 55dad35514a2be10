// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/campaign_search.h"

#include <algorithm>
#include <vector>

namespace marvek::history_view {

// Fills in the list of campaigns whose battles match the search text by the cheapest way that
// holds: sharing the applied list, splicing newly read ids onto its unchanged start, or reading
// the whole history.
CampaignFilter withBattlesMatching(CampaignFilter filter, const CampaignFilter& applied,
                                   const HistoryAccess& access, std::optional<qint64> changedFrom) {
    if (filter.search.isEmpty() || !access.can(HistoryAccess::Capability::SearchesBattles)) {
        filter.battlesMatching.reset();
        return filter;
    }
    // A null list means the battles were never read for this text, unlike an empty one, which
    // found none.
    const bool sameText = applied.search == filter.search && applied.battlesMatching;
    if (sameText && !changedFrom) {
        filter.battlesMatching = applied.battlesMatching;
        return filter;
    }
    // Dereferencing is sound here: with the same text, an empty changedFrom has already returned.
    if (!sameText || *changedFrom == HistoryAccess::anyCampaign) {
        filter.battlesMatching = std::make_shared<const std::vector<qint64>>(
            access.campaignsMatching(filter.search, HistoryAccess::anyCampaign));
        return filter;
    }
    const std::vector<qint64>& kept = *applied.battlesMatching;
    // The binary search needs ascending ids: from 3, 7, 9 with a change from 7, only 3 stays, and
    // newer ids 7, 12 give 3, 7, 12.
    std::vector<qint64> matching(kept.begin(),
                                 std::lower_bound(kept.begin(), kept.end(), *changedFrom));
    const std::vector<qint64> newer = access.campaignsMatching(filter.search, *changedFrom);
    matching.insert(matching.end(), newer.begin(), newer.end());
    // The same campaigns keep the same filter: the table is not filtered again whole.
    filter.battlesMatching = matching == kept
                                 ? applied.battlesMatching
                                 : std::make_shared<const std::vector<qint64>>(std::move(matching));
    return filter;
}

}  // namespace marvek::history_view
