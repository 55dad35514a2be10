// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace marvek::testing {
class StartedParts;
}  // namespace marvek::testing

// The data folder the history window's probes open the window on: a hall of fame the history
// has not seen and a campaign played into the history. Each step, where it fails, says so on
// standard error after the probe's name and returns false.
namespace marvek::robustness {

// hof.dat in `folder` with ten campaigns from before the history, filling both games' hall of
// fame (so that their import is offered).
bool writeUnseenHallOfFame(const QString& folder, const char* probe);
// Opens the history and plays `player`'s campaign of MARVEK II, ALTERNATE, at the fourth
// difficulty, with three battles recorded.
bool playThreeBattles(testing::StartedParts& program, const QString& player, const char* probe);

}  // namespace marvek::robustness
