// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interrupted_entry.h"

#include "campaign/campaign_fields.h"
#include "campaign/campaign_file.h"
#include "campaign/campaign_identity.h"
#include "core/form_setup.h"
#include "core/form_show.h"
#include "form/marvek_car.h"
#include "form/text_rules.h"
#include "halloffame/hof_file.h"

namespace marvek {

namespace {

// The columns of a hall-of-fame row that sav.dat holds as the entry took them: all but the
// war outcome and the final score, which the ending sets after the last save.
bool holdsTheCampaign(const MarvekCar& form, int row) {
    for (const CampaignField& field : campaignFields()) {
        const Control& control = field.field.of(form);
        if (field.recordColumn == 0 || field.slot == 0 || &control == &form.war)
            continue;
        if (form.hoftab.cell(row, field.recordColumn) != control.text())
            return false;
    }
    return true;
}

}  // namespace

bool finishInterruptedEntry(MarvekCar& form) {
    // A campaign begins with its first battle or retreat; an empty row holds none.
    if (lenientNumber(form.Bat.caption()) + lenientNumber(form.ret.caption()) <= 0)
        return false;
    const int offset = rowOffset(form.gam.caption());
    bool inHallOfFame = false;
    for (int row = offset + 1; row <= offset + hofRowsPerGame && !inHallOfFame; ++row)
        inHallOfFame = holdsTheCampaign(form, row);
    if (!inHallOfFame || !form.campaignHistory().enteredAsSaved(
                             campaignIdentity(form), form.Bat.caption(), form.ret.caption()))
        return false;
    if (!writeBlankCampaignFile(form))
        return false;
    // The start a program run after the entry would have made: a new window, loaded.
    form.restore(createMarvekCar(form.dataDirectory(), form.dialogs())->snapshot());
    form_show(form);
    return true;
}

}  // namespace marvek
