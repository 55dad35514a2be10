// SPDX-License-Identifier: GPL-3.0-or-later
#include "allocation_counter.h"

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>

// glibc's own entry points, which the wrappers below forward to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

// The counters have constant initial values, so they are ready before any constructor of a static
// object runs and can count allocations made before main.
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> requestedBytes{0};
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

// Adds a block to the totals and raises the peak if needed. A null block is ignored, so a failed
// allocation counts nowhere. Requested bytes take the caller's size; live bytes take the usable
// size, because released() has only the block to go by and must subtract the same amount.
void counted(void* block, std::size_t size) {
    if (!block)
        return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    requestedBytes.fetch_add(size, std::memory_order_relaxed);
    // fetch_add returns the value before the addition, so the size is added again to get the live
    // total including this block.
    const std::size_t live =
        liveBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) +
        malloc_usable_size(block);
    std::size_t peak = peakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads `peak`, so the loop ends once this thread stores its value or
    // another has stored one at least as high.
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

void released(void* block) {
    if (block)
        liveBytes.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    void* block = __libc_malloc(size);
    counted(block, size);
    return block;
}

void* calloc(std::size_t count, std::size_t size) {
    void* block = __libc_calloc(count, size);
    // The product can wrap, but calloc returns null in that case and counted() then ignores the
    // size.
    counted(block, count * size);
    return block;
}

void* realloc(void* block, std::size_t size) {
    // The old block must be measured before the call, which may free it. Success counts as a new
    // allocation of the full new size: growing 100 bytes to 200 adds 200 to the requested bytes.
    released(block);
    void* moved = __libc_realloc(block, size);
    if (moved) {
        counted(moved, size);
    } else if (block && size != 0) {
        // The old block stays when realloc fails.
        liveBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
    }
    return moved;
}

void* memalign(std::size_t alignment, std::size_t size) {
    void* block = __libc_memalign(alignment, size);
    counted(block, size);
    return block;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    void* block = memalign(alignment, size);
    if (!block)
        return 12;  // ENOMEM
    *result = block;
    return 0;
}

void free(void* block) {
    released(block);
    __libc_free(block);
}

}  // extern "C"

namespace marvek::bench {

HeapCounts heapCounts() {
    return {allocations.load(std::memory_order_relaxed),
            requestedBytes.load(std::memory_order_relaxed)};
}

std::size_t heapLiveBytes() {
    return liveBytes.load(std::memory_order_relaxed);
}

void resetHeapPeak() {
    // Starting from the live bytes rather than zero keeps the peak from lying below them when a
    // run allocates nothing; ClickMeter subtracts the two as unsigned numbers.
    peakBytes.store(liveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

std::size_t heapPeakBytes() {
    return peakBytes.load(std::memory_order_relaxed);
}

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace marvek::bench
