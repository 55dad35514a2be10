// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Naming a campaign, choosing its game, type and difficulty, and deleting it.
namespace marvek {

class MarvekCar;

void ComGAM_Click(MarvekCar& form);
void ComCAMP_Click(MarvekCar& form);
void ComDIF_Click(MarvekCar& form);
void ComDELCAR_Click(MarvekCar& form);

}  // namespace marvek
