// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "form/marvek_car.h"

namespace marvek {

// What the window showed before an action that an undo step names: the scenario and the
// outcome of the battle about to be recorded, and the player.
struct ActionScene {
    QString scenario;
    QString outcome;
    QString player;
};
ActionScene sceneBefore(const MarvekCar& form);

// The name of the undo step of a click on `controlName`, as the player knows the action: its
// button's caption, and for OK the battle it recorded ("OK, battle 7, POLAND"), for DEL
// CAMPAIGN and ENTER HOF the player ("ENTER HOF, ANNA"). `after` is the window after it.
QString stepName(const QString& controlName, const ActionScene& before, const MarvekCar& after);

}  // namespace marvek
