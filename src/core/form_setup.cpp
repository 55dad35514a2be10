// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/form_setup.h"

#include "core/reactions.h"
#include "form/marvek_car.h"

namespace marvek {

// Builds the form on the given data directory and dialogs, wired to the shared reactions from
// formReactions().
std::unique_ptr<MarvekCar> createMarvekCar(const QString& dataDirectory, Dialogs& dialogs) {
    return std::make_unique<MarvekCar>(dataDirectory, dialogs, formReactions());
}

}  // namespace marvek
