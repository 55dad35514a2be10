// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/final_score.h"

#include <array>
#include <cmath>

#include "campaign/campaign_identity.h"
#include "campaign/scenarios.h"
#include "form/find_row.h"
#include "form/marvek_car.h"
#include "form/text_rules.h"

namespace marvek {

namespace {

struct DifficultyWord {
    const char* word;
    double factor;
};

// The first game names its difficulty in words; any other text counts by its number.
constexpr std::array<DifficultyWord, 3> firstGameDifficultyWords{{
    {"EASY", 50},
    {"NORMAL", 100},
    {"HARD", 150},
}};

struct OutcomeFactor {
    const QString* war;
    double factor;
};

// Any war text not listed (a phase, "DISMISSED", "") weighs 0.
constexpr std::array<OutcomeFactor, 7> outcomeFactors{{
    {&warTexts::retired, 1},
    {&warTexts::surrender, 1.25},
    {&warTexts::defeat, 1.5},
    {&warTexts::negotiations, 1.75},
    {&warTexts::minVictory, 2},
    {&warTexts::victory, 2.25},
    {&warTexts::majVictory, 2.5},
}};

double difficultyFactor(const MarvekCar& form) {
    const QString& dif = form.Dif.caption();
    if (form.gam.caption() == marvekOne) {
        if (const DifficultyWord* row =
                findRow(firstGameDifficultyWords, &DifficultyWord::word, dif))
            return row->factor;
    }
    // Above 100 only half of the extra difficulty counts.
    const double d = lenientNumber(dif);
    return d <= 100 ? d : 100 + (d - 100) / 2;
}

double outcomeFactor(const QString& war) {
    const OutcomeFactor* row = findRow(outcomeFactors, &OutcomeFactor::war, war);
    return row ? row->factor : 0;
}

// A retreat counts as half a battle. A campaign with neither has earned no average: it counts
// as 0 rather than dividing by zero, so such a campaign still scores "0" and can be entered.
double averagePerBattle(double score, double battles, double retreats) {
    const double counted = battles + 0.5 * retreats;
    return counted == 0 ? 0 : score / counted;
}

}  // namespace

QString finalScoreText(const MarvekCar& form) {
    const double f = difficultyFactor(form);
    const double o = outcomeFactor(form.war.caption());
    double m = 0.2 * lenientNumber(form.Med1.caption()) + 1;
    m = m + 0.1 * lenientNumber(form.Med2.caption());
    const double battles = lenientNumber(form.Bat.caption());
    const double a = averagePerBattle(lenientNumber(form.CSco.caption()), battles,
                                      lenientNumber(form.ret.caption()));
    const double p = (((a * m) * o) * f) / 100;
    // Shorter campaigns than 20 battles gain, longer ones lose; a retired general neither.
    const double l = ((20 - battles) * a) / 10;
    const double score = form.war.caption() == warTexts::retired ? p : p + l;
    // Fields edited to huge numbers can overflow the sum; "inf" or "nan" must never reach the
    // hall of fame, where no later read could rank it.
    if (!std::isfinite(score))
        return QStringLiteral("0");
    return numberText(wholePart(score));
}

void freezeCampaignButtons(MarvekCar& form) {
    form.ComTRANS.enable();
    for (Button* button : {&form.ComRESET, &form.ComHOF, &form.ComSBAT, &form.ComECAMP,
                           &form.ComOUT, &form.ComGAM, &form.ComDIF}) {
        button->disable();
    }
}

void war_end(MarvekCar& form) {
    form.FSco.setCaption(finalScoreText(form));
    freezeCampaignButtons(form);
    // What the ended campaign waits for: the disabled END CAMPAIGN would otherwise hand the focus
    // on along the tab order, to the retreat counter in an alternate campaign, whose Space
    // meant for ENTER HOF would clear the retreats.
    form.ComTRANS.giveFocus();
    form.LB.setCaption(QString());
    form.BOut.setCaption(QString());
    form.CSco.setCaption(QString());
    form.campaignHistory().campaignEnded(
        {campaignIdentity(form), form.war.caption(), form.FSco.caption()});
}

}  // namespace marvek
