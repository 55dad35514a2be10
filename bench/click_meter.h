// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <vector>

#include "allocation_counter.h"

namespace marvek::bench {

// Times single runs of a piece of work (a click) and counts what each run allocates, so that
// a benchmark reports the median of single clicks and the heap each click takes.
class ClickMeter {
public:
    explicit ClickMeter(std::size_t expectedRuns = 4096) { seconds_.reserve(expectedRuns); }

    // Runs `work` once, measured; returns its duration in seconds.
    template <typename Work>
    double measure(Work&& work) {
        const HeapCounts before = heapCounts();
        const std::size_t liveBefore = heapLiveBytes();
        resetHeapPeak();
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto stop = std::chrono::steady_clock::now();
        const HeapCounts after = heapCounts();
        const std::size_t peak = heapPeakBytes() - liveBefore;
        const double seconds = std::chrono::duration<double>(stop - start).count();
        // Enough single runs for a steady median; a fast click runs millions of times.
        if (seconds_.size() < maxSamples)
            seconds_.push_back(seconds);
        ++runs_;
        allocations_ += after.allocations - before.allocations;
        bytes_ += after.bytes - before.bytes;
        if (peak > peakBytes_)
            peakBytes_ = peak;
        return seconds;
    }

    std::size_t runs() const { return runs_; }
    // The median, or another quantile (0 to 1), of the runs so far, in seconds.
    double quantile(double q) const;
    double median() const { return quantile(0.5); }

    // Counters per run: median_us, p90_us, allocs, alloc_B, heap_peak_B, and the process's
    // peak_rss_KiB so far.
    void report(benchmark::State& state, const char* prefix = "") const;

private:
    static constexpr std::size_t maxSamples = std::size_t{1} << 18;
    std::vector<double> seconds_;
    std::size_t runs_ = 0;
    std::size_t allocations_ = 0;
    std::size_t bytes_ = 0;
    std::size_t peakBytes_ = 0;
};

}  // namespace marvek::bench
