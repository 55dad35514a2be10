// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/form_show.h"

#include "campaign/campaign_file.h"
#include "campaign/game_labels.h"
#include "campaign/scenario_choice.h"
#include "campaign/scenarios.h"
#include "form/data_files.h"
#include "form/marvek_car.h"
#include "halloffame/hof_file.h"

namespace marvek {

namespace {

// A named campaign is being resumed: its setup is fixed, and scenarios can be chosen.
void resumeNamedCampaign(MarvekCar& form) {
    // Disabled before the name is tested, so the return for an empty name leaves it disabled.
    form.ComLBT.disable();
    if (form.Namtext.text().isEmpty())
        return;
    form.ComLBT.enable();
    form.ComGAM.disable();
    form.ComCAMP.disable();
    form.Namtext.setTabStop(false);
    form.Namtext.setLocked(true);
}

}  // namespace

void form_show(MarvekCar& form) {
    // Each file is checked before it is read, so the read loads whatever the check leaves on disk.
    offerBackupIfDamaged(form, hallOfFameFileName, hofRows * hofColumns);
    readHallOfFameFile(form);
    showGameRows(form, 0);
    offerBackupIfDamaged(form, campaignFileName, savdatSize, &campaignSummary);
    readCampaignFile(form);
    fillFields(form);

    // These tests read the captions of gam and Camp, so they must come after the campaign is
    // loaded.
    if (form.gam.caption() == marvekOne) {
        form.ComCP.disable();
        applyFirstGameLabels(form);
    }
    resumeNamedCampaign(form);
    if (form.Camp.caption() == campaignTypes::standard)
        form.ComCP.disable();
    // ComOUT is disabled before the Winter Storm rule runs; in the opposite order this loop would
    // undo that rule.
    for (Button* button : {&form.ComOUT, &form.ComDIF, &form.ComSBAT, &form.ComTRANS})
        button->disable();
    enableOutcomeAtWinterStorm(form);
    // Choosing the type by click places this heading, but a loaded campaign runs no click.
    if (form.Camp.caption() == campaignTypes::alternate)
        placeFinalScoreHeading(form, narrowFinalScoreHeading);
    showScenarioNameInRed(form);
    derivePhaseFromScenarioNumber(form);

    hof_show(form);
}

}  // namespace marvek
