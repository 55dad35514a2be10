// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/battle_fields.h"

#include "form/controls.h"
#include "form/text_rules.h"

namespace marvek {

// Keeps the count in the caption itself, so no separate number has to stay in step.
void raiseCounter(Label& counter) {
    counter.setCaption(numberText(lenientNumber(counter.caption()) + 1));
}

}  // namespace marvek
