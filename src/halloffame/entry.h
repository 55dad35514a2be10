// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Entering a finished campaign into the hall of fame.
namespace marvek {

class MarvekCar;

void ComTRANS_Click(MarvekCar& form);

}  // namespace marvek
