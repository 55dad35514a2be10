// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/recording.h"

#include "battle/battle_fields.h"
#include "battle/battle_points.h"
#include "battle/collapse.h"
#include "battle/played_mark.h"
#include "campaign/campaign_file.h"
#include "campaign/campaign_identity.h"
#include "campaign/vocabulary.h"
#include "form/find_row.h"
#include "form/marvek_car.h"
#include "form/text_rules.h"

namespace marvek {

namespace {

const QString campaignEndedPrompt = QStringLiteral("PRESS END CAMPAIGN");
const QString campaignEndedTitle = QStringLiteral("THE CAMPAIGN HAS ENDED");

// Counters show "-" for zero; those never raised before show "-" too, except the victory
// counters, which the recorder has already turned from "" into "0".
struct ZeroDisplay {
    Label MarvekCar::*counter;
    bool emptyToo;
};

constexpr ZeroDisplay zeroDisplay[] = {
    {&MarvekCar::BVic, false}, {&MarvekCar::Vic, false}, {&MarvekCar::TVic, true},
    {&MarvekCar::Loss, true},  {&MarvekCar::ret, true},
};

// Second medals follow the best victories; each bound is tested in turn and the last that
// holds stands; below the first "0".
struct SecondMedalBound {
    double bound;
    bool orMore;  // the bound itself passes
    const char* medals;
};

constexpr SecondMedalBound secondMedalBounds[] = {
    {4, true, "1"},
    {7, false, "2"},
    {11, false, "3"},
};

// Scenarios of the standard campaign that award a medal, or at a tactical victory send the
// war back to its defence without marking the scenario played.
struct StandardScenarioRule {
    const char* scenario;
    bool medal;
    bool tacticalVictoryJumps;
};

constexpr StandardScenarioRule standardScenarioRules[] = {
    {"WINDSOR", true, false},
    {"KLIN", true, true},
    {"OAK RIDGE", true, false},
    {"VOLOKOLAMSK", false, true},
};

bool readsEmptyOrDash(const Label& label) {
    return label.caption().isEmpty() || label.caption() == dash;
}

// A best-victory count that is no number (only an edited campaign file holds one) counts as 0.
QString secondMedals(const QString& bestVictories) {
    const double count = strictNumber(bestVictories).value_or(0);
    const char* medals = "0";
    for (const SecondMedalBound& step : secondMedalBounds) {
        if (step.orMore ? count >= step.bound : count > step.bound)
            medals = step.medals;
    }
    return QString::fromLatin1(medals);
}

void showCounters(MarvekCar& form) {
    if (readsEmptyOrDash(form.BVic))
        form.BVic.setCaption(QStringLiteral("0"));
    if (readsEmptyOrDash(form.Vic))
        form.Vic.setCaption(QStringLiteral("0"));
    if (form.Med1.caption().isEmpty())
        form.Med1.setCaption(QStringLiteral("0"));

    form.Med2.setCaption(secondMedals(form.BVic.caption()));

    for (const ZeroDisplay& row : zeroDisplay) {
        Label& counter = form.*row.counter;
        if (counter.caption() == u"0" || (row.emptyToo && counter.caption().isEmpty()))
            counter.setCaption(dash);
    }
}

void addBattle(MarvekCar& form, int points) {
    raiseCounter(form.Bat);
    form.CSco.setCaption(numberText(wholePart(lenientNumber(form.CSco.caption())) + points));
}

void applyStandardScenarioRules(MarvekCar& form) {
    const StandardScenarioRule* rule =
        findRow(standardScenarioRules, &StandardScenarioRule::scenario, form.LB.caption());
    if (rule && rule->tacticalVictoryJumps && form.BOut.caption() == outcomes::tacVictory) {
        defensiveJump(form);
        return;
    }
    if (rule && rule->medal)
        raiseCounter(form.Med1);
    markScenarioPlayed(form);
}

// Runs only while the USA stands: once it has collapsed, a battle leaves "OK" enabled and
// marks no scenario.
void closeBattle(MarvekCar& form) {
    usStep(form);
    form.ComSBAT.disable();
    if (form.LB.caption() != scenarioNames::winterStorm)
        form.ComOUT.disable();
    form.ComLBT.enable();
    const QString& campaign = form.Camp.caption();
    if (campaign == campaignTypes::alternate)
        openPanelForCollapseScenario(form);
    if (campaign != campaignTypes::standard)
        markScenarioPlayed(form);
    if (campaign == campaignTypes::standard && form.war.caption() != warTexts::endOfWar)
        applyStandardScenarioRules(form);
}

void announceCampaignEnd(MarvekCar& form) {
    form.dialogs().tell(campaignEndedPrompt, campaignEndedTitle);
    form.ComOUT.disable();
    form.ComSBAT.disable();
}

// What the history keeps of the battle: the scenario and outcome as they were chosen, the
// counters as the battle left them.
RecordedBattle recordedBattle(const MarvekCar& form, RecordedBattle chosen,
                              const ScoredOutcome& scored) {
    chosen.campaign = campaignIdentity(form);
    chosen.retreat = scored.retreat;
    chosen.points = scored.points;
    chosen.battles = form.Bat.caption();
    chosen.retreats = form.ret.caption();
    chosen.campaignScore = form.CSco.caption();
    chosen.warPhase = form.war.caption();
    chosen.medals = form.Med1.caption();
    chosen.secondMedals = form.Med2.caption();
    chosen.england = form.Ecp.caption();
    chosen.russia = form.Rcp.caption();
    chosen.usa = form.Acp.caption();
    return chosen;
}

// The history follows what reached sav.dat: it is told after the save and only of a battle
// saved. A crash between the two leaves it a battle behind, which the next start marks as not
// recorded; a refused or failed save leaves it as it was.
void saveAndAnnounceEnd(MarvekCar& form, const RecordedBattle& battle) {
    form.BOut.setCaption(QString());
    if (saveCampaign(form))
        form.campaignHistory().battleRecorded(battle);
    const QString& war = form.war.caption();
    if (war == warTexts::retired || war == warTexts::endOfWar)
        announceCampaignEnd(form);
    const QString& scenario = form.LB.caption();
    if (scenario == scenarioNames::oakRidge || scenario == scenarioNames::konrad)
        announceCampaignEnd(form);
}

}  // namespace

void ComSBAT_Click(MarvekCar& form) {
    RecordedBattle chosen;
    chosen.scenarioNumber = form.ComLBT.caption();
    chosen.scenario = form.LB.caption();
    chosen.outcome = form.BOut.caption();
    const ScoredOutcome scored = scoreOutcome(form);
    if (!scored.retreat) {
        showCounters(form);
        addBattle(form, scored.points);
        englandStep(form);
        russiaStep(form);
        if (form.Sav.caption() != dash)
            closeBattle(form);
    }
    saveAndAnnounceEnd(form, recordedBattle(form, std::move(chosen), scored));
}

}  // namespace marvek
