// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "form/marvek_car.h"

// Every field of a campaign and what it takes part in: which line of sav.dat holds it, which
// column of a hall-of-fame row it is entered into, and when deletion and the entry into the
// hall of fame empty it for the next campaign.
namespace marvek {

struct CampaignField {
    ControlMember field;
    int slot;          // its line of sav.dat; 0: not saved
    int recordColumn;  // its column in the hall of fame; 0: not entered
    int deletionStep;  // its place in the order in which deletion resets fields; 0: left alone
    int entryStep;     // its place in the order in which the entry resets fields; 0: left alone
    const char* resetText;  // what a reset leaves in it
};

// In slot order, then the fields that are not saved.
std::span<const CampaignField> campaignFields();

// The line of sav.dat that holds `field`; 0 when it is not saved.
int savedSlot(ControlMember field);

// Which action makes way for a new campaign.
enum class NewCampaignAfter { deletion, entry };

// Readies the window for a new campaign: the fields the action resets, in the action's own
// order, the war field's colours (deletion also those of the second-grade counter), the name
// box focused and unlocked for typing, and the buttons of a campaign in setup.
void resetForNewCampaign(MarvekCar& form, NewCampaignAfter after);

}  // namespace marvek
