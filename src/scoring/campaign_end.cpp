// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/campaign_end.h"

#include "campaign/scenarios.h"
#include "form/marvek_car.h"
#include "scoring/final_battle.h"
#include "scoring/final_score.h"
#include "scoring/second_game_outcome.h"

namespace marvek {

namespace {

// Enough medals win the first game's war without its final battle.
bool finalBattleNeeded(const MarvekCar& form) {
    const QString& med1 = form.Med1.caption();
    return med1 != u"2" && med1 != u"3";
}

void endWithOutcome(MarvekCar& form) {
    pg1_end(form);
    form.Warlab.setCaption(warOutcomeHeading);
}

}  // namespace

// Ends the campaign along one of four paths: any game but the first goes straight to its outcome,
// a dismissed general retires, too few medals leave the final-battle panel open, and enough medals
// finish at once.
void ComECAMP_Click(MarvekCar& form) {
    Dialogs& dialogs = form.dialogs();
    if (form.Namtext.text().isEmpty()) {
        dialogs.tell(QStringLiteral("THERE IS NO CAMPAIGN TO END"), warningTitle);
        return;
    }
    if (!dialogs.ask(QStringLiteral("REALLY END THE CAMPAIGN?"), warningTitle))
        return;

    if (form.gam.caption() != marvekOne) {
        if (form.gam.caption() == marvekTwo)
            applySecondGameRules(form);
        form.MarvekFr.hide();
        freezeCampaignButtons(form);
        endWithOutcome(form);
        return;
    }

    if (dialogs.ask(QStringLiteral("HAVE YOU BEEN DISMISSED?"), warningTitle)) {
        // Set before pg1_end, whose table leaves the war field alone while FrBB holds no listed
        // outcome, so the score is then worked out for a retired general.
        form.war.setCaption(warTexts::retired);
        endWithOutcome(form);
        return;
    }

    form.MarvekFr.show();
    form.ComECAMP.disable();
    // OK waits for a first BB click, because a blank FrBB matches no column and would leave the
    // war field without an outcome.
    form.ComOK.disable();
    form.ComBB.enable();
    if (finalBattleNeeded(form))
        return;  // the panel's BB and OK take it from here
    form.MarvekFr.hide();
    // The table needs an outcome to find its column: with NO BATTLE, medal "2" gives victory and
    // "3" gives majVictory.
    form.FrBB.setCaption(outcomes::noBattle);
    endWithOutcome(form);
}

void ComBB_Click(MarvekCar& form) {
    stepFinalBattleOutcome(form);
    form.ComOK.enable();
}

void ComOK_Click(MarvekCar& form) {
    form.Warlab.setCaption(warOutcomeHeading);
    // Must come before war_end, which scores the war text set here.
    applyFinalBattleTable(form, FinalBattleTable::panelOk);
    form.MarvekFr.hide();
    war_end(form);
}

void pg1_end(MarvekCar& form) {
    if (form.gam.caption() == marvekOne) {
        applyFinalBattleTable(form, FinalBattleTable::campaignEnd);
        form.MarvekFr.hide();
    }
    war_end(form);
}

}  // namespace marvek
