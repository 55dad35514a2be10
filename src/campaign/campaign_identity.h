// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/campaign_history.h"

namespace marvek {

class MarvekCar;

// The fields the campaign history knows the window's campaign by: the name, the game, the
// campaign type and the difficulty, with Bat and ret, as they stand now.
CampaignIdentity campaignIdentity(const MarvekCar& form);

}  // namespace marvek
