#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

/// What a row holds against a limit: the median time of one benchmark over that of another, both taken side by side in
/// one run, or a counter's median.
struct Measure {
    /// The benchmark measured, "row/variant".
    std::string benchmark;
    /// The benchmark it is divided by; for a counter, the one whose counter is taken from it, if any.
    std::string against;
    /// The counter whose median is the figure; none for a ratio of times.
    std::string counter;
    double limit = 0;
    /// Whether the figure must stay below the limit, or may equal it.
    bool strictlyBelow = false;
    /// Whether the figure must be the limit itself.
    bool exactly = false;
};

/// A line of the table. Its first measure is the row's figure; the others are further conditions, shown beneath it.
struct Row {
    std::string name;
    std::vector<Measure> measures;
    /// The software renderer's threads of its own, for a row that must tell the game's work from the drawing's: 0 has
    /// it draw on the thread that calls it.
    int rendererThreads = 0;
    /// How many times each of its benchmarks runs, for a row whose every run is long.
    int repetitions = 9;
    /// Whether the row reads the live objects' count. Only such a row's process counts them: the count is one atomic
    /// that every object made or freed changes, on every thread, which a build for playing does not pay.
    bool countsObjects = false;
};

/// Adds a row to the table; returns true so that a file can register at namespace scope.
bool addRow(Row row);
const std::vector<Row>& rows();

/// Whether this is a run with --once, which only sees that the benchmarks still work: a row whose work is long may
/// then do less of it.
bool once();
void setOnce(bool once);

/// Has `done` called once the row's benchmarks have all run, before the process ends: for what they share.
void atFinish(std::function<void()> done);
/// Calls what `atFinish` was given, the last first.
void finish();

/// The one `T` that a row's benchmarks share, made at the first call and destroyed by `finish`.
template <typename T>
T& sharedByTheRow() {
    static T* shared = [] {
        auto* made = new T;
        atFinish([made] { delete made; });
        return made;
    }();
    return *shared;
}

/// Times against another benchmark: the figure is at most `limit` times its time.
Measure timesOf(std::string benchmark, std::string against, double limit);
/// Faster than the other: the figure is below 1.
Measure fasterThan(std::string benchmark, std::string against);
/// A counter's median, at most `limit`.
Measure counterOf(std::string benchmark, std::string counter, double limit);
/// A counter's median, exactly `value`.
Measure counterIs(std::string benchmark, std::string counter, double value);
/// A counter's median less that of another benchmark, at most `limit`.
Measure counterAbove(std::string benchmark, std::string against, std::string counter, double limit);

}  // namespace bench
