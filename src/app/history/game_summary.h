// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "history/history_records.h"

// The line under the campaign table for each game: how many campaigns it has in the history,
// and the best and the average final score of those that have one.
namespace marvek::history_view {

// One line per game, the two games first and then any other the history holds.
QStringList gameSummaries(const std::vector<history::CampaignRecord>& campaigns);

}  // namespace marvek::history_view
