// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/whole_int.h"

#include <cmath>
#include <limits>

namespace marvek {

namespace {

using Limits = std::numeric_limits<int>;

}  // namespace

std::optional<int> wholeInt(double value) {
    const double whole = std::floor(value);
    // Both ends are exact doubles; NaN fails both comparisons.
    if (!(whole >= Limits::min() && whole <= Limits::max()))
        return std::nullopt;
    return static_cast<int>(whole);
}

int clampedWholeInt(double value) {
    if (const std::optional<int> whole = wholeInt(value))
        return *whole;
    if (std::isnan(value))
        return 0;
    return value < 0 ? Limits::min() : Limits::max();
}

}  // namespace marvek
