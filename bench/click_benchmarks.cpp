// SPDX-License-Identifier: GPL-3.0-or-later
// Every click reaction of the window on its own, each from a state in which it does its work.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "bench_form.h"
#include "bench_states.h"
#include "click_meter.h"
#include "core/reactions.h"

namespace marvek::bench {

namespace {

struct ClickCase {
    const char* label;    // the benchmark's name after "click/"
    const char* control;  // the control clicked
    void (*prepare)(BenchForm&);
    std::vector<bool> answers;  // to the questions the click asks, in order
    bool writesFiles;
};

const std::vector<ClickCase>& clickCases() {
    static const std::vector<ClickCase> cases{
        {"ComREAD", "ComREAD", &midCampaign, {}, false},
        {"ComCLOSE",
         "ComCLOSE",
         [](BenchForm& bench) {
             midCampaign(bench);
             bench.click("ComREAD");
         },
         {},
         false},
        {"ret", "ret", &midCampaignWithRetreat, {}, false},
        {"ComLBT", "ComLBT", &midCampaign, {}, false},
        {"Warlab", "Warlab", &midCampaign, {}, false},
        {"ComGAM",
         "ComGAM",
         [](BenchForm& bench) {
             startUp(bench);
             bench.form().Namtext.setText(QStringLiteral("BENCH"));
             bench.click("ComGAM");
         },
         {},
         false},
        {"ComCAMP",
         "ComCAMP",
         [](BenchForm& bench) {
             startUp(bench);
             bench.form().Namtext.setText(QStringLiteral("BENCH"));
             bench.click("ComGAM");
             bench.click("ComCAMP");
         },
         {},
         false},
        {"ComDIF", "ComDIF", &midCampaign, {}, false},
        {"ComOUT",
         "ComOUT",
         [](BenchForm& bench) {
             midCampaign(bench);
             bench.click("ComLBT");
         },
         {},
         false},
        {"ComCP", "ComCP", &midCampaign, {}, false},
        {"ComEX",
         "ComEX",
         [](BenchForm& bench) {
             midCampaign(bench);
             bench.click("ComCP");
         },
         {},
         false},
        {"ComECAMP/MARVEK_II", "ComECAMP", &midCampaign, {true}, false},
        {"ComECAMP/MARVEK_I_final_battle", "ComECAMP", &midFirstGameCampaign, {true, false}, false},
        {"ComBB", "ComBB", &finalBattlePanelOpen, {}, false},
        {"ComOK", "ComOK", &finalBattleChosen, {}, false},
        {"ComHOF", "ComHOF", &midCampaign, {}, false},
        {"ComSBAT", "ComSBAT", &battleChosen, {}, true},
        {"ComDELCAR", "ComDELCAR", &midCampaign, {true}, true},
        {"ComRESET", "ComRESET", &midCampaign, {true}, true},
        {"ComTRANS", "ComTRANS", &finishedCampaign, {}, true},
    };
    return cases;
}

void queueAnswers(BenchForm& bench, const ClickCase& click) {
    bench.dialogs().clearAnswers();
    for (const bool yes : click.answers)
        bench.dialogs().answerNext(yes);
}

// The click must change the window or a file from the prepared state, or the benchmark would
// time a click that does nothing.
bool changesSomething(BenchForm& bench, const ClickCase& click, const BenchState& start) {
    queueAnswers(bench, click);
    bench.click(click.control);
    const BenchState after = takeState(bench);
    const bool changed =
        !(after.form == start.form) || after.savDat != start.savDat || after.hofDat != start.hofDat;
    putState(bench, start, true);
    return changed;
}

void runClick(benchmark::State& state, const ClickCase& click) {
    BenchForm bench;
    click.prepare(bench);
    const BenchState start = takeState(bench);
    if (!changesSomething(bench, click, start)) {
        state.SkipWithError("the click changes nothing in its prepared state");
        return;
    }
    ClickMeter meter;
    const long warningsBefore = bench.dialogs().warnings();
    long notices = 0;
    for (auto _ : state) {
        putState(bench, start, click.writesFiles);
        queueAnswers(bench, click);
        const long noticesBefore = bench.notices();
        state.SetIterationTime(meter.measure([&] { bench.click(click.control); }));
        notices += bench.notices() - noticesBefore;
    }
    if (bench.dialogs().warnings() != warningsBefore)
        state.SkipWithError("the click warned: a file could not be read or written");
    meter.report(state);
    state.counters["notices"] = static_cast<double>(notices) / static_cast<double>(meter.runs());
}

const bool registered = [] {
    for (const ClickCase& click : clickCases()) {
        auto* benchmark = benchmark::RegisterBenchmark(
            ("click/" + std::string(click.label)).c_str(),
            [&click](benchmark::State& state) { runClick(state, click); });
        benchmark->UseManualTime()->Unit(benchmark::kMicrosecond);
        // A click that writes waits for the disk and varies with it; the others are steady
        // and fast, and putting the state back before each costs more than the click.
        if (click.writesFiles)
            benchmark->MinTime(1.0);
        else
            benchmark->Iterations(20000);
    }
    return true;
}();

}  // namespace

}  // namespace marvek::bench
