// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>

#include "history/history_records.h"

// The history's battles counted by campaign, scenario and outcome in one pass of the
// database, with the rules' tables of both games, for the scenario statistics.
namespace marvek::history {

// Throws the HistoryProblem of a read that failed.
ScenarioTallies readScenarioTallies(const QSqlDatabase& database);

// Takes one battle out of the tally it is counted in.
void leaveOut(ScenarioTallies& tallies, const BattleRecord& battle);

// The rules' tables of both games and their outcomes, with no battle counted yet.
ScenarioTallies noTallies();

}  // namespace marvek::history
