// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// Placing a finished campaign among its game's five rows of the hall of fame.
namespace marvek {

class HallOfFameTable;
class TextArray;

// The record travels down rows offset + 1 to offset + 5 and changes places with every row
// whose score (column 8, read leniently) its own strictly beats; the row it displaces travels
// on in its stead. What is carried past the fifth row is left in `record`, out of the table.
// Returns the row among the game's five (1 to 5) the record took, none when it took none.
std::optional<int> insertRecord(HallOfFameTable& table, TextArray& record, int offset);

}  // namespace marvek
