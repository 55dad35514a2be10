// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The hall of fame, hof.dat: 80 lines, rows 1-5 "MARVEK I" and rows 6-10 "MARVEK II".
namespace marvek {

class MarvekCar;

inline const QString hallOfFameFileName = QStringLiteral("hof.dat");

// 5 for "MARVEK II", 0 for any other text ("MARVEK I" included).
int rowOffset(const QString& game);

// hoftab from hof.dat (a missing file or missing lines read as empty fields).
void readHallOfFameFile(MarvekCar& form);
// hof(1..40) take the five rows offset + 1 .. offset + 5.
void showGameRows(MarvekCar& form, int offset);
// All 80 lines from memory; false (after a warning) when it failed.
bool writeHallOfFameFile(MarvekCar& form);

// Shows the rows of the game in gam, naming it in HOFlab.
void hof_show(MarvekCar& form);
// Switches the display to the other game's rows, by HOFlab.
void next_show(MarvekCar& form);

}  // namespace marvek
