// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/scenario_statistics.h"

#include <QSet>
#include <algorithm>
#include <tuple>

// Plain code over plain rows, built into the history window's module too: the window folds
// the statistics again at each change of its filter without reading the history again.
namespace marvek::history {

namespace {

// Folds tallies kept per campaign into one row for each game, scenario number and scenario name.
// add() looks up the game of each tally's campaign and sums into a hash of rows, so it can be
// called again with further tallies; table() only reads that hash. It lists the scenarios of the
// counted games first, taking a blank row where nothing was fought, then the remaining rows
// sorted. A blank row holds 0 for an outcome its game has and nothing for any other.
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

// The flags take their size from games_, which must therefore stay declared before gameCounted_:
// members are initialised in the order of their declaration.
ScenarioCount::ScenarioCount(const ScenarioTallies& tables)
    : games_(tables.games), outcomes_(tables.outcomes), gameCounted_(games_.size(), false) {}

// Null for a game the tables do not list; otherwise the pointer leads into games_ and lasts only
// while that vector is unchanged.
const GameTables* ScenarioCount::tablesOf(const QString& game) const {
    for (const GameTables& tables : games_) {
        if (tables.game == game)
            return &tables;
    }
    return nullptr;
}

void ScenarioCount::add(std::span<const ScenarioTally> tallies,
                        const std::vector<CampaignRecord>& campaigns) {
    QHash<qint64, QString> gameOf;
    gameOf.reserve(static_cast<qsizetype>(campaigns.size()));
    for (const CampaignRecord& campaign : campaigns)
        gameOf.insert(campaign.id, campaign.game);
    // A flag once set stays set, so a later call with other campaigns keeps the earlier games
    // shown. A campaign without a single tally sets it too.
    for (size_t i = 0; i < games_.size(); ++i) {
        gameCounted_[i] = gameCounted_[i] || std::any_of(campaigns.begin(), campaigns.end(),
                                                         [this, i](const CampaignRecord& c) {
                                                             return c.game == games_[i].game;
                                                         });
    }
    for (const ScenarioTally& tally : tallies) {
        // Here the set of campaigns acts as the filter: a tally whose campaign was not passed in
        // is skipped.
        const auto game = gameOf.constFind(tally.campaign);
        if (game == gameOf.cend())
            continue;
        auto row = rows_.find({*game, tally.scenarioNumber, tally.scenario});
        if (row == rows_.end()) {
            const GameTables* tables = tablesOf(*game);
            row = rows_.insert({*game, tally.scenarioNumber, tally.scenario},
                               emptyRow(*game, tally.scenarioNumber, tally.scenario, outcomes_,
                                        tables ? &tables->outcomes : nullptr));
        }
        row->fought += tally.count;
        row->points += tally.points;
        // An outcome outside the list has no column, yet its battles and points are already in the
        // row's totals.
        const qsizetype outcome = outcomes_.indexOf(tally.outcome);
        if (outcome >= 0) {
            std::optional<int>& count = row->outcomeCounts[static_cast<size_t>(outcome)];
            // A count that was nothing becomes a number once such a battle turns up: nothing and a
            // tally of 2 give 2, then a tally of 3 gives 5.
            count = count.value_or(0) + tally.count;
        }
    }
}

ScenarioStatisticsTable ScenarioCount::table() const {
    ScenarioStatisticsTable table;
    table.outcomes = outcomes_;
    // Every scenario of each game that has a campaign in the set, fought or not.
    QSet<RowKey> inTables;
    for (size_t i = 0; i < games_.size(); ++i) {
        if (!gameCounted_[i])
            continue;
        const GameTables& tables = games_[i];
        for (const auto& [number, name] : tables.scenarios) {
            const RowKey key{tables.game, number, name};
            // Noted whether fought or not, so that the pass over rows_ below does not add the
            // scenario a second time.
            inTables.insert(key);
            const auto row = rows_.constFind(key);
            table.rows.push_back(row != rows_.cend() ? *row
                                                     : emptyRow(tables.game, number, name,
                                                                outcomes_, &tables.outcomes));
        }
    }
    // Rows before this index keep the order of the tables; only those after it are sorted, as a
    // hash yields them in no dependable order.
    const size_t known = table.rows.size();
    for (auto row = rows_.cbegin(); row != rows_.cend(); ++row) {
        if (!inTables.contains(row.key()))
            table.rows.push_back(*row);
    }
    // What lies outside the games' tables follows them, by game (none last) and number.
    std::sort(table.rows.begin() + static_cast<std::ptrdiff_t>(known), table.rows.end(),
              [](const ScenarioStatistics& a, const ScenarioStatistics& b) {
                  // False sorts before true, so rows with a game come ahead of those without one.
                  return std::make_tuple(a.game.isEmpty(), a.game, a.scenarioNumber, a.scenario) <
                         std::make_tuple(b.game.isEmpty(), b.game, b.scenarioNumber, b.scenario);
              });
    return table;
}

ScenarioStatisticsTable scenarioStatistics(const ScenarioTallies& tallies,
                                           const std::vector<CampaignRecord>& campaigns) {
    ScenarioCount count(tallies);
    count.add(tallies.tallies, campaigns);
    return count.table();
}

}  // namespace marvek::history
