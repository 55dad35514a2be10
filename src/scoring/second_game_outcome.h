// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The war outcome of the second game, from its phase, the collapsed countries, the medals and
// the last scenario.
namespace marvek {

class MarvekCar;

// Applies the rules in their order, each to the war text the one before left; a text that no
// rule changes stays as it is.
void applySecondGameRules(MarvekCar& form);

}  // namespace marvek
