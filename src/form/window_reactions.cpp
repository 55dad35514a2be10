// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/window_reactions.h"

#include "form/marvek_car.h"

namespace marvek {

// Small handlers that each change one control, and the check that decides whether the program may
// end.
void ComREAD_Click(MarvekCar& form) {
    form.Frame1.show();
}

void ComCLOSE_Click(MarvekCar& form) {
    form.Frame1.hide();
}

void ret_Click(MarvekCar& form) {
    form.ret.setCaption(QString());
}

bool mayEnd(MarvekCar& form) {
    if (!form.knownFiles.anyWriteFailed())
        return true;
    return form.dialogs().ask(QStringLiteral("THE CAMPAIGN IS NOT SAVED. END ANYWAY?"),
                              warningTitle);
}

void Med_Change(Label& medal) {
    // Only the exact text "0" is replaced; "10" stays, and the "-" written here no longer matches,
    // so a further call changes nothing.
    if (medal.caption() == u"0")
        medal.setCaption(QStringLiteral("-"));
}

void war_Change(Label& war) {
    if (!war.caption().isEmpty())
        war.setBackColour(colours::warGrey);
}

}  // namespace marvek
