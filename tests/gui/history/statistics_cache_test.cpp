// SPDX-License-Identifier: GPL-3.0-or-later
// What the scenario statistics keep between two counts, on plain rows without a widget: what
// a count reads again after each change, and that it counts what a count of everything does.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "history/scenario_statistics.h"
#include "history/scenario_tallies.h"
#include "history_window/campaign_filter.h"
#include "history_window/statistics_cache.h"
#include "history_window/statistics_counting.h"

namespace marvek::history_view {
namespace {

using history::BattleRecord;
using history::CampaignRecord;

// Everything but the id, the game and the state stays at its default. The id matters most here, as
// changes are told to the cache and read again by id, a higher one being a newer campaign.
CampaignRecord campaign(qint64 id, const char* game) {
    CampaignRecord c;
    c.id = id;
    c.game = QString::fromLatin1(game);
    c.state = history::CampaignState::Entered;
    return c;
}

// The scenario's name is made from its number, so two battles with the same number agree on the
// name: number 2 gives "SCENARIO 2" in whichever campaign it is fought.
BattleRecord battle(qint64 campaignId, int scenarioNumber, const char* outcome, double points) {
    BattleRecord b;
    b.campaign = campaignId;
    b.scenarioNumber = scenarioNumber;
    b.scenario = QStringLiteral("SCENARIO %1").arg(scenarioNumber);
    b.outcome = QString::fromLatin1(outcome);
    b.points = points;
    return b;
}

// The history as the cache reads it, counting its reads.
struct Rows {
    // The ids ascend in the order of the list, and the battles below are grouped by campaign in
    // the same order. The changes in the cases keep to this by inserting at the end of a
    // campaign's group.
    std::vector<CampaignRecord> campaigns{campaign(1, "MARVEK I"), campaign(2, "MARVEK I"),
                                          campaign(3, "MARVEK II"), campaign(4, "MARVEK II")};
    std::vector<BattleRecord> battles{battle(1, 1, "VICTORY", 300), battle(1, 2, "LOSS", -50),
                                      battle(2, 1, "VICTORY", 200), battle(3, 1, "LOSS", 0),
                                      battle(4, 2, "VICTORY", 150)};
    // Both counters are raised only by the functions that readAll() and readFrom() hand out. A
    // direct call of tallies() leaves them as they are.
    int readsOfAll = 0;
    std::vector<qint64> readsFrom;

