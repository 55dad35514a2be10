// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench_form.h"

// A player at the window, clicking as the rules of the game allow, for benchmarks that need a
// campaign in a given state or play one whole.
namespace marvek::bench {

enum class Game { One, Two };
enum class CampaignType { Standard, Alternate };

// Types a name and chooses the game, the campaign type and a difficulty.
void startCampaign(BenchForm& bench, Game game, CampaignType type);

// Steps to the next scenario, chooses the outcome `outcomeClicks` clicks down the game's list
// (1 is the best victory) and records the battle, closing the collapse-points panel if it
// opened. Returns false when the battle was not counted.
bool playBattle(BenchForm& bench, int outcomeClicks);

// The outcome of battle `n` (0-based) of a long campaign: mostly victories, so that the
// player is not dismissed, in a pattern that reaches every grade.
int campaignOutcome(int n);

// Ends the campaign (not dismissed; the first game's final battle fought when it is due).
void endCampaign(BenchForm& bench);
// ENTER HOF. Returns false when the campaign was not entered.
bool enterHallOfFame(BenchForm& bench);

// The number of battles the form counts.
int battlesCounted(BenchForm& bench);

// The number of scenarios of the game: one campaign through each of them.
int scenarioCount(Game game);

}  // namespace marvek::bench
