// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include "bench_form.h"

// The states the click benchmarks start from, reached as a player reaches them: the program's
// start-up on a full hall of fame, then clicks.
namespace marvek::bench {

// hof.dat with all ten rows taken.
QByteArray fullHallOfFame();

// Start-up (form_show) on a full hall of fame and no saved campaign.
void startUp(BenchForm& bench);

// A second-game alternate campaign five battles in; the last battle is saved.
void midCampaign(BenchForm& bench);
// The same with a retreat among the battles, so the retreat counter shows one.
void midCampaignWithRetreat(BenchForm& bench);
// midCampaign with a scenario and an outcome chosen: OK records the next battle.
void battleChosen(BenchForm& bench);
// A first-game standard campaign five battles in.
void midFirstGameCampaign(BenchForm& bench);
// The first game's final-battle panel open after END CAMPAIGN.
void finalBattlePanelOpen(BenchForm& bench);
// The panel with the battle's outcome chosen: its OK ends the war.
void finalBattleChosen(BenchForm& bench);
// A finished second-game campaign: ENTER HOF is the way on.
void finishedCampaign(BenchForm& bench);

}  // namespace marvek::bench