    // Counts the battles afresh at each call, those of campaign `from` included: from 3 takes in
    // the last two of the five battles above, those of campaigns 3 and 4.
    history::ScenarioTallies tallies(qint64 from) const {
        history::ScenarioTallies counted = history::noTallies();
        for (const BattleRecord& b : battles) {
            if (b.campaign >= from)
                history::countBattle(counted, b.campaign, b.scenarioNumber, b.scenario, b.outcome,
                                     b.points);
        }
        return counted;
    }
    // The function returned holds `this`, so these rows must outlive it. It starts from the lowest
    // qint64, which no campaign id can fall below.
    StatisticsCache::ReadAll readAll() {
        return [this] {
            ++readsOfAll;
            return tallies(std::numeric_limits<qint64>::min());
        };
    }
    // Notes the id asked for before reading, so a test sees how often the cache read as well as
    // from where.
    StatisticsCache::ReadFrom readFrom() {
        return [this](qint64 from) {
            readsFrom.push_back(from);
            return tallies(from);
        };
    }
    // Every row of a table, a line each, to compare two counts.
    static QStringList lines(const history::ScenarioStatisticsTable& table) {
        // The outcome headings come first, so two tables with the same counts under differently
        // ordered outcomes don't compare equal.
        QStringList lines{table.outcomes.join(u',')};
        for (const history::ScenarioStatistics& row : table.rows) {
            QStringList outcomes;
            // A missing count is written "-" and not 0, which keeps "no count" and "counted none"
            // apart in the comparison.
            for (const std::optional<int>& count : row.outcomeCounts)
                outcomes << (count ? QString::number(*count) : QStringLiteral("-"));
            lines << QStringLiteral("%1 %2 %3: %4 [%5] %6")
                         .arg(row.game)
                         .arg(row.scenarioNumber)
                         .arg(row.scenario)
                         .arg(row.fought)
                         .arg(outcomes.join(u' '))
                         .arg(row.points);
        }
        return lines;
    }
    // Hands the cache both ways of reading and leaves the choice to it; the counters then tell
    // which it took.
    QStringList counted(StatisticsCache& cache, const CampaignFilter& filter) {
        return lines(cache.count(campaigns, filter, readAll(), readFrom()).table());
    }
    // What a count of everything, read whole, shows.
    QStringList countedWhole(const CampaignFilter& filter) const {
        // Goes round the cache and the counters, so it can be called between a count and the
        // checks on its reads without disturbing them.
        return lines(history::scenarioStatistics(tallies(std::numeric_limits<qint64>::min()),
                                                 shownCampaigns(campaigns, filter)));
    }
};

TEST(StatisticsCacheTest, ReadsAgainOnlyWhatAChangeTouchedAndCountsAsAWholeCountDoes) {
    struct Case {
        const char* name;
        // The change, told to the cache as the window tells it.
        std::function<void(Rows&, StatisticsCache&, CampaignFilter&)> change;
        // The reads expected of the second count alone, the one made after the change.
        int readsOfAll;
        std::vector<qint64> readsFrom;
    };
    const Case cases[] = {
        {"nothing changed", [](Rows&, StatisticsCache&, CampaignFilter&) {}, 0, {}},
        {"a battle of the newest campaign",
         [](Rows& rows, StatisticsCache& cache, CampaignFilter&) {
             rows.battles.push_back(battle(4, 3, "LOSS", 10));
             cache.campaignsChangedFrom(4);
         },
         0,
         {4}},
        {"a new campaign",
         [](Rows& rows, StatisticsCache& cache, CampaignFilter&) {
             rows.campaigns.push_back(campaign(5, "MARVEK I"));
             rows.battles.push_back(battle(5, 1, "VICTORY", 400));
             cache.campaignsChangedFrom(5);
         },
         0,
         {5}},
        {"an older campaign, counted again with the newer",
         [](Rows& rows, StatisticsCache& cache, CampaignFilter&) {
             // The battles stand as campaigns 1, 1, 2, 3, 4, so position 3 is just behind campaign
             // 2's only battle.
             rows.battles.insert(rows.battles.begin() + 3, battle(2, 2, "VICTORY", 120));
             cache.campaignsChangedFrom(2);
         },
         0,
         {2}},
        {"two changes before a count: read from the older",
         [](Rows& rows, StatisticsCache& cache, CampaignFilter&) {
             rows.battles.push_back(battle(4, 1, "VICTORY", 50));
             cache.campaignsChangedFrom(4);
             // Position 4 is just behind campaign 3's battle. The newer change is told first and
             // the older second, yet one read from 3 is expected, as it takes in campaign 4 too.
             rows.battles.insert(rows.battles.begin() + 4, battle(3, 2, "LOSS", -10));
             cache.campaignsChangedFrom(3);
         },
         0,
         {3}},
        {"another filter: the tallies kept, counted again",
         [](Rows&, StatisticsCache& cache, CampaignFilter& filter) {
             filter.game = QStringLiteral("MARVEK II");
             cache.filterChanged();
         },
         0,
         {}},
        {"the history read whole",
         [](Rows& rows, StatisticsCache& cache, CampaignFilter&) {
             // Takes away campaign 1's victory at scenario 1. No id is told to the cache this
             // time, so one read of everything is expected and none from an id.
             rows.battles.erase(rows.battles.begin());
             cache.forgetAll();
         },
         1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows;
        StatisticsCache cache;
        CampaignFilter filter;
        EXPECT_FALSE(cache.counted());
        // The first count fills the cache with a single whole read, which gives every case the
        // same start.
        EXPECT_EQ(rows.counted(cache, filter), rows.countedWhole(filter));
        EXPECT_EQ(rows.readsOfAll, 1);
        EXPECT_TRUE(cache.counted());

        c.change(rows, cache, filter);
        // Clears the reads of the first count, so that the numbers checked below belong to the
        // second.
        rows.readsOfAll = 0;
        rows.readsFrom.clear();
        EXPECT_EQ(rows.counted(cache, filter), rows.countedWhole(filter));
        EXPECT_EQ(rows.readsOfAll, c.readsOfAll);
        EXPECT_EQ(rows.readsFrom, c.readsFrom);
    }
}

TEST(StatisticsCacheTest, ACountMadeApartIsTakenAndSmallHistoriesAreCountedAtOnce) {
    Rows rows;
    StatisticsCache cache;
    CampaignFilter filter;
    // Nothing read yet: counted apart, where the tallies are read.
    ASSERT_TRUE(cache.beginCountApart(rows.readFrom()));
    EXPECT_EQ(cache.tallies(), nullptr);
    // Campaign 1 is the oldest, so reading from 1 takes in all the battles. The direct call leaves
    // the counters at zero for the checks below.
    const auto read = std::make_shared<history::ScenarioTallies>(rows.tallies(1));
    // The same 4, the newest campaign's id, goes to both the older count and the cache.
    cache.takeCounted(read, olderScenarioCount(*read, rows.campaigns, filter, 4), 4);
    EXPECT_TRUE(cache.counted());
    EXPECT_EQ(rows.counted(cache, filter), rows.countedWhole(filter));
    EXPECT_EQ(rows.readsOfAll, 0);
    EXPECT_TRUE(rows.readsFrom.empty());

    // A few tallies kept: quicker counted at once than on a thread.
    EXPECT_FALSE(cache.beginCountApart(rows.readFrom()));

    // A count apart whose filter is not the window's any more gives its tallies only.
    StatisticsCache another;
    // `read` holds tallies of all the campaigns whatever the filter, so it can still serve after
    // this change.
    filter.game = QStringLiteral("MARVEK I");
    ASSERT_TRUE(another.beginCountApart(rows.readFrom()));
    another.takeCounted(read, std::nullopt, 4);
    // No count came with the tallies, so the cache isn't counted yet; the next count works from
    // those tallies and reads nothing.
    EXPECT_FALSE(another.counted());
    EXPECT_EQ(rows.counted(another, filter), rows.countedWhole(filter));
    EXPECT_EQ(rows.readsOfAll, 0);
}

}  // namespace
}  // namespace marvek::history_view
