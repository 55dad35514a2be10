// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "support/scripted_dialogs.h"

// Playing the program as a player does: clicks on what can be clicked, answers to message
// boxes, and whole steps of a campaign built from those clicks.
namespace marvek {
class Control;
class MarvekCar;
}  // namespace marvek

namespace marvek::robustness {

// Whether a player can click the control now: an enabled button, or the label Warlab, or the
// label ret where FINAL SCORE does not cover it; inside a panel only while the panel is shown,
// and not while a shown pop-up panel lies over the whole of it.
bool isClickable(const MarvekCar& form, const Control& control);
// The names of every control that has a click reaction and can be clicked now.
std::vector<QString> clickableNames(const MarvekCar& form);
// Runs the control's click reaction as the window does; false, doing nothing, when the control
// cannot be clicked now.
bool click(MarvekCar& form, const QString& name);
// Types into the name box, as far as it takes typing; false when it is locked.
bool typeName(MarvekCar& form, const QString& name);

struct CampaignSetup {
    QString name;
    QString game;    // "MARVEK I" or "MARVEK II"
    QString type;    // "STANDARD" or "ALTERNATE"
    int difficulty;  // clicks of D
};

// From a window in setup: names the campaign and steps G, C and D to the values asked.
// False when a button needed is not there to click.
bool setUpCampaign(MarvekCar& form, const CampaignSetup& setup);
// Steps to the next scenario, steps the outcome `outcomeClicks` times and clicks OK.
bool recordBattle(MarvekCar& form, int outcomeClicks);
// END CAMPAIGN, answering Yes to ending and `dismissed` to the first game's question; in the
// first game's final battle, BB `finalBattleClicks` times and the panel's OK.
bool endCampaign(MarvekCar& form, testing::ScriptedDialogs& dialogs, bool dismissed = false,
                 int finalBattleClicks = 1);

}  // namespace marvek::robustness
