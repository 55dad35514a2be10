// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// Every double that becomes an int goes through these, also a count read back from the
// history as a double: converting one that an int cannot hold (a count of 99999999999 typed
// into a file, NaN, an infinity) is undefined behaviour.
namespace marvek {

// The whole part of `value` (rounded down), where an int holds it; no value otherwise.
std::optional<int> wholeInt(double value);

// The whole part of `value`, kept within the range of an int: beyond it the nearest end,
// NaN as 0.
int clampedWholeInt(double value);

}  // namespace marvek
