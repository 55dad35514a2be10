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
    ScenarioTallies tallies = noTallies();
    // Every battle in the order it is stored (by campaign: no sort), counted here: a GROUP BY
    // would have SQLite sort them all first, which costs more than the counting. The outcome
    // comes as its place among the outcomes, a number being quicker to read than a text, or
    // as the text of one that is not.
    QString sql = QStringLiteral("SELECT campaign, scenario_number, scenario, CASE outcome");
    QVariantList outcomes;
    for (qsizetype i = 0; i < tallies.outcomes.size(); ++i) {
        sql += QStringLiteral(" WHEN ? THEN %1").arg(i);
        outcomes << tallies.outcomes[i];
    }
    sql += QStringLiteral(" ELSE outcome END, points FROM battles ORDER BY campaign");
    QSqlQuery query = run(database, sql, outcomes);
    std::vector<ScenarioTally>& counted = tallies.tallies;
    size_t campaignStart = 0;  // the first tally of the campaign being read
    while (query.next()) {
        const qint64 campaign = query.value(0).toLongLong();
        const int number = query.value(1).toInt();
        const QString scenario = query.value(2).toString();
        const QVariant outcomeValue = query.value(3);
        const QString outcome = outcomeValue.typeId() == QMetaType::QString
                                    ? outcomeValue.toString()
                                    : tallies.outcomes.value(outcomeValue.toInt());
        const double points = query.value(4).toDouble();
        if (campaignStart == counted.size() || counted[campaignStart].campaign != campaign)
            campaignStart = counted.size();
        const auto tally = std::find_if(
            counted.begin() + static_cast<std::ptrdiff_t>(campaignStart), counted.end(),
            [&](const ScenarioTally& t) {
                return t.scenarioNumber == number && t.outcome == outcome && t.scenario == scenario;
            });
        if (tally == counted.end()) {
            counted.push_back({campaign, number, scenario, outcome, 1, points});
        } else {
            ++tally->count;
            tally->points += points;
        }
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
