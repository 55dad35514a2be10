// SPDX-License-Identifier: GPL-3.0-or-later
#include "halloffame/insertion.h"

#include "form/marvek_car.h"
#include "form/text_rules.h"

namespace marvek {

namespace {

constexpr int scoreColumn = 8;

int lineOf(int row, int column) {
    return (row - 1) * hofColumns + column;
}

}  // namespace

std::optional<int> insertRecord(HallOfFameTable& table, TextArray& record, int offset) {
    std::optional<int> taken;
    for (int row = offset + 1; row <= offset + hofRowsPerGame; ++row) {
        // Only a strictly higher score moves: of equal scores the one already there stays above.
        if (lenientNumber(record(scoreColumn)) > lenientNumber(table.cell(row, scoreColumn))) {
            for (int column = 1; column <= hofColumns; ++column)
                table.lines().exchange(lineOf(row, column), record, column);
            // The first exchange places the record itself; later ones carry displaced rows.
            if (!taken)
                taken = row - offset;
        }
    }
    return taken;
}

}  // namespace marvek
