#include "bench/support/Allocations.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/support/GlTime.h"

namespace bench {
namespace {

std::atomic<bool> counting{false};
std::atomic<uint64_t> counted{0};
std::atomic<bool> showingSites{false};

/// The calls that led to a counted allocation, written to the error stream without allocating. The first call of
/// `backtrace` loads the unwinder, which allocates: `showSites` makes that call before any counting.
void showSite() {
    thread_local bool showing = false;
    if (showing) {
        return;
    }
    showing = true;
    constexpr int kDepth = 24;
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    static constexpr char kHeader[] = "allocation counted at:\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
    // The first frames are this function and the counter's own.
    backtrace_symbols_fd(frames + 2, depth - 2, STDERR_FILENO);
    showing = false;
}

/// What the GL driver allocates inside its calls is left out: a phone has a driver of its own.
[[maybe_unused]] void count() {
    if (counting.load(std::memory_order_relaxed) && !insideGl()) {
        counted.fetch_add(1, std::memory_order_relaxed);
        if (showingSites.load(std::memory_order_relaxed)) {
            showSite();
        }
    }
}

/// Counted as a call of `malloc`.
[[maybe_unused]] void* allocate(std::size_t size) {
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

/// `aligned_alloc` does not go through `malloc`, so this counts for itself.
[[maybe_unused]] void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    count();
    const auto bytes = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(bytes, (size + bytes - 1) / bytes * bytes)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void countAllocations(bool on) {
    counted = 0;
    counting = on;
}

uint64_t allocations() {
    return counted;
}

void showSites(bool on) {
    if (on) {
        void* frame = nullptr;
        backtrace(&frame, 1);
    }
    showingSites = on;
}

}  // namespace bench

#ifndef VELORA_BENCH_SANITIZED
// The C library's own allocator, under the names that it exports beside the standard ones. The program's definitions of
// the standard names stand for the C library's in every library of the process, the GL driver's too.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
}

extern "C" void* malloc(std::size_t size) noexcept {
    bench::count();
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    bench::count();
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* memory, std::size_t size) noexcept {
    bench::count();
    return __libc_realloc(memory, size);
}

void* operator new(std::size_t size) {
    return bench::allocate(size);
}
void* operator new[](std::size_t size) {
    return bench::allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return bench::allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench::allocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
#endif
