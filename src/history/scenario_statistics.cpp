// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/scenario_statistics.h"

#include <QHash>
#include <algorithm>
#include <tuple>

// Plain code over plain rows, built into the history window's module too: the window folds
// the statistics again at each change of its filter without reading the history again.
namespace marvek::history {

namespace {

ScenarioStatistics emptyRow(const QString& game, int number, const QString& scenario,
                            const QStringList& allOutcomes, const QStringList* gameOutcomes) {
    ScenarioStatistics row{game, number, scenario, 0, {}, 0};
    row.outcomeCounts.reserve(static_cast<size_t>(allOutcomes.size()));
    for (const QString& outcome : allOutcomes) {
        row.outcomeCounts.push_back(
            gameOutcomes && gameOutcomes->contains(outcome) ? std::optional<int>(0) : std::nullopt);
    }
    return row;
}

}  // namespace

std::optional<double> ScenarioStatistics::averagePoints() const {
    if (fought == 0)
        return std::nullopt;
    return points / fought;
}

ScenarioStatisticsTable scenarioStatistics(const ScenarioTallies& tallies,
                                           const std::vector<CampaignRecord>& campaigns) {
    QHash<qint64, QString> gameOf;
    gameOf.reserve(static_cast<qsizetype>(campaigns.size()));
    QStringList games;
    for (const CampaignRecord& campaign : campaigns) {
        gameOf.insert(campaign.id, campaign.game);
        if (!games.contains(campaign.game))
            games << campaign.game;
    }
    ScenarioStatisticsFold fold(tallies, games);
    for (const ScenarioTally& tally : tallies.tallies) {
        const auto game = gameOf.constFind(tally.campaign);
        if (game != gameOf.cend())
            fold.add(tally, *game);
    }
    return std::move(fold).table();
}

ScenarioStatisticsFold::ScenarioStatisticsFold(const ScenarioTallies& tables,
                                               const QStringList& games)
    : tables_(tables) {
    table_.outcomes = tables.outcomes;
    // Every scenario of each game that has a campaign in the set, fought or not.
    for (const GameTables& game : tables.games) {
        if (!games.contains(game.game))
            continue;
        for (const auto& [number, name] : game.scenarios) {
            rowOf_.insert({game.game, number, name}, table_.rows.size());
            table_.rows.push_back(
                emptyRow(game.game, number, name, table_.outcomes, &game.outcomes));
        }
    }
    known_ = table_.rows.size();
}

void ScenarioStatisticsFold::add(const ScenarioTally& tally, const QString& game) {
    const RowKey key{game, tally.scenarioNumber, tally.scenario};
    auto at = rowOf_.constFind(key);
    if (at == rowOf_.cend()) {
        const auto tables = std::find_if(tables_.games.begin(), tables_.games.end(),
                                         [&game](const GameTables& t) { return t.game == game; });
        at = rowOf_.insert(key, table_.rows.size());
        table_.rows.push_back(
            emptyRow(game, tally.scenarioNumber, tally.scenario, table_.outcomes,
                     tables != tables_.games.end() ? &tables->outcomes : nullptr));
    }
    ScenarioStatistics& row = table_.rows[*at];
    row.fought += tally.count;
    row.points += tally.points;
    const qsizetype outcome = table_.outcomes.indexOf(tally.outcome);
    if (outcome >= 0) {
        std::optional<int>& count = row.outcomeCounts[static_cast<size_t>(outcome)];
        count = count.value_or(0) + tally.count;
    }
}

ScenarioStatisticsTable ScenarioStatisticsFold::table() && {
    // What lies outside the games' tables follows them, by game (none last) and number.
    std::sort(table_.rows.begin() + static_cast<std::ptrdiff_t>(known_), table_.rows.end(),
              [](const ScenarioStatistics& a, const ScenarioStatistics& b) {
                  return std::make_tuple(a.game.isEmpty(), a.game, a.scenarioNumber, a.scenario) <
                         std::make_tuple(b.game.isEmpty(), b.game, b.scenarioNumber, b.scenario);
              });
    return std::move(table_);
}

}  // namespace marvek::history
