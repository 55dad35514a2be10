// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Choosing a battle's outcome and recording it.
namespace marvek {

class MarvekCar;

// Steps BOut to the game's next outcome; "RETREAT" only in the alternate campaign.
void ComOUT_Click(MarvekCar& form);
// The outcomes BOut steps through in a campaign of `game`, "RETREAT" included, in their order.
QStringList gameOutcomes(const QString& game);
// Records the battle: points, counters, medals, dismissal, phase changes, collapse points,
// the played mark, the save, and the notice when the campaign has reached its end.
void ComSBAT_Click(MarvekCar& form);

}  // namespace marvek
