#include "battle/battle_texts.h"
#include "battle/collapse.h"
#include "battle/recording.h"
#include "campaign/scenarios.h"
#include "form/marvek_car.h"

namespace marvek {

namespace {

// Which campaigns a step applies in: "RETREAT" is an outcome of the alternate campaign only.
enum class InCampaign { Any, Alternate, NotAlternate };

struct OutcomeStep {
    const char* now;
    InCampaign in;
    const char* firstGame;  // the next outcome when gam is "MARVEK I"
    const char* otherGame;  // for any other gam; nullptr leaves the outcome as it is
};

constexpr OutcomeStep outcomeSteps[] = {
    {"", InCampaign::Any, "MAJOR VICTORY", "BRIL.VICTORY"},
    {"MAJOR VICTORY", InCampaign::Any, "MINOR VICTORY", nullptr},
    {"MINOR VICTORY", InCampaign::Any, "LOSS", nullptr},
    {"BRIL.VICTORY", InCampaign::Any, "VICTORY", "VICTORY"},
    {"VICTORY", InCampaign::Any, "TAC.VICTORY", "TAC.VICTORY"},
    {"TAC.VICTORY", InCampaign::Any, "LOSS", "LOSS"},
    {"LOSS", InCampaign::Alternate, "RETREAT", "RETREAT"},
    {"LOSS", InCampaign::NotAlternate, "MAJOR VICTORY", "BRIL.VICTORY"},
    {"RETREAT", InCampaign::Alternate, "MAJOR VICTORY", "BRIL.VICTORY"},
};

bool appliesIn(InCampaign in, bool alternate) {
    switch (in) {
        case InCampaign::Any:
            return true;
        case InCampaign::Alternate:
            return alternate;
        case InCampaign::NotAlternate:
            return !alternate;
    }
    return false;
}

// An outcome the table does not know stays as it is.
const char* nextOutcome(const QString& now, bool firstGame, bool alternate) {
    for (const OutcomeStep& step : outcomeSteps) {
        if (now == QLatin1String(step.now) && appliesIn(step.in, alternate))
            return firstGame ? step.firstGame : step.otherGame;
    }
    return nullptr;
}

}  // namespace

void ComOUT_Click(MarvekCar& form) {
    const bool alternate = form.Camp.caption() == battle_texts::alternateCampaign;
    const bool firstGame = form.gam.caption() == marvekOne;
    if (const char* next = nextOutcome(form.BOut.caption(), firstGame, alternate))
        form.BOut.setCaption(QString::fromLatin1(next));
    if (alternate)
        rederiveCountryCaptions(form);
    form.ComSBAT.enable();
    form.ComECAMP.enable();
}

}  // namespace marvek
