// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace marvek {

class MarvekCar;

// The start-up sequence run by the window's load: the hall of fame, the saved campaign, the
// button states that fit it, the war phase from the saved scenario, the current game's rows.
void form_show(MarvekCar& form);

}  // namespace marvek
