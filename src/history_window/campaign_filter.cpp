// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/campaign_filter.h"

#include <algorithm>

namespace marvek::history_view {

namespace {

using history::CampaignRecord;
using history::CampaignState;

// Decides which campaigns are listed, both for a plain list of records and for the sorted table
// model. Both ways go through one test, CampaignFilter::shows, so the table and a list made with
// the same filter agree. The model keeps its own copy of the filter and tests its rows again when
// a different one is set.
bool isSetAside(CampaignState state) {
    return state == CampaignState::Abandoned || state == CampaignState::Replaced;
}

// True when the campaign's span of days overlaps the asked one. A campaign of 3 to 10 May passes a
// `from` of 8 May, since 10 >= 8, but fails a `to` of 2 May, since 3 > 2. Without an end, the
// start day serves as both.
bool playedBetween(const CampaignRecord& campaign, const std::optional<QDate>& from,
                   const std::optional<QDate>& to) {
    if (!campaign.started.isValid())
        return false;
    const QDateTime last = campaign.ended.isValid() ? campaign.ended : campaign.started;
    return (!from || last.date() >= *from) && (!to || campaign.started.date() <= *to);
}

}  // namespace

bool CampaignFilter::shows(const CampaignRecord& campaign) const {
    if (campaign.hidden != hiddenOnly)
        return false;
    if (game && campaign.game != *game)
        return false;
    if (player && campaign.player != *player)
        return false;
    if ((from || to) && !playedBetween(campaign, from, to))
        return false;
    // The binary search needs the ids in ascending order; while the pointer is null, only player
    // and note can match.
    if (!search.isEmpty() && !campaign.player.contains(search, Qt::CaseInsensitive) &&
        !campaign.note.contains(search, Qt::CaseInsensitive) &&
        !(battlesMatching &&
          std::binary_search(battlesMatching->begin(), battlesMatching->end(), campaign.id)))
        return false;
    if (hiddenOnly)
        return true;
    // A chosen state outranks the check box: choosing Abandoned lists those campaigns even with
    // showSetAside off.
    if (state)
        return campaign.state == *state;
    return showSetAside || !isSetAside(campaign.state);
}

std::vector<CampaignRecord> shownCampaigns(std::span<const CampaignRecord> all,
                                           const CampaignFilter& filter) {
    std::vector<CampaignRecord> shown;
    shown.reserve(all.size());
    for (const CampaignRecord& campaign : all) {
        if (filter.shows(campaign))
            shown.push_back(campaign);
    }
    return shown;
}

// With ids 2, 5 and 9, a `from` of 6 gives the campaign 9, and 10 gives the end. The iterator
// points into the caller's vector and lasts only until that changes.
std::vector<CampaignRecord>::const_iterator campaignsFrom(
    const std::vector<CampaignRecord>& campaigns, qint64 from) {
    return std::lower_bound(
        campaigns.begin(), campaigns.end(), from,
        [](const CampaignRecord& campaign, qint64 id) { return campaign.id < id; });
}

CampaignFilterModel::CampaignFilterModel(CampaignTableModel* campaigns, QObject* parent)
    : SortedRecords(parent), campaigns_(campaigns) {
    setSourceModel(campaigns);
    setSortRole(history_view::sortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void CampaignFilterModel::setFilter(const CampaignFilter& filter) {
    // The matching battles compare by pointer, so a new list with the same ids still counts as a
    // change.
    if (filter == filter_)
        return;
    // Stored first, because filtering again reads filter_ through filterAcceptsRow.
    filter_ = filter;
    invalidateFilter();
}

bool CampaignFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid())
        return false;
    const auto& records = campaigns_->records();
    return sourceRow >= 0 && static_cast<size_t>(sourceRow) < records.size() &&
           filter_.shows(records[static_cast<size_t>(sourceRow)]);
}

}  // namespace marvek::history_view
