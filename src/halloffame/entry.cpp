// SPDX-License-Identifier: GPL-3.0-or-later
#include "halloffame/entry.h"

#include "campaign/campaign_fields.h"
#include "campaign/campaign_file.h"
#include "campaign/campaign_identity.h"
#include "form/marvek_car.h"
#include "halloffame/hof_file.h"
#include "halloffame/insertion.h"

namespace marvek {

namespace {

void fillRecord(MarvekCar& form) {
    // A fresh array: the record keeps no bytes of a row dropped by an earlier entry.
    form.hofrec = TextArray(hofColumns);
    for (const CampaignField& field : campaignFields()) {
        if (field.recordColumn != 0)
            form.hofrec(field.recordColumn) = field.field.of(form).text();
    }
}

}  // namespace

void ComTRANS_Click(MarvekCar& form) {
    const FormSnapshot before = form.snapshot();
    // What the record takes, before the insertion exchanges it with the rows it passes.
    EnteredCampaign entered{campaignIdentity(form), form.war.caption(), form.FSco.caption(), {}};
    const int offset = rowOffset(form.gam.caption());
    fillRecord(form);
    entered.row = insertRecord(form.hoftab, form.hofrec, offset);
    showGameRows(form, offset);
    if (!writeHallOfFameFile(form)) {
        // The record reached no file: clearing now would lose the campaign. Everything stays as
        // it was, ENTER HOF included, so that the entry can be made again.
        form.restore(before);
        return;
    }
    // Told once hof.dat holds the entry and before sav.dat is blanked: after a crash in
    // between, the history and hof.dat both hold the entry and the next start finishes it.
    form.campaignHistory().campaignEntered(entered);
    // The campaign stands in the hall of fame now; it is cleared even if sav.dat cannot be
    // blanked (the player has been warned), or it could be entered a second time. Its slots
    // are blanked in memory all the same, so that the next campaign does not save its marks.
    if (!writeBlankCampaignFile(form))
        form.savdat.load({}, &blankCampaignSlot);
    resetForNewCampaign(form, NewCampaignAfter::entry);
}

}  // namespace marvek
