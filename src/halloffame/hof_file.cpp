// SPDX-License-Identifier: GPL-3.0-or-later
#include "halloffame/hof_file.h"

#include "campaign/scenarios.h"
#include "form/data_files.h"
#include "form/marvek_car.h"

namespace marvek {

namespace {

// Carries the hall of fame between hof.dat, the table in memory and the grid of labels. Both show
// functions read the file again first, then set HOFlab and copy the five rows of the game it
// names.
constexpr Colour firstGameBack{100, 100, 100};

QString emptyField(int) {
    return QString();
}

// HOFlab names the game and the offset of its rows; any other text leaves it as it is.
int nameGame(MarvekCar& form, const QString& game) {
    if (game == marvekOne) {
        form.HOFlab.setCaption(marvekOne);
        form.HOFlab.setBackColour(firstGameBack);
        return 0;
    }
    if (game == marvekTwo) {
        form.HOFlab.setCaption(marvekTwo);
        form.HOFlab.setBackColour(colours::black);
        return rowOffset(marvekTwo);
    }
    return 0;
}

}  // namespace

int rowOffset(const QString& game) {
    return game == marvekTwo ? hofRowsPerGame : 0;
}

void readHallOfFameFile(MarvekCar& form) {
    loadDataFile(form, form.hoftab.lines(), hallOfFameFileName, &emptyField);
}

void showGameRows(MarvekCar& form, int offset) {
    for (int k = 1; k <= hofRowsPerGame; ++k) {
        for (int c = 1; c <= hofColumns; ++c) {
            // The labels run row by row: with eight columns, k = 2 and c = 3 give label 11, which
            // at offset 5 shows row 7 of the table.
            form.hof((k - 1) * hofColumns + c).setCaption(form.hoftab.cell(offset + k, c));
        }
    }
}

bool writeHallOfFameFile(MarvekCar& form) {
    return saveDataFile(form, form.hoftab.lines(), hallOfFameFileName);
}

void hof_show(MarvekCar& form) {
    readHallOfFameFile(form);
    const QString& game = form.gam.caption();
    showGameRows(form, nameGame(form, game.isEmpty() ? marvekOne : game));
}

void next_show(MarvekCar& form) {
    readHallOfFameFile(form);
    const QString shown = form.HOFlab.caption();
    // HOFlab's caption decides the switch. If it names neither game, the empty name leaves the
    // label alone and gives offset 0, so rows 1 to 5 appear.
    const QString other = shown == marvekOne   ? marvekTwo
                          : shown == marvekTwo ? marvekOne
                                               : QString();
    showGameRows(form, nameGame(form, other));
}

}  // namespace marvek
