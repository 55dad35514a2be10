// SPDX-License-Identifier: GPL-3.0-or-later
#include "campaign/campaign_file.h"

#include "campaign/campaign_fields.h"
#include "campaign/vocabulary.h"
#include "form/data_files.h"
#include "form/marvek_car.h"
#include "form/text_array.h"

namespace marvek {

// Moves a campaign between the form's controls, the savdat slots and sav.dat. The campaignFields
// table maps controls to slots in both directions, so fillFields shows whatever savdat holds and
// has to follow readCampaignFile. Both writers build a separate slot array and copy it into savdat
// only once the file is written.
QString blankCampaignSlot(int k) {
    return k <= 30 ? QString() : QStringLiteral("0");
}

QString campaignSummary(const QList<QByteArray>& lines) {
    const auto slot = [&lines](int k, const QString& blank) {
        // Slots count from 1 and the list from 0. A slot past the end, or one holding only spaces,
        // gives the blank text. Slot 0 would index before the list, so only saved fields may be
        // asked for.
        const QString text = k <= lines.size() ? readAsText(lines[k - 1]).trimmed() : QString();
        return text.isEmpty() ? blank : text;
    };
    const QString name = slot(savedSlot(&MarvekCar::Namtext), QString());
    return QStringLiteral("%1, %2 BATTLES, SCORE %3")
        .arg(name.isEmpty() ? QStringLiteral("NO PLAYER") : QStringLiteral("PLAYER ") + name,
             slot(savedSlot(&MarvekCar::Bat), QStringLiteral("0")),
             slot(savedSlot(&MarvekCar::CSco), QStringLiteral("0")));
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

TextArray campaignSlots(const MarvekCar& form) {
    // Starting from savdat keeps the slots no control holds, such as 19 and the played marks above
    // 30.
    TextArray slots = form.savdat;
    for (const CampaignField& field : campaignFields()) {
        if (field.slot != 0)
            slots(field.slot) = field.field.of(form).text();
    }
    return slots;
}

// The slots change only together with the file: a write that fails leaves both as they were.
bool saveCampaign(MarvekCar& form) {
    const TextArray slots = campaignSlots(form);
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
