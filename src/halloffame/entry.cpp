#include "halloffame/entry.h"

#include <array>

#include "campaign/campaign_file.h"
#include "campaign/campaign_identity.h"
#include "form/marvek_car.h"
#include "halloffame/hof_file.h"
#include "halloffame/insertion.h"

namespace marvek {

namespace {

// The eight fields of a hall-of-fame record in column order; the name comes from Namtext.
constexpr std::array<const char*, hofColumns - 1> recordLabels{
    "Dif", "war", "Bat", "ret", "Med1", "Med2", "FSco",
};

// The campaign labels emptied for the next campaign, in the order they are cleared.
constexpr std::array<const char*, 16> clearedLabels{
    "ret",  "Bat",  "CSco", "FSco", "BVic", "Vic", "TVic", "Dif",
    "Med1", "Med2", "gam",  "Camp", "Loss", "war", "FrBB", "LB",
};

Label& labelNamed(MarvekCar& form, const char* name) {
    return dynamic_cast<Label&>(*form.control(QString::fromLatin1(name)));
}

void fillRecord(MarvekCar& form) {
    // A fresh array: the record keeps no bytes of a row dropped by an earlier entry.
    form.hofrec = TextArray(hofColumns);
    form.hofrec(1) = form.Namtext.text();
    for (int column = 2; column <= hofColumns; ++column)
        form.hofrec(column) = labelNamed(form, recordLabels[column - 2]).caption();
}

void clearCampaign(MarvekCar& form) {
    form.Namtext.setText(QString());
    for (const char* name : clearedLabels)
        labelNamed(form, name).setCaption(QString());
    form.ComLBT.setCaption(QStringLiteral("LB"));
    form.war.setBackColour(colours::white);
    form.war.setForeColour(colours::black);
    form.Namtext.giveFocus();
    form.Namtext.setLocked(false);
}

void enableSetupButtons(MarvekCar& form) {
    form.ComDIF.disable();
    form.ComOUT.disable();
    form.ComTRANS.disable();
    form.ComGAM.enable();
    form.ComECAMP.enable();
    form.ComRESET.enable();
    form.ComHOF.enable();
}

}  // namespace

void ComTRANS_Click(MarvekCar& form) {
    const FormSnapshot before = form.snapshot();
    const CampaignIdentity campaign = campaignIdentity(form);
    const int offset = rowOffset(form.gam.caption());
    fillRecord(form);
    const std::optional<int> row = insertRecord(form.hoftab, form.hofrec, offset);
    showGameRows(form, offset);
    if (!writeHallOfFameFile(form)) {
        // The record reached no file: clearing now would lose the campaign. Everything stays as
        // it was, ENTER HOF included, so that the entry can be made again.
        form.restore(before);
        return;
    }
    // Told before sav.dat is blanked: a crash in between leaves sav.dat holding the campaign,
    // and the next start takes the entry back out of the history, as it is out of the window.
    form.campaignHistory().campaignEntered(campaign, row);
    // The campaign stands in the hall of fame now; it is cleared even if sav.dat cannot be
    // blanked (the player has been warned), or it could be entered a second time. Its slots
    // are blanked in memory all the same, so that the next campaign does not save its marks.
    if (!writeBlankCampaignFile(form))
        form.savdat.load({}, &blankCampaignSlot);
    clearCampaign(form);
    enableSetupButtons(form);
}

}  // namespace marvek
