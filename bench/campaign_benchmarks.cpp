// SPDX-License-Identifier: GPL-3.0-or-later
// Whole campaigns, from the name to the hall of fame, and campaigns of growing length.
#include <benchmark/benchmark.h>

#include "bench_form.h"
#include "bench_states.h"
#include "campaign_play.h"
#include "click_meter.h"

namespace marvek::bench {

namespace {

// Plays one campaign of `battles` battles and enters it; false when a battle or the entry did
// not count.
bool playCampaign(BenchForm& bench, Game game, CampaignType type, int battles) {
    startCampaign(bench, game, type);
    for (int n = 0; n < battles; ++n) {
        if (!playBattle(bench, campaignOutcome(n)))
            return false;
    }
    endCampaign(bench);
    return enterHallOfFame(bench);
}

void runCampaigns(benchmark::State& state, Game game, CampaignType type, int battles) {
    BenchForm bench;
    startUp(bench);
    ClickMeter meter(256);
    bool played = true;
    for (auto _ : state) {
        state.SetIterationTime(
            meter.measure([&] { played = playCampaign(bench, game, type, battles); }));
        if (!played) {
            state.SkipWithError("a battle or the hall-of-fame entry did not count");
            return;
        }
    }
    meter.report(state);
    state.counters["battles"] = battles;
    state.counters["per_battle_us"] = meter.median() / battles * 1e6;
}

// Every scenario of the game once, in order.
void BM_WholeCampaign(benchmark::State& state, Game game, CampaignType type) {
    runCampaigns(state, game, type, scenarioCount(game));
}
BENCHMARK_CAPTURE(BM_WholeCampaign, MARVEK_I_STANDARD, Game::One, CampaignType::Standard)
    ->Name("campaign/MARVEK_I_STANDARD")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeCampaign, MARVEK_II_ALTERNATE, Game::Two, CampaignType::Alternate)
    ->Name("campaign/MARVEK_II_ALTERNATE")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A campaign of 10 to 1000 recorded battles: the cost per battle must not grow with length.
void BM_CampaignLength(benchmark::State& state) {
    const auto battles = static_cast<int>(state.range(0));
    runCampaigns(state, Game::Two, CampaignType::Alternate, battles);
    state.SetComplexityN(battles);
}
BENCHMARK(BM_CampaignLength)
    ->Name("campaign/battles")
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

}  // namespace marvek::bench
