// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "history/history_records.h"

class QTableView;

namespace marvek::history_view {

// Shows the battle table's columns of the countries' collapse points (England, Russia, USA)
// only where the campaign has them: always for the second game, whose rules count them, and
// for another campaign only where a battle of it holds any.
void showCollapseColumnsOf(QTableView* battleTable, const history::CampaignRecord* campaign,
                           const std::vector<history::BattleRecord>& battles);

}  // namespace marvek::history_view
