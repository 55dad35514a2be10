#include "campaign/campaign_file.h"

#include "campaign/campaign_fields.h"
#include "campaign/vocabulary.h"
#include "form/data_files.h"
#include "form/marvek_car.h"

namespace marvek {

QString blankCampaignSlot(int k) {
    return k <= 30 ? QString() : QStringLiteral("0");
}

void readCampaignFile(MarvekCar& form) {
    loadDataFile(form, form.savdat, campaignFileName, &blankCampaignSlot);
}

void fillFields(MarvekCar& form) {
    for (const CampaignField& field : campaignFields()) {
        if (field.slot != 0)
            field.field.of(form).setText(form.savdat(field.slot));
    }
    if (form.ComLBT.caption().isEmpty())
        form.ComLBT.setCaption(noScenarioCaption);
}

// The slots change only together with the file: a write that fails leaves both as they were.
bool saveCampaign(MarvekCar& form) {
    TextArray slots = form.savdat;
    for (const CampaignField& field : campaignFields()) {
        if (field.slot != 0)
            slots(field.slot) = field.field.of(form).text();
    }
    if (!saveDataFile(form, slots, campaignFileName))
        return false;
    form.savdat = slots;
    return true;
}

bool writeBlankCampaignFile(MarvekCar& form) {
    TextArray slots(savdatSize);
    slots.load({}, &blankCampaignSlot);
    if (!saveDataFile(form, slots, campaignFileName))
        return false;
    form.savdat = slots;
    return true;
}

}  // namespace marvek
