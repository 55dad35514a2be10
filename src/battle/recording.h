// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Choosing a battle's outcome and recording it.
namespace marvek {

class MarvekCar;

// Steps BOut to the game's next outcome; "RETREAT" only in the alternate campaign.
void ComOUT_Click(MarvekCar& form);
// Records the battle: points, counters, medals, dismissal, phase changes, collapse points,
// the played mark, the save, and the notice when the campaign has reached its end.
void ComSBAT_Click(MarvekCar& form);

}  // namespace marvek
