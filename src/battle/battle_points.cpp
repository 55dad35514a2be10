// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/battle_points.h"

#include "battle/battle_fields.h"
#include "battle/collapse.h"
#include "campaign/scenarios.h"
#include "form/find_row.h"
#include "form/marvek_car.h"
#include "form/text_rules.h"

namespace marvek {

namespace {

enum class OutcomeRule { Plain, Loss, Retreat };

struct OutcomePoints {
    const QString* outcome;
    int points;
    Label MarvekCar::*counter;  // the field the outcome raises
    int specialPoints;          // the points at a special scenario; 0: the same as elsewhere
    bool specialMedal;          // a special scenario also raises Med1
    const char* collapseGrade;  // the collapse mark in a campaign that is not "STANDARD"
    OutcomeRule rule;
};

constexpr OutcomePoints outcomePoints[] = {
    {&outcomes::brilVictory, 1000, &MarvekCar::BVic, 0, false, "BV", OutcomeRule::Plain},
    {&outcomes::majorVictory, 1000, &MarvekCar::BVic, 2000, true, nullptr, OutcomeRule::Plain},
    {&outcomes::victory, 700, &MarvekCar::Vic, 0, false, "VIC", OutcomeRule::Plain},
    {&outcomes::minorVictory, 600, &MarvekCar::TVic, 1000, false, nullptr, OutcomeRule::Plain},
    {&outcomes::tacVictory, 400, &MarvekCar::TVic, 0, false, "TV", OutcomeRule::Plain},
    {&outcomes::loss, 100, &MarvekCar::Loss, 500, false, nullptr, OutcomeRule::Loss},
    {&outcomes::retreat, 0, &MarvekCar::ret, 0, false, nullptr, OutcomeRule::Retreat},
};

// The first game's decisive battles, worth more.
constexpr const char* specialScenarios[] = {"SEA LION", "MOSCOW", "WASHINGTON"};
// The opening battles of the second game, where a loss dismisses no one.
constexpr const char* forgivingScenarios[] = {"MADRID", "CIECHANOW", "SUOMUSSAIMI"};

// While Russia stands, a loss in the second game's blitzkrieg only sends the war back to its
// defence; a loss on the defence, or with Russia collapsed, dismisses the player.
void dismissAfterLoss(MarvekCar& form) {
    if (isOneOf(form.LB.caption(), forgivingScenarios))
        return;
    if (form.Camp.caption() == campaignTypes::standard) {
        form.war.setCaption(warTexts::dismissed);
        return;
    }
    if (form.war.caption() == phases::blitzkrieg) {
        if (!isCollapsed(form.Rcp)) {
            defensiveJump(form);
            return;
        }
        form.war.setCaption(warTexts::dismissed);
    }
    if (form.war.caption() == phases::onDefence)
        form.war.setCaption(warTexts::dismissed);
}

// A retreat adds no points, counts no battle and marks no scenario; the player may go on
// to record the battle fought instead.
void recordRetreat(MarvekCar& form) {
    form.ComOUT.enable();
    form.ColFr.hide();
    form.LB.setForeColour(colours::retreatGreen);
}

}  // namespace

QStringList outcomesByWorth() {
    QStringList outcomes;
    for (const OutcomePoints& row : outcomePoints)
        outcomes << *row.outcome;
    return outcomes;
}

ScoredOutcome scoreOutcome(MarvekCar& form) {
    const OutcomePoints* row = findRow(outcomePoints, &OutcomePoints::outcome, form.BOut.caption());
    if (!row)
        return {};
    ScoredOutcome scored;
    scored.points = row->points;
    raiseCounter(form.*row->counter);
    if (row->specialPoints != 0 && isOneOf(form.LB.caption(), specialScenarios)) {
        scored.points = row->specialPoints;
        if (row->specialMedal)
            raiseCounter(form.Med1);
    }
    if (row->collapseGrade && form.Camp.caption() != campaignTypes::standard)
        setCollapseMark(form, QString::fromLatin1(row->collapseGrade));
    switch (row->rule) {
        case OutcomeRule::Plain:
            break;
        case OutcomeRule::Loss:
            dismissAfterLoss(form);
            break;
        case OutcomeRule::Retreat:
            recordRetreat(form);
            scored.retreat = true;
            break;
    }
    return scored;
}

}  // namespace marvek
