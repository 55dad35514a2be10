// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "history/history_records.h"

// The arithmetic of the charts' axes, apart from the widgets that draw them: where the score
// chart's battles stand along its battle axis and which of their numbers it labels, the ranges
// of its two value axes on one grid, and the round steps of both charts' grids.
namespace marvek::history_view {

// The smallest of 1, 2, 2.5 and 5 times a power of ten that is at least `value`; 1 where
// `value` is not above zero.
double niceStep(double value);

// The score chart counts battles as Bat does: battle n stands at slot 2n of the battle axis,
// and the retreats after it at 2n + 1, between it and the next battle.
constexpr int slotsPerBattle = 2;

// The battle number each row stands at, retreats at the battle before them; a row whose
// number is no number, at the one after the battle before it.
std::vector<int> battleNumbers(const std::vector<history::BattleRecord>& battles);

// The slot of `battle`, which stands at battle `number`.
int slotOf(const history::BattleRecord& battle, int number);

struct Extent {
    double low = 0;
    double high = 0;
};

// The battle axis from the first slot to the last, with room either side for their bars.
Extent battleAxisRange(int firstSlot, int lastSlot);

struct BattleLabel {
    QString text;
    int slot = 0;
};

// The battle numbers along the axis of a campaign from battle `first` to `last`: every one, or
// every 2nd, 5th, 10th... as the campaign is long, so that none is cut short. None below 1,
// but for battle 0 where the campaign starts at it.
std::vector<BattleLabel> battleLabels(int first, int last);

// `extent` taken out to `value`; a value that is no number leaves it as it was. An extent
// starts at zero, so that the value axes always show the zero line.
Extent widened(Extent extent, double value);
// The extent that takes in both.
Extent united(Extent one, Extent other);

// Grid intervals of the two value axes, shared by both: one grid serves both axes, and each
// labels it.
constexpr int valueGridIntervals = 5;

struct ValueRanges {
    Extent score;
    Extent points;
};

// The ranges of the score and points axes for values over `scores` and `points`: as many of
// the grid's intervals under the zero line on both, each axis in round steps.
ValueRanges valueRanges(Extent scores, Extent points);

}  // namespace marvek::history_view
