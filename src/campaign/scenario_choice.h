// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stepping through the scenarios and jumping between the war phases.
namespace marvek {

class MarvekCar;

void ComLBT_Click(MarvekCar& form);
void Warlab_Click(MarvekCar& form);

// The scenario steps of start-up, in the order start-up runs them.
// A campaign saved at WINTER STORM was sent there by the defensive jump and is fought at once:
// the outcome button is enabled again.
void enableOutcomeAtWinterStorm(MarvekCar& form);
// The scenario name shows red after start-up, whatever its played mark.
void showScenarioNameInRed(MarvekCar& form);
// war takes the phase of the saved scenario number; with no number it keeps the saved text.
void derivePhaseFromScenarioNumber(MarvekCar& form);

}  // namespace marvek
