// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's own small reactions: the read-me panel, the retreat counter, and the change
// reactions of the medal counters and the war field.
namespace marvek {

class MarvekCar;
class Label;

void ComREAD_Click(MarvekCar& form);
void ComCLOSE_Click(MarvekCar& form);
void ret_Click(MarvekCar& form);

// Whether EXIT or Esc may end the program now: at once, unless the last write of a data file
// failed; then only when the player answers Yes to "THE CAMPAIGN IS NOT SAVED. END ANYWAY?".
bool mayEnd(MarvekCar& form);

// Medal counters show "-" for exactly "0".
void Med_Change(Label& medal);
// A non-empty war field turns grey; an empty one keeps its colour.
void war_Change(Label& war);

}  // namespace marvek
