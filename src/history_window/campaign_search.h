// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "history_window/campaign_filter.h"
#include "history_window/history_access.h"

// The search's share in the battles (their scenarios and notes), which the campaigns' rows do
// not hold: read from the history, only while there is a text to search, and only again for
// what changed.
namespace marvek::history_view {

// `filter` with the campaigns whose battles hold its text. Those of `applied` (the filter in
// use) are kept when its text is the same: all of them when the history did not change
// (`changedFrom` nothing), those before `changedFrom` otherwise, the rest read again. Read
// whole for another text, or when `changedFrom` is HistoryAccess::anyCampaign.
CampaignFilter withBattlesMatching(CampaignFilter filter, const CampaignFilter& applied,
                                   const HistoryAccess& access, std::optional<qint64> changedFrom);

}  // namespace marvek::history_view
