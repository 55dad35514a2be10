// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <optional>

#include "history/history_records.h"

// The history's battles counted by campaign, scenario and outcome in one pass of the
// database, with the rules' tables of both games, for the scenario statistics.
namespace marvek::history {

// Nothing when the database could not be read.
std::optional<ScenarioTallies> readScenarioTallies(const QSqlDatabase& database);

// The outcomes and scenarios of both games, from the rules' own tables.
std::vector<GameTables> gameTables();

}  // namespace marvek::history
