// SPDX-License-Identifier: GPL-3.0-or-later
// What an undo step holds: "OK" through the window's undo history, with the campaign history
// attached, on a campaign of 10 battles and on one of 2,000, side by side in one run. A step
// keeps what its action changed, so both should hold alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "allocation_counter.h"
#include "bench_form.h"
#include "campaign_play.h"
#include "click_meter.h"
#include "history/history_store.h"
#include "undo/action_undo.h"

namespace marvek::bench {

namespace {

// A second-game standard campaign of `battles` recorded battles, with its history.
class PlayedCampaign {
public:
    explicit PlayedCampaign(int battles) {
        bench_.form().setCampaignHistory(&store_);
        startCampaign(bench_, Game::Two, CampaignType::Standard);
        for (int n = 0; battlesCounted(bench_) < battles && n < 2 * battles; ++n)
            playBattle(bench_, campaignOutcome(n));
    }
    ~PlayedCampaign() { bench_.form().setCampaignHistory(nullptr); }
    PlayedCampaign(const PlayedCampaign&) = delete;
    PlayedCampaign& operator=(const PlayedCampaign&) = delete;

    BenchForm& bench() { return bench_; }
    int battles() { return battlesCounted(bench_); }
    std::size_t recordedBattles() const { return store_.allBattles().size(); }

private:
    BenchForm bench_;
    history::HistoryStore store_{bench_.form().dataDirectory(), {}};
};

// One "OK" through `undo`: the heap bytes the new step leaves held.
std::size_t heldByOk(UndoHistory& undo, ClickMeter& meter) {
    for (const char* name : {"ComLBT", "ComOUT"})
        undo.click(QString::fromLatin1(name));
    const std::size_t before = heapLiveBytes();
    meter.measure([&] { undo.click(QStringLiteral("ComSBAT")); });
    const std::size_t after = heapLiveBytes();
    return after > before ? after - before : 0;
}

void BM_UndoStepOnALongCampaignOverAShortOne(benchmark::State& state) {
    PlayedCampaign shortOne(10);
    PlayedCampaign longOne(2000);
    if (shortOne.battles() < 10 || longOne.battles() < 2000) {
        state.SkipWithError("the campaigns were not played to their length");
        return;
    }
    UndoHistory shortUndo(shortOne.bench().form());
    UndoHistory longUndo(longOne.bench().form());
    ClickMeter shortMeter;
    ClickMeter longMeter;
    std::vector<double> shortHeld;
    std::vector<double> longHeld;
    for (auto _ : state) {
        shortHeld.push_back(static_cast<double>(heldByOk(shortUndo, shortMeter)));
        longHeld.push_back(static_cast<double>(heldByOk(longUndo, longMeter)));
    }
    if (longOne.recordedBattles() < 2000)
        state.SkipWithError("the history did not keep the long campaign");
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    state.counters["short_step_bytes"] = median(shortHeld);
    state.counters["long_step_bytes"] = median(longHeld);
    state.counters["step_bytes_ratio"] = median(longHeld) / std::max(1.0, median(shortHeld));
    shortMeter.report(state, "short_ok_");
    longMeter.report(state, "long_ok_");
    state.counters["ok_time_ratio"] = longMeter.median() / shortMeter.median();
}
// Fewer steps than the undo history keeps, so that every step measured stays held.
BENCHMARK(BM_UndoStepOnALongCampaignOverAShortOne)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace marvek::bench
