#include "bench/support/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/support/GlTime.h"

namespace bench {
namespace {

std::atomic<bool> counting{false};
std::atomic<uint64_t> counted{0};

/// What the GL driver allocates inside its calls is left out: a phone has a driver of its own.
[[maybe_unused]] void count() {
    if (counting.load(std::memory_order_relaxed) && !insideGl()) {
        counted.fetch_add(1, std::memory_order_relaxed);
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
