// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The first step of recording a battle: what the outcome in BOut is worth and what it counts.
namespace marvek {

class MarvekCar;

struct ScoredOutcome {
    int points = 0;
    bool retreat = false;  // a retreat is recorded whole by scoreOutcome
};

// Adds nothing for an outcome it does not know, "" included. Raises the outcome's counter,
// leaves its collapse mark in a campaign that is not "STANDARD", raises Med1 for a major
// victory at "SEA LION", "MOSCOW" or "WASHINGTON", and dismisses the player after a loss
// that is not forgiven.
ScoredOutcome scoreOutcome(MarvekCar& form);

// The outcomes of both games, the one worth the most points first.
QStringList outcomesByWorth();

}  // namespace marvek
