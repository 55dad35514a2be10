// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <random>

#include "robustness/campaign_driver.h"

// The player of the crash test: plays on for ever, one action a step, so that a process killed
// at any moment has been writing the data files all the time. Its choices come from a seeded
// generator and from the window's state only, so the same seed on the same files plays the
// same steps: the test plays them again in its own process to know every content the killed
// process could have been writing.
namespace marvek {
class MarvekCar;
}

namespace marvek::robustness {

enum class CrashPlay {
    Battles,     // records battle after battle, deleting a campaign that has ended
    HallOfFame,  // plays short campaigns and enters each into the hall of fame
};

class CrashPlayer {
public:
    CrashPlayer(MarvekCar& form, testing::ScriptedDialogs& dialogs, CrashPlay play,
                std::uint32_t seed);
    // One click or one typed name. False when no step could be made.
    bool step();

private:
    bool setUpStep();
    bool battleStep();
    bool endStep();
    bool click(const char* name);
    int pick(int below);

    MarvekCar& form_;
    testing::ScriptedDialogs& dialogs_;
    CrashPlay play_;
    std::mt19937 random_;
    // What is left to click of the campaign being set up.
    int gameClicks_ = 0;
    int typeClicks_ = 0;
    int difficultyClicks_ = 0;
    int outcomeClicks_ = -1;  // -1: no battle chosen
    int battlesLeft_;
    int finalBattleClicks_ = 0;
    bool dismissed_ = false;
};

}  // namespace marvek::robustness
