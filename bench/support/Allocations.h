#pragma once

#include <cstdint>

namespace bench {

/// The sanitizers replace the allocator themselves, so there the counting is left out, and with it the row.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELORA_BENCH_SANITIZED 1
#endif
#endif
#ifdef VELORA_BENCH_SANITIZED
constexpr bool kCountsAllocations = false;
#else
constexpr bool kCountsAllocations = true;
#endif

/// The heap allocations made in the process while counting is on: calls of `malloc`, `calloc` and `realloc`, which
/// `new` goes through, and of the aligned `new`, except those that the GL driver makes inside a GL call. The program
/// replaces those functions for this, and the library's allocations, and those of every other library it loads, go
/// through them too.
void countAllocations(bool on);
uint64_t allocations();

/// While on, each counted allocation writes the calls that led to it to the error stream, so that a row that counts
/// more than it should says where they come from. `VELORA_BENCH_ALLOCATION_SITES=1` turns it on for the idle row.
void showSites(bool on);

}  // namespace bench
