// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_window/chart_axes.h"

#include <algorithm>
#include <cmath>

#include "campaign/vocabulary.h"
#include "form/whole_int.h"

namespace marvek::history_view {

namespace {

// About this many battle numbers along the axis at most, so that none is cut short.
constexpr int mostLabels = 12;

// 1, 2, 5, 10, 20, 50 ...: the first that labels at most `mostLabels` of `count` battles.
int labelStep(int count) {
    for (int step = 1;; step *= 10) {
        for (int each : {step, 2 * step, 5 * step}) {
            if (count / each < mostLabels)
                return each;
        }
    }
}

}  // namespace

double niceStep(double value) {
    if (!(value > 0))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double each : {1.0, 2.0, 2.5, 5.0}) {
        if (each * power >= value * (1 - 1e-9))
            return each * power;
    }
    return 10 * power;
}

std::vector<int> battleNumbers(const std::vector<history::BattleRecord>& battles) {
    std::vector<int> numbers;
    int last = 0;
    for (const history::BattleRecord& battle : battles) {
        bool known = false;
        const int number = battle.battle.toInt(&known);
        if (battle.outcome != outcomes::retreat)
            last = known ? number : last + 1;
        numbers.push_back(last);
    }
    return numbers;
}

int slotOf(const history::BattleRecord& battle, int number) {
    return number * slotsPerBattle + (battle.outcome == outcomes::retreat ? 1 : 0);
}

Extent battleAxisRange(int firstSlot, int lastSlot) {
    return {static_cast<double>(firstSlot - 1), static_cast<double>(lastSlot + 1)};
}

std::vector<BattleLabel> battleLabels(int first, int last) {
    std::vector<BattleLabel> labels;
    const int step = labelStep(last - first + 1);
    for (int number = (first + step - 1) / step * step; number <= last; number += step) {
        if (number > 0 || first == 0)
            labels.push_back({QString::number(number), number * slotsPerBattle});
    }
    return labels;
}

Extent widened(Extent extent, double value) {
    // In this order std::min and std::max keep the extent's own end against a NaN.
    return {std::min(extent.low, value), std::max(extent.high, value)};
}

Extent united(Extent one, Extent other) {
    return {std::min(one.low, other.low), std::max(one.high, other.high)};
}

ValueRanges valueRanges(Extent scores, Extent points) {
    const auto shareBelow = [](Extent e) { return e.low < 0 ? -e.low / (e.high - e.low) : 0.0; };
    // Extents beyond what a double sums (a restored copy's scores) share NaN: none below.
    int below = clampedWholeInt(
        std::ceil(std::max(shareBelow(scores), shareBelow(points)) * valueGridIntervals - 1e-9));
    below = std::clamp(below, 0, valueGridIntervals - 1);
    const int above = valueGridIntervals - below;
    const auto range = [below, above](Extent extent) {
        const double step =
            niceStep(std::max(below > 0 ? -extent.low / below : 0.0, extent.high / above));
        return Extent{-below * step, above * step};
    };
    return {range(scores), range(points)};
}

}  // namespace marvek::history_view
