// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/scenario_statistics.h"

#include <QHash>
#include <algorithm>
#include <tuple>

// Plain code over plain rows, built into the history window's module too: the window folds
// the statistics again at each change of its filter without reading the history again.
namespace marvek::history {

namespace {

struct RowKey {
    QString game;
    int number;
    QString scenario;
    bool operator==(const RowKey&) const = default;
};

size_t qHash(const RowKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.game, key.number, key.scenario);
}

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
    ScenarioStatisticsTable table;
    table.outcomes = tallies.outcomes;
    QHash<qint64, QString> gameOf;
    gameOf.reserve(static_cast<qsizetype>(campaigns.size()));
    for (const CampaignRecord& campaign : campaigns)
        gameOf.insert(campaign.id, campaign.game);

    QHash<RowKey, size_t> rowOf;
    const auto tablesOf = [&tallies](const QString& game) -> const GameTables* {
        for (const GameTables& tables : tallies.games) {
            if (tables.game == game)
                return &tables;
        }
        return nullptr;
    };
    // Every scenario of each game that has a campaign in the set, fought or not.
    for (const GameTables& tables : tallies.games) {
        if (std::none_of(campaigns.begin(), campaigns.end(),
                         [&tables](const CampaignRecord& c) { return c.game == tables.game; }))
            continue;
        for (const auto& [number, name] : tables.scenarios) {
            rowOf.insert({tables.game, number, name}, table.rows.size());
            table.rows.push_back(
                emptyRow(tables.game, number, name, table.outcomes, &tables.outcomes));
        }
    }
    const size_t known = table.rows.size();
    for (const ScenarioTally& tally : tallies.tallies) {
        const auto game = gameOf.constFind(tally.campaign);
        if (game == gameOf.cend())
            continue;
        const RowKey key{*game, tally.scenarioNumber, tally.scenario};
        auto at = rowOf.constFind(key);
        if (at == rowOf.cend()) {
            const GameTables* tables = tablesOf(*game);
            at = rowOf.insert(key, table.rows.size());
            table.rows.push_back(emptyRow(*game, tally.scenarioNumber, tally.scenario,
                                          table.outcomes, tables ? &tables->outcomes : nullptr));
        }
        ScenarioStatistics& row = table.rows[*at];
        row.fought += tally.count;
        row.points += tally.points;
        const qsizetype outcome = table.outcomes.indexOf(tally.outcome);
        if (outcome >= 0) {
            std::optional<int>& count = row.outcomeCounts[static_cast<size_t>(outcome)];
            count = count.value_or(0) + tally.count;
        }
    }
    // What lies outside the games' tables follows them, by game (none last) and number.
    std::sort(table.rows.begin() + static_cast<std::ptrdiff_t>(known), table.rows.end(),
              [](const ScenarioStatistics& a, const ScenarioStatistics& b) {
                  return std::make_tuple(a.game.isEmpty(), a.game, a.scenarioNumber, a.scenario) <
                         std::make_tuple(b.game.isEmpty(), b.game, b.scenarioNumber, b.scenario);
              });
    return table;
}

}  // namespace marvek::history
