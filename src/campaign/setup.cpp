// SPDX-License-Identifier: GPL-3.0-or-later
#include "campaign/setup.h"

#include <optional>

#include "campaign/campaign_fields.h"
#include "campaign/campaign_file.h"
#include "campaign/campaign_identity.h"
#include "campaign/game_labels.h"
#include "campaign/scenarios.h"
#include "form/find_row.h"
#include "form/marvek_car.h"
#include "form/text_rules.h"

namespace marvek {

namespace {

enum class CollapseButton { Untouched, Enabled, Disabled };

struct GameStep {
    const QString* from;
    const QString* to;
    const GameLabels* labels;
    const QString* phase;
    CollapseButton collapseButton;
};

const QString noText;

// A game's first choice rules out the collapse points until the type is chosen; a later
// change of game leaves that button as the type left it.
constexpr GameStep gameSteps[] = {
    {&noText, &marvekOne, &firstGameLabels, &phases::earlyEurope, CollapseButton::Disabled},
    {&marvekOne, &marvekTwo, &secondGameLabels, &phases::blitzkrieg, CollapseButton::Untouched},
    {&marvekTwo, &marvekOne, &firstGameLabels, &phases::earlyEurope, CollapseButton::Untouched},
};

struct CampaignStep {
    const QString* from;
    const QString* to;
    std::optional<HeadingPosition> finalScoreHeading;
    CollapseButton collapseButton;
};

// Only the alternate campaign has retreats and collapse points.
constexpr CampaignStep campaignSteps[] = {
    {&noText, &campaignTypes::standard, std::nullopt, CollapseButton::Disabled},
    {&campaignTypes::standard, &campaignTypes::alternate, narrowFinalScoreHeading,
     CollapseButton::Enabled},
    {&campaignTypes::alternate, &campaignTypes::standard, wideFinalScoreHeading,
     CollapseButton::Disabled},
};

struct WordStep {
    const char* from;
    const char* to;
};

// The first game's difficulty words; every other text steps as the second game's number.
constexpr WordStep firstGameDifficulties[] = {
    {"", "EASY"},
    {"EASY", "NORMAL"},
    {"NORMAL", "HARD"},
    {"HARD", "EASY"},
};

// The second game's enemy prestige: 0 to 300 in steps of 25.
constexpr double prestigeStep = 25;
constexpr double prestigePastLast = 325;

void setCollapseButton(MarvekCar& form, CollapseButton state) {
    if (state == CollapseButton::Enabled)
        form.ComCP.enable();
    else if (state == CollapseButton::Disabled)
        form.ComCP.disable();
}

QString nextDifficulty(const QString& game, const QString& difficulty) {
    if (game == marvekOne) {
        if (const WordStep* step = findRow(firstGameDifficulties, &WordStep::from, difficulty))
            return QString::fromLatin1(step->to);
    }
    double prestige = lenientNumber(difficulty) + prestigeStep;
    if (prestige == prestigePastLast)
        prestige = 0;
    return numberText(prestige);
}

}  // namespace

void ComGAM_Click(MarvekCar& form) {
    if (form.Namtext.text().isEmpty()) {
        form.dialogs().tell(QStringLiteral("PUT YOUR NAME FIRST"), warningTitle);
        return;
    }
    if (const GameStep* step = findRow(gameSteps, &GameStep::from, form.gam.caption())) {
        form.Dif.setCaption(QString());
        applyGameLabels(form, *step->labels);
        form.gam.setCaption(*step->to);
        form.war.setCaption(*step->phase);
        form.HOFlab.setCaption(*step->to);
        setCollapseButton(form, step->collapseButton);
    }
    // The hall of fame builds on the campaign record, so the form carries its display.
    form.showHallOfFame();
    form.ComCAMP.enable();
}

void ComCAMP_Click(MarvekCar& form) {
    if (const CampaignStep* step =
            findRow(campaignSteps, &CampaignStep::from, form.Camp.caption())) {
        form.Camp.setCaption(*step->to);
        if (step->finalScoreHeading)
            placeFinalScoreHeading(form, *step->finalScoreHeading);
        setCollapseButton(form, step->collapseButton);
    }
    form.ComDIF.enable();
}

void ComDIF_Click(MarvekCar& form) {
    form.Dif.setCaption(nextDifficulty(form.gam.caption(), form.Dif.caption()));
    form.ComLBT.enable();
}

void ComDELCAR_Click(MarvekCar& form) {
    if (!form.dialogs().ask(QStringLiteral("OLD CAREER WIL BE DELETED"), warningTitle))
        return;
    const CampaignIdentity campaign = campaignIdentity(form);
    // When the blank file cannot be written the old campaign is still on disk: the window
    // keeps showing it rather than pretend it is gone (the player has been warned).
    if (!writeBlankCampaignFile(form))
        return;
    form.campaignHistory().campaignAbandoned(campaign);

    resetForNewCampaign(form, NewCampaignAfter::deletion);
}

}  // namespace marvek
