// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

#include "history/history_records.h"

// How each scenario of each game went across a set of campaigns: how often it was fought,
// how often it ended in each outcome, and the points it earned on average. A retreat is one
// of its outcomes, earning nothing, so that the outcomes' shares add up to the whole.
namespace marvek::history {

struct ScenarioStatistics {
    QString game;
    int scenarioNumber = 0;
    QString scenario;
    int fought = 0;
    // One for each of the table's outcomes; nothing for an outcome the game does not have.
    std::vector<std::optional<int>> outcomeCounts;
    double points = 0;

    // Nothing while the scenario was never fought.
    std::optional<double> averagePoints() const;
};

struct ScenarioStatisticsTable {
    QStringList outcomes;  // every outcome of both games, the one worth the most first
    // The games' scenarios in the order of the games and of their numbers, each of a game
    // with a campaign in the set, fought or not; then what was fought elsewhere (a scenario
    // outside its game's table, a game the tables do not know, the campaigns of no game).
    std::vector<ScenarioStatistics> rows;
};

// The statistics being counted, tally by tally in the order of the tallies. Counting the same
// tallies in the same order gives the same statistics, whether in one go or part by part:
// the history window keeps the count of its older campaigns and counts again only the newest.
class ScenarioCount {
public:
    // With the games' tables and outcomes of `tables`, nothing counted yet.
    explicit ScenarioCount(const ScenarioTallies& tables);

    // Counts the tallies among `tallies` of the campaigns in `campaigns`, and those campaigns'
    // games, whose scenarios are then shown fought or not.
    void add(std::span<const ScenarioTally> tallies, const std::vector<CampaignRecord>& campaigns);

    ScenarioStatisticsTable table() const;

private:
    struct RowKey {
        QString game;
        int number;
        QString scenario;
        bool operator==(const RowKey&) const = default;
        friend size_t qHash(const RowKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.game, key.number, key.scenario);
        }
    };
    const GameTables* tablesOf(const QString& game) const;

    std::vector<GameTables> games_;
    QStringList outcomes_;
    std::vector<bool> gameCounted_;  // one for each of games_
    QHash<RowKey, ScenarioStatistics> rows_;
};

// Folds the tallies of the campaigns in `campaigns` only; cheap enough to do again at every
// change of the set.
ScenarioStatisticsTable scenarioStatistics(const ScenarioTallies& tallies,
                                           const std::vector<CampaignRecord>& campaigns);

}  // namespace marvek::history
