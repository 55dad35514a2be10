// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Every heap allocation of the benchmark process is counted, Qt's own included: malloc and
// its relatives are wrapped (operator new ends in malloc), so QString and QList buffers count.
namespace marvek::bench {

struct HeapCounts {
    std::size_t allocations = 0;  // calls that returned a block
    std::size_t bytes = 0;        // bytes asked for by those calls
};

HeapCounts heapCounts();
// Bytes in use now, by the allocator's usable sizes.
std::size_t heapLiveBytes();
// Starts a new high-water mark at the bytes in use now; heapPeakBytes() reads it.
void resetHeapPeak();
std::size_t heapPeakBytes();

// The process's peak resident set size so far, in KiB.
long peakResidentKiB();

}  // namespace marvek::bench
