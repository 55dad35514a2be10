// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <span>
#include <string_view>

// The columns of the history's tables in the one order every statement names, binds and reads
// them in.
namespace marvek::history {

inline constexpr auto campaignColumnNames = std::to_array<std::string_view>(
    {"id", "player", "game", "type", "difficulty", "started", "ended", "war_outcome", "final_score",
     "hall_of_fame_row", "state", "replaced_by", "ended_war_outcome", "closed"});

// Those read back as a BattleRecord come first, up to the time it was recorded.
inline constexpr auto battleColumnNames = std::to_array<std::string_view>(
    {"campaign", "order", "battle", "scenario_number", "scenario", "outcome", "points",
     "campaign_score", "war_phase", "medals", "second_medals", "england", "russia", "usa",
     "recorded", "battles_after", "retreats_after"});

constexpr int battleRecordColumnCount = [] {
    for (size_t i = 0; i < battleColumnNames.size(); ++i) {
        if (battleColumnNames[i] == "recorded")
            return static_cast<int>(i) + 1;
    }
    return 0;
}();

// "id, player, ..." for a statement, each name quoted where SQL needs it ("order").
QString columnList(std::span<const std::string_view> names);

}  // namespace marvek::history
