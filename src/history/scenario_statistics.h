// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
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

// Folds the tallies of the campaigns in `campaigns` only; cheap enough to do again at every
// change of the set.
ScenarioStatisticsTable scenarioStatistics(const ScenarioTallies& tallies,
                                           const std::vector<CampaignRecord>& campaigns);

// The same fold a tally at a time, for tallies that are not kept whole (the export of a long
// history): added in the order scenarioStatistics takes them, they give its table.
class ScenarioStatisticsFold {
public:
    // The tables of the games; every scenario of each of `games` has its row, fought or not.
    ScenarioStatisticsFold(const ScenarioTallies& tables, const QStringList& games);
    // A tally of a campaign of `game` in the set.
    void add(const ScenarioTally& tally, const QString& game);
    ScenarioStatisticsTable table() &&;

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
    const ScenarioTallies& tables_;
    ScenarioStatisticsTable table_;
    QHash<RowKey, size_t> rowOf_;
    size_t known_ = 0;  // the rows of the games' tables, before what was fought elsewhere
};

}  // namespace marvek::history
