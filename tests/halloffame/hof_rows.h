// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <vector>

#include "form/marvek_car.h"

// Hall-of-fame rows for tests, each recognisable in every column by its name.
namespace marvek::testing {

struct HofRow {
    const char* name;  // "" with score "" is an empty row
    const char* score;
};

inline constexpr HofRow emptyRow{"", ""};
using GameRows = std::array<HofRow, 5>;

// The eight texts of a row: its name, texts made from the name, and its score last.
QList<QByteArray> rowLines(const HofRow& row);
// The 80 lines of a hall of fame: the "MARVEK I" rows, then the "MARVEK II" rows.
QList<QByteArray> hofLines(const GameRows& first, const GameRows& second);

void putRows(HallOfFameTable& table, int offset, const GameRows& rows);
// Row `row` of the table as its eight texts.
QList<QByteArray> rowOf(const HallOfFameTable& table, int row);
// The eight texts shown by the k-th line of the grid.
QList<QByteArray> gridLine(MarvekCar& form, int k);

// Every caption of the grid is empty.
bool gridEmpty(MarvekCar& form);

}  // namespace marvek::testing
