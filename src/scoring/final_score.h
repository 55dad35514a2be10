// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The final score of a finished campaign.
namespace marvek {

class MarvekCar;

// The final score the fields of a finished campaign earn, as the text FINAL SCORE shows.
QString finalScoreText(const MarvekCar& form);

// ENTER HOF enabled; the other campaign buttons, NEXT CAMPAIGN and RESET among them, disabled.
void freezeCampaignButtons(MarvekCar& form);

// Writes the final score and freezes the campaign: ENTER HOF is the only way on.
void war_end(MarvekCar& form);

}  // namespace marvek
