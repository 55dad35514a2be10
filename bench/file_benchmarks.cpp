// SPDX-License-Identifier: GPL-3.0-or-later
// The durable-write floor of the disk, recording a battle against it, and the start-up logic.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSaveFile>
#include <memory>

#include "bench_form.h"
#include "bench_states.h"
#include "campaign/campaign_file.h"
#include "click_meter.h"
#include "core/form_setup.h"
#include "core/form_show.h"

namespace marvek::bench {

namespace {

// The least any durable save can cost: a 100-line file written to a temporary file beside
// it, flushed to disk and renamed over the old one, as QSaveFile does it.
// A durable write at its simplest: QSaveFile's write, flush and rename, and the folder synced so
// that the rename itself survives a power cut.
bool writeFloorFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
}

// Two 100-line contents that take turns, so that every write changes the file.
QByteArray floorContent(int turn) {
    QByteArray bytes;
    for (int line = 1; line <= 100; ++line)
        bytes += QByteArray::number(line <= 30 ? line * 7 + turn : 0) + "\r\n";
    return bytes;
}

void BM_DurableWriteFloor(benchmark::State& state) {
    BenchForm bench;
    const QString path = bench.path(QStringLiteral("floor.dat"));
    ClickMeter meter;
    int turn = 0;
    for (auto _ : state) {
        const QByteArray bytes = floorContent(turn++ % 2);
        bool written = false;
        state.SetIterationTime(meter.measure([&] { written = writeFloorFile(path, bytes); }));
        if (!written) {
            state.SkipWithError("QSaveFile could not write the floor file");
            return;
        }
    }
    meter.report(state);
}
BENCHMARK(BM_DurableWriteFloor)
    ->Name("floor/QSaveFile_100_lines")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// OK recording a battle, including its save, beside the floor in the same directory, the two
// taking turns in one run: the ratio of their medians is the recording's cost over the disk's.
void BM_RecordingOverFloor(benchmark::State& state) {
    BenchForm bench;
    battleChosen(bench);
    const BenchState start = takeState(bench);
    const QString floorPath = bench.path(QStringLiteral("floor.dat"));
    ClickMeter floor;
    ClickMeter recording;
    int turn = 0;
    for (auto _ : state) {
        const QByteArray bytes = floorContent(turn++ % 2);
        floor.measure([&] { writeFloorFile(floorPath, bytes); });
        putState(bench, start, true);
        state.SetIterationTime(recording.measure([&] { bench.click("ComSBAT"); }));
    }
    if (bench.fileBytes(campaignFileName) == start.savDat)
        state.SkipWithError("OK did not save the battle");
    floor.report(state, "floor_");
    recording.report(state, "record_");
    state.counters["ratio"] = recording.median() / floor.median();
}
BENCHMARK(BM_RecordingOverFloor)
    ->Name("recording/ComSBAT_over_floor")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// The start-up sequence on the saved files of a campaign in progress.
void BM_FormShow(benchmark::State& state) {
    BenchForm bench;
    const FormSnapshot fresh = bench.form().snapshot();
    midCampaign(bench);
    bench.form().restore(fresh);
    ClickMeter meter;
    for (auto _ : state) {
        bench.form().restore(fresh);
        state.SetIterationTime(meter.measure([&] { form_show(bench.form()); }));
    }
    meter.report(state);
}
BENCHMARK(BM_FormShow)->Name("form_show")->UseManualTime()->Unit(benchmark::kMicrosecond);

// Everything the logic does before the first window: making the form and form_show.
void BM_FormStartUp(benchmark::State& state) {
    BenchForm bench;
    midCampaign(bench);
    ClickMeter meter;
    for (auto _ : state) {
        std::unique_ptr<MarvekCar> form;
        state.SetIterationTime(meter.measure([&] {
            form = createMarvekCar(bench.form().dataDirectory(), bench.dialogs());
            form_show(*form);
        }));
        benchmark::DoNotOptimize(form.get());
    }
    meter.report(state);
}
BENCHMARK(BM_FormStartUp)
    ->Name("startup/createMarvekCar_and_form_show")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace marvek::bench
