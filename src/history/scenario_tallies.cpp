// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/scenario_tallies.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "battle/battle_points.h"
#include "battle/recording.h"
#include "campaign/scenarios.h"
#include "history/sql_statements.h"

namespace marvek::history {

namespace {

// The outcomes and scenarios of both games, from the rules' own tables.
std::vector<GameTables> gameTables() {
    std::vector<GameTables> games;
    for (const QString* game : {&marvekOne, &marvekTwo}) {
        GameTables tables{*game, gameOutcomes(*game), {}};
        for (int number = 1; number <= scenarioCount; ++number) {
            const std::optional<Scenario> known = scenario(number);
            if (known && known->game == game)
                tables.scenarios.emplace_back(number, QString::fromLatin1(known->name));
        }
        games.push_back(std::move(tables));
    }
    return games;
}

}  // namespace

ScenarioTallies noTallies() {
    return {gameTables(), outcomesByWorth(), {}};
}

ScenarioTallies readScenarioTallies(const QSqlDatabase& database) {
    QSqlQuery query = run(
        database, QStringLiteral("SELECT campaign, scenario_number, scenario, outcome, count(*), "
                                 "total(points) FROM battles "
                                 "GROUP BY campaign, scenario_number, scenario, outcome"));
    ScenarioTallies tallies = noTallies();
    while (query.next()) {
        tallies.tallies.push_back({query.value(0).toLongLong(), query.value(1).toInt(),
                                   query.value(2).toString(), query.value(3).toString(),
                                   query.value(4).toInt(), query.value(5).toDouble()});
    }
    endOfRows(query);
    return tallies;
}

void leaveOut(ScenarioTallies& tallies, const BattleRecord& battle) {
    const auto tally = std::find_if(
        tallies.tallies.begin(), tallies.tallies.end(), [&battle](const ScenarioTally& tally) {
            return tally.campaign == battle.campaign &&
                   tally.scenarioNumber == battle.scenarioNumber &&
                   tally.scenario == battle.scenario && tally.outcome == battle.outcome;
        });
    if (tally == tallies.tallies.end())
        return;
    tally->points -= battle.points;
    if (--tally->count == 0)
        tallies.tallies.erase(tally);
}

}  // namespace marvek::history
