// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ending a campaign: the war outcome of either game and the final-battle panel.
namespace marvek {

class MarvekCar;

void ComECAMP_Click(MarvekCar& form);
void ComBB_Click(MarvekCar& form);
void ComOK_Click(MarvekCar& form);
void pg1_end(MarvekCar& form);

}  // namespace marvek
