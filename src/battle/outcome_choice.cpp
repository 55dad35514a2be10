// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/collapse.h"
#include "battle/recording.h"
#include "campaign/scenarios.h"
#include "form/find_row.h"
#include "form/marvek_car.h"

namespace marvek {

namespace {

using namespace outcomes;

struct OutcomeStep {
    const QString* now;
    const QString* firstGame;  // the next outcome when gam is "MARVEK I"
    const QString* otherGame;  // for any other gam; nullptr leaves the outcome as it is
};

const QString noOutcome;

// The alternate campaign's own steps, looked at first there: "RETREAT" is its outcome only.
constexpr OutcomeStep alternateCampaignSteps[] = {
    {&loss, &retreat, &retreat},
    {&retreat, &majorVictory, &brilVictory},
};

constexpr OutcomeStep outcomeSteps[] = {
    {&noOutcome, &majorVictory, &brilVictory}, {&majorVictory, &minorVictory, nullptr},
    {&minorVictory, &loss, nullptr},           {&brilVictory, &victory, &victory},
    {&victory, &tacVictory, &tacVictory},      {&tacVictory, &loss, &loss},
    {&loss, &majorVictory, &brilVictory},
};

// An outcome the tables do not know stays as it is.
const QString* nextOutcome(const QString& now, bool firstGame, bool alternate) {
    const OutcomeStep* step =
        alternate ? findRow(alternateCampaignSteps, &OutcomeStep::now, now) : nullptr;
    if (!step)
        step = findRow(outcomeSteps, &OutcomeStep::now, now);
    if (!step)
        return nullptr;
    return firstGame ? step->firstGame : step->otherGame;
}

}  // namespace

QStringList gameOutcomes(const QString& game) {
    // The alternate campaign's steps pass through every outcome of the game once.
    QStringList outcomes;
    for (const QString* next = nextOutcome(noOutcome, game == marvekOne, true);
         next && !outcomes.contains(*next); next = nextOutcome(*next, game == marvekOne, true))
        outcomes << *next;
    return outcomes;
}

void ComOUT_Click(MarvekCar& form) {
    const bool alternate = form.Camp.caption() == campaignTypes::alternate;
    const bool firstGame = form.gam.caption() == marvekOne;
    if (const QString* next = nextOutcome(form.BOut.caption(), firstGame, alternate))
        form.BOut.setCaption(*next);
    if (alternate)
        rederiveCountryCaptions(form);
    form.ComSBAT.enable();
    form.ComECAMP.enable();
}

}  // namespace marvek
