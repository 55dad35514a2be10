// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "history/history_records.h"
#include "history_window/campaign_filter.h"

// The line under the campaign table for each game: how many of its campaigns the filter shows
// out of all the history has, and the best and the average final score of those shown that
// have one.
namespace marvek::history_view {

// One line per game: the two games first, then any other the history holds, and last the
// campaigns recorded before a game was chosen, under "(no game)".
QStringList gameSummaries(const std::vector<history::CampaignRecord>& campaigns,
                          const CampaignFilter& filter);

}  // namespace marvek::history_view
