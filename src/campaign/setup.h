#pragma once

// Naming a campaign, choosing its game, type and difficulty, and deleting it.
namespace marvek {

class MarvekCar;

void ComGAM_Click(MarvekCar& form);
void ComCAMP_Click(MarvekCar& form);
void ComDIF_Click(MarvekCar& form);
void ComDELCAR_Click(MarvekCar& form);

// The game button shows the chosen game's hall of fame. The hall of fame builds on the
// campaign record, not the other way round, so it hands its display procedure in here when
// the window is made; until then the game button shows no rows.
using HallOfFameDisplay = void (*)(MarvekCar& form);
void setHallOfFameDisplay(HallOfFameDisplay display);

}  // namespace marvek
