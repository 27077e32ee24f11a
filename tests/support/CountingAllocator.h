/*
 * Routes the replaced operator new forms through CountedAlloc, which adds to one global counter
 * and takes the memory from malloc or aligned_alloc. The delete forms hand it back with free and
 * leave the counter alone, so the count tells allocations made, not blocks still in use. To
 * measure a stretch of code, read the counter before and after it and subtract. The operators are
 * ordinary non-inline definitions, so a second source file including them would break the link.
 */
#pragma once
// Replaces the global operator new and delete with counting versions. Include it in exactly one source
// file of a test or benchmark program; AllocationCount() then tells how many allocations the program
// has made so far (tests and benchmarks check that a frame makes none).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace test {
// Initialised at compile time, so allocations made by static constructors before main are counted
// too.
inline std::atomic<int64_t> g_allocationCount{0};
inline int64_t AllocationCount() {
    // Relaxed order is enough for a plain total; the counter does not order any other memory
    // between threads.
    return g_allocationCount.load(std::memory_order_relaxed);
}

inline void* CountedAlloc(std::size_t size, std::size_t alignment = 0) {
    // Counted before the attempt, so a failed allocation counts as well.
    g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the callers would take for a failure.
    if (size == 0) size = 1;
    // An alignment of 0 means none was asked for; malloc already meets the default one.
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at 64
    // become 128.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
}  // namespace test

void* operator new(std::size_t size) {
    if (void* p = test::CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the single-object form, which counts, so the allocation is counted once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Returns null on failure, where the throwing forms raise bad_alloc.
    return test::CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return test::CountedAlloc(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = test::CountedAlloc(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return operator new(size, a);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return test::CountedAlloc(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return test::CountedAlloc(size, static_cast<std::size_t>(a));
}

// free accepts null and memory from both malloc and aligned_alloc, so the delete forms can ignore
// size and alignment.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

#pragma GCC diagnostic pop
