// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hall of fame's own buttons: switching the game shown and resetting its rows.
namespace marvek {

class MarvekCar;

void ComHOF_Click(MarvekCar& form);
void ComRESET_Click(MarvekCar& form);

}  // namespace marvek
