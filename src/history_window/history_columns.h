// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "history/history_records.h"
#include "history_window/record_table_model.h"

// The columns of the history window's two tables.
namespace marvek::history_view {

std::span<const RecordColumn<history::CampaignRecord>> campaignColumns();
std::span<const RecordColumn<history::BattleRecord>> battleColumns();

// The column of the campaign table sorted by when the window opens: the first battle.
int startedColumn();

using CampaignTableModel = RecordTableModel<history::CampaignRecord>;
using BattleTableModel = RecordTableModel<history::BattleRecord>;

}  // namespace marvek::history_view
