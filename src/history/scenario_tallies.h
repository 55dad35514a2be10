// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <limits>

#include "history/history_records.h"

// The history's battles counted by campaign, scenario and outcome in one pass of the
// database, with the rules' tables of both games, for the scenario statistics.
namespace marvek::history {

// The tallies of the campaigns from `from` on (of all of them by default), in campaign order.
// Throws the HistoryProblem of a read that failed.
ScenarioTallies readScenarioTallies(const QSqlDatabase& database,
                                    qint64 from = std::numeric_limits<qint64>::min());

// Counts one battle into the tallies, the battles being counted in campaign order.
void countBattle(ScenarioTallies& tallies, qint64 campaign, int scenarioNumber,
                 const QString& scenario, const QString& outcome, double points);

// The rules' tables of both games and their outcomes, with no battle counted yet.
ScenarioTallies noTallies();

}  // namespace marvek::history
