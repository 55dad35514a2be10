#include "battle/battle_fields.h"

#include "form/marvek_car.h"
#include "form/text_rules.h"

namespace marvek {

Label& labelNamed(MarvekCar& form, const char* name) {
    auto* label = dynamic_cast<Label*>(form.control(QString::fromLatin1(name)));
    if (!label)
        qFatal("the layout has no label %s", name);
    return *label;
}

void raiseCounter(Label& counter) {
    counter.setCaption(numberText(lenientNumber(counter.caption()) + 1));
}

bool captionIs(const Label& label, const char* text) {
    return label.caption() == QLatin1String(text);
}

}  // namespace marvek
