#include "form/window_reactions.h"

#include "form/marvek_car.h"

namespace marvek {

void ComREAD_Click(MarvekCar& form) {
    form.Frame1.show();
}

void ComCLOSE_Click(MarvekCar& form) {
    form.Frame1.hide();
}

void ret_Click(MarvekCar& form) {
    form.ret.setCaption(QString());
}

void Med_Change(Label& medal) {
    if (medal.caption() == u"0")
        medal.setCaption(QStringLiteral("-"));
}

void war_Change(Label& war) {
    if (!war.caption().isEmpty())
        war.setBackColour(colours::warGrey);
}

}  // namespace marvek
