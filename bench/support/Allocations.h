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

/// The heap allocations made with `new` anywhere in the process while counting is on. The program replaces the global
/// operator new for this, which the library's allocations go through too.
void countAllocations(bool on);
uint64_t allocations();

}  // namespace bench
