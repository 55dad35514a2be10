// SPDX-License-Identifier: GPL-3.0-or-later
#include "click_meter.h"

#include <algorithm>
#include <string>

namespace marvek::bench {

double ClickMeter::quantile(double q) const {
    if (seconds_.empty())
        return 0;
    std::vector<double> sorted = seconds_;
    // Rounds to the nearest rank: with 10 samples, 0.9 gives 0.9 * 9 + 0.5 = 8.6, so index 8, the
    // ninth smallest.
    const auto at = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
    // Only the element at `at` is sure to be in its sorted place, which is all that is read.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at),
                     sorted.end());
    return sorted[at];
}

void ClickMeter::report(benchmark::State& state, const char* prefix) const {
    // At least 1, so that a meter without runs reports zeros instead of dividing by zero.
    const double runs = static_cast<double>(std::max<std::size_t>(runs_, 1));
    const std::string p = prefix;
    state.counters[p + "median_us"] = median() * 1e6;
    state.counters[p + "p90_us"] = quantile(0.9) * 1e6;
    state.counters[p + "allocs"] = static_cast<double>(allocations_) / runs;
    state.counters[p + "alloc_B"] = static_cast<double>(bytes_) / runs;
    state.counters[p + "heap_peak_B"] = static_cast<double>(peakBytes_);
    state.counters["peak_rss_KiB"] = static_cast<double>(peakResidentKiB());
}

}  // namespace marvek::bench
