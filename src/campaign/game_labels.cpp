// SPDX-License-Identifier: GPL-3.0-or-later
#include "campaign/game_labels.h"

#include "form/marvek_car.h"

namespace marvek {

// Dresses the window for one of the two games. The wrappers hand a constant set to
// applyGameLabels, which overwrites all four properties, so a switch in either direction leaves
// nothing of the other game's look behind.
void applyGameLabels(MarvekCar& form, const GameLabels& labels) {
    form.Vic.setBackColour(labels.vicBack);
    form.viclab.setBackColour(labels.viclabBack);
    form.Bviclab.setCaption(QString::fromLatin1(labels.best));
    form.tviclab.setCaption(QString::fromLatin1(labels.third));
}

void applyFirstGameLabels(MarvekCar& form) {
    applyGameLabels(form, firstGameLabels);
}

void applySecondGameLabels(MarvekCar& form) {
    applyGameLabels(form, secondGameLabels);
}

void placeFinalScoreHeading(MarvekCar& form, HeadingPosition position) {
    form.Flab.setLeftAndWidth(position.left, position.width);
}

}  // namespace marvek
