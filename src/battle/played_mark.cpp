// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/played_mark.h"

#include "campaign/scenarios.h"
#include "form/marvek_car.h"
#include "form/text_rules.h"

namespace marvek {

// Works on savdat in memory alone: the mark of a numbered scenario reaches sav.dat when
// saveCampaign next copies the slots and writes them.
void markScenarioPlayed(MarvekCar& form) {
    form.LB.setForeColour(colours::red);
    const QString& caption = form.ComLBT.caption();
    if (lenientNumber(caption) == 0) {
        form.savdat(firstMarkSlot) = playedMark;
        return;
    }
    markPlayed(form, scenarioNumber(caption));
}

}  // namespace marvek
