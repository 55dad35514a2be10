// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo/step_name.h"

#include <QStringList>

#include "campaign/vocabulary.h"

namespace marvek {

// Builds the name of an undo step in two halves: the scene is taken before the click's reaction
// runs, because the action can change those fields, and the name is put together afterwards, from
// the old scene and the new battle count.
ActionScene sceneBefore(const MarvekCar& form) {
    return {form.LB.caption(), form.BOut.caption(), form.Namtext.text()};
}

QString stepName(const QString& controlName, const ActionScene& before, const MarvekCar& after) {
    const auto* button = dynamic_cast<const Button*>(after.control(controlName));
    QStringList parts{button ? button->caption() : controlName};
    if (controlName == after.ComSBAT.name()) {
        // A retreat leaves the battle count as it was: it comes after the battle counted.
        const QString battle = after.Bat.caption();
        if (!battle.isEmpty())
            parts << (before.outcome == outcomes::retreat
                          ? QStringLiteral("retreat after battle %1").arg(battle)
                          : QStringLiteral("battle %1").arg(battle));
        parts << before.scenario;
    } else if (controlName == after.ComDELCAR.name() || controlName == after.ComTRANS.name()) {
        parts << before.player.trimmed();
    }
    // An empty scenario or player would leave a stray separator: "OK", "battle 7" and "" join to
    // "OK, battle 7".
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

}  // namespace marvek
