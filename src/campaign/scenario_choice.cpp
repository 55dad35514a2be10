// SPDX-License-Identifier: GPL-3.0-or-later
#include "campaign/scenario_choice.h"

#include <optional>

#include "campaign/scenarios.h"
#include "form/find_row.h"
#include "form/marvek_car.h"
#include "form/text_rules.h"

namespace marvek {

namespace {

// How the scenario button steps in each game. The game button changes the game without
// touching the number, so a number of the other game is stepped by the same rule.
struct StepRule {
    const QString* game;
    int resetIfNotAbove;  // a number not above this first becomes resetTo (-1: never)
    int resetTo;
    int wrapAt;  // this number becomes wrapTo before the step
    int wrapTo;
    int lastShown;  // numbers 1 to this show their own scenario, others show scenario 1
};

constexpr StepRule stepRules[] = {
    {&marvekTwo, -1, 0, 23, 0, 23},
    {&marvekOne, 17, 23, 53, 23, 53},
};

// The number the click steps to from `number` (0 for no scenario).
int steppedNumber(const StepRule& rule, int number) {
    if (number <= rule.resetIfNotAbove)
        number = rule.resetTo;
    if (number == rule.wrapAt)
        number = rule.wrapTo;
    return number < scenarioNumberLimit ? number + 1 : scenarioNumberLimit;
}

// Each phase belongs to one game: the row of the phase, when it is the game's.
const PhaseRow* phaseJump(const QString& game, const QString& phase) {
    const PhaseRow* row = findRow(phaseTable(), &PhaseRow::phase, phase);
    return row && game == *row->game ? row : nullptr;
}

}  // namespace

void ComLBT_Click(MarvekCar& form) {
    std::optional<int> stepped;
    if (const StepRule* rule = findRow(stepRules, &StepRule::game, form.gam.caption())) {
        const int number = steppedNumber(*rule, scenarioNumber(form.ComLBT.caption()));
        form.ComLBT.setCaption(numberText(number));
        showScenario(form, number <= rule->lastShown ? number : 1);
        stepped = number;
    } else {
        // No game chosen: the first scenario is shown, and no number is formed.
        showScenario(form, 1);
    }
    form.ComOUT.enable();
    if (stepped)
        derivePhase(form, *stepped);
}

void Warlab_Click(MarvekCar& form) {
    // One jump per click: the row found is applied and the search is not repeated.
    if (const PhaseRow* row = phaseJump(form.gam.caption(), form.war.caption())) {
        form.war.setCaption(*row->next);
        form.ComLBT.setCaption(numberText(row->nextFirst));
        showScenario(form, row->nextFirst);
    }
    form.ComOUT.enable();
}

void enableOutcomeAtWinterStorm(MarvekCar& form) {
    if (form.LB.caption() == scenarioNames::winterStorm)
        form.ComOUT.enable();
}

void showScenarioNameInRed(MarvekCar& form) {
    form.LB.setForeColour(colours::red);
}

void derivePhaseFromScenarioNumber(MarvekCar& form) {
    derivePhase(form, scenarioNumber(form.ComLBT.caption()));
}

}  // namespace marvek
