// SPDX-License-Identifier: GPL-3.0-or-later
#include "halloffame/hof_buttons.h"

#include "form/marvek_car.h"
#include "halloffame/hof_file.h"

namespace marvek {

namespace {

const QString resetQuestion = QStringLiteral("RESET  HALL  OF  FAME ?");

}  // namespace

void ComHOF_Click(MarvekCar& form) {
    next_show(form);
}

void ComRESET_Click(MarvekCar& form) {
    if (!form.dialogs().ask(resetQuestion, warningTitle))
        return;
    const int offset = rowOffset(form.HOFlab.caption());
    const HallOfFameTable before = form.hoftab;
    for (int row = offset + 1; row <= offset + hofRowsPerGame; ++row) {
        for (int column = 1; column <= hofColumns; ++column)
            form.hoftab.cell(row, column).clear();
    }
    // The other game's rows go out as memory holds them; the file is not read first.
    if (!writeHallOfFameFile(form)) {
        // The file still holds the rows, so the table and the grid keep them too.
        form.hoftab = before;
        return;
    }
    showGameRows(form, offset);
}

}  // namespace marvek
