// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Marking the scenario of a recorded battle as played.
namespace marvek {

class MarvekCar;

// LB turns red and the played mark of the scenario number on ComLBT becomes "256". A number
// without a mark slot writes no slot; a caption that reads 0 ("LB") writes slot 30, which
// the save at the end of the battle fills with the campaign type again.
void markScenarioPlayed(MarvekCar& form);

}  // namespace marvek
