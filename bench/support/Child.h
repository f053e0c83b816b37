#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace bench {

/// Runs `work` in a child process of its own and gives the figures that it returned, or nothing if the child failed.
/// What the work leaves behind, its peak of memory included, stays with the child, whose teardown nobody waits for.
std::optional<std::vector<double>> inChild(const std::function<std::vector<double>()>& work);

/// Runs `work` in a child process in each iteration of `state` and gives the figures of the last run to the benchmark,
/// one counter for each of `counters`, in their order. Skips the benchmark with `failure` if the child failed or gave
/// another number of figures.
void countersFromChild(benchmark::State& state, const std::function<std::vector<double>()>& work,
                       std::initializer_list<const char*> counters, const char* failure);

/// What /proc says of this process's memory, in megabytes: "VmRSS" now, "VmHWM" its peak; or a field of another of
/// its files that counts in kilobytes, such as "smaps_rollup". Negative if unknown.
double megabytesOf(const char* field, const char* file = "/proc/self/status");

}  // namespace bench
