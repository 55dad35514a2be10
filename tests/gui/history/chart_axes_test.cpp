// SPDX-License-Identifier: GPL-3.0-or-later
// The charts' axes worked out without a widget: the round steps of a grid, where the score
// chart's battles stand and which of their numbers it labels, and the ranges of its two value
// axes on their one grid.

#include "history_window/chart_axes.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <limits>
#include <vector>

namespace marvek::history_view {
namespace {

// Runs tables of named inputs through the axis functions and compares the results with worked
// numbers. The functions build on one another: battleNumbers gives each row a number, slotOf turns
// row and number into a place on a half-step scale, battleLabels gives places on that same scale,
// and valueRanges takes extents of the kind that widened and united make. SCOPED_TRACE puts the
// case's name into a failure. The tests share no state and can run in any order.
constexpr double noNumber = std::numeric_limits<double>::quiet_NaN();

TEST(ChartAxes, RoundStepIsTheSmallestOf1And2And2Point5And5TimesAPowerOfTenAtLeastTheValue) {
    const struct {
        const char* name;
        double value;
        double step;
    } cases[] = {
        {"zero", 0, 1},
        {"below zero", -3, 1},
        {"no number", noNumber, 1},
        {"a round step itself", 2, 2},
        {"a hair above one, as a sum leaves it", 2 * (1 + 1e-12), 2},
        {"just above 1", 1.2, 2},
        {"between 2 and 2.5", 2.1, 2.5},
        {"between 2.5 and 5", 2.6, 5},
        {"above 5: the next power of ten", 5.1, 10},
        {"hundreds", 167.5, 200},
        {"thousands", 7300, 10000},
        {"below 1", 0.03, 0.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(niceStep(c.value), c.step);
    }
}

history::BattleRecord row(const char* battle, const char* outcome) {
    history::BattleRecord record;
    record.battle = QString::fromLatin1(battle);
    record.outcome = QString::fromLatin1(outcome);
    return record;
}

// A battle n stands at 2n and a retreat at 2n + 1, n being the battle before it, so two retreats
// in a row share a place: both at 63 after battle 31. Without a battle before, n is 0 and the
// retreat stands at 1.
TEST(ChartAxes, BattlesStandAtTheirNumbersAndRetreatsJustAfterTheBattleBefore) {
    const struct {
        const char* name;
        std::vector<history::BattleRecord> rows;
        std::vector<int> numbers;
        std::vector<int> slots;
    } cases[] = {
        {"battles and a retreat",
         {row("1", "VICTORY"), row("2", "LOSS"), row("", "RETREAT"), row("3", "VICTORY")},
         {1, 2, 2, 3},
         {2, 4, 5, 6}},
        {"a campaign under way, retreats in a row",
         {row("31", "VICTORY"), row("", "RETREAT"), row("", "RETREAT")},
         {31, 31, 31},
         {62, 63, 63}},
        {"a retreat first, before battle 1",
         {row("", "RETREAT"), row("1", "LOSS")},
         {0, 1},
         {1, 2}},
        {"a battle whose number is no number: the one after the battle before",
         {row("4", "VICTORY"), row("x", "VICTORY"), row("", "DRAW")},
         {4, 5, 6},
         {8, 10, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> numbers = battleNumbers(c.rows);
        EXPECT_EQ(numbers, c.numbers);
        std::vector<int> slots;
        // The second bound matters when battleNumbers returns too few: the EXPECT above reports it
        // but does not stop the test.
        for (size_t i = 0; i < c.rows.size() && i < numbers.size(); ++i)
            slots.push_back(slotOf(c.rows[i], numbers[i]));
        EXPECT_EQ(slots, c.slots);
    }
}

// The step grows once more than eleven labels would be needed: 1 to 24 by twos gives twelve, so
// fives are taken; 1 to 60 by fives gives twelve, so tens.
TEST(ChartAxes, BattleNumbersAreLabelledEveryOneOrEvery2nd5th10thAsTheCampaignIsLong) {
    const struct {
        const char* name;
        int first;
        int last;
        const char* labels;  // number@slot
    } cases[] = {
        {"one battle", 7, 7, "7@14"},
        {"eleven: every one", 1, 11, "1@2 2@4 3@6 4@8 5@10 6@12 7@14 8@16 9@18 10@20 11@22"},
        {"twelve: every second", 1, 12, "2@4 4@8 6@12 8@16 10@20 12@24"},
        {"twenty-four: every fifth", 1, 24, "5@10 10@20 15@30 20@40"},
        {"sixty: every tenth", 1, 60, "10@20 20@40 30@60 40@80 50@100 60@120"},
        {"a hundred and twenty: every twentieth", 1, 120,
         "20@40 40@80 60@120 80@160 100@200 120@240"},
        {"from battle 31: from the first even number", 31, 45,
         "32@64 34@68 36@72 38@76 40@80 42@84 44@88"},
        {"from battle 0: 0 labelled", 0, 3, "0@0 1@2 2@4 3@6"},
        {"from below 1, as in a damaged history: none below 1", -2, 3, "1@2 2@4 3@6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList labels;
        for (const BattleLabel& label : battleLabels(c.first, c.last))
            labels << QStringLiteral("%1@%2").arg(label.text).arg(label.slot);
        EXPECT_EQ(labels.join(QLatin1Char(' ')).toStdString(), c.labels);
    }
}

// The empty extent is 0 to 0, so widening it by -5 gives -5 to 0. A NaN leaves the extent as it
// was.
TEST(ChartAxes, AnExtentStartsAtZeroAndLeavesOutWhatIsNoNumber) {
    Extent scores;
    for (double value : {3.0, -2.0, noNumber, 7.0, noNumber})
        scores = widened(scores, value);
    EXPECT_DOUBLE_EQ(scores.low, -2);
    EXPECT_DOUBLE_EQ(scores.high, 7);
    const Extent both = united(scores, widened(Extent{}, -5));
    EXPECT_DOUBLE_EQ(both.low, -5);
    EXPECT_DOUBLE_EQ(both.high, 7);
}

// Both axes have five intervals here. For scores -300 to 700 the step is 250 with two intervals
// under zero; the points need just one for -40, but take two as well, giving -200 to 300 in steps
// of 100.
TEST(ChartAxes, ValueAxesShareOneGridWithAsManyIntervalsUnderZeroOnBoth) {
    // A low end of minus infinity puts the score axis back to 0 to 5, and the points axis then
    // starts at zero too, although its lowest value is -40.
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        Extent scores;
        Extent points;
        Extent scoreRange;
        Extent pointsRange;
    } cases[] = {
        {"nothing yet", {0, 0}, {0, 0}, {0, 5}, {0, 5}},
        {"all above zero", {0, 670}, {0, 300}, {0, 1000}, {0, 500}},
        {"a loss's points: one interval under zero on both",
         {0, 670},
         {-40, 300},
         {-200, 800},
         {-100, 400}},
        {"the deeper share under zero decides", {-300, 700}, {-40, 300}, {-500, 750}, {-200, 300}},
        {"just on a grid line", {-200, 800}, {0, 400}, {-200, 800}, {-100, 400}},
        {"a hair past a grid line, as a sum leaves it: on it",
         {-(0.1 + 0.2), 0.2},
         {0, 0},
         {-0.3, 0.2},
         {-3, 2}},
        {"all below zero: one interval kept above", {-500, 0}, {-100, 0}, {-800, 200}, {-100, 25}},
        {"an extent past what a double holds: none under zero",
         {-infinity, 5},
         {-40, 300},
         {0, 5},
         {0, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ValueRanges ranges = valueRanges(c.scores, c.points);
        EXPECT_DOUBLE_EQ(ranges.score.low, c.scoreRange.low);
        EXPECT_DOUBLE_EQ(ranges.score.high, c.scoreRange.high);
        EXPECT_DOUBLE_EQ(ranges.points.low, c.pointsRange.low);
        EXPECT_DOUBLE_EQ(ranges.points.high, c.pointsRange.high);
    }
}

}  // namespace
}  // namespace marvek::history_view
