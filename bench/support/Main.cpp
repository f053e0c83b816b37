// Runs the benchmarks, then prints the table: a line "name figure limit ok|MISSED" for each row whose benchmarks ran,
// and exits with 1 if any row missed its limit, 2 if a benchmark failed.
//   velora_bench [--once] [ROW...] [--benchmark_...]
// Each row runs in a process of its own, so that no row inherits another's caches, windows or peak of memory. Within
// it each benchmark is repeated, its repetitions interleaved at random with those of the others, so that a figure is a
// ratio of medians taken side by side. --once runs each benchmark a single time and holds no row to its limit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bench/support/Rows.h"
#include "desktop/host/Memory.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/base/Object.h"
#include "platform/java/Java.h"

namespace {

/// The order of the table.
const std::vector<std::string> kOrder = {
    "tiles",  "sprites",  "crowd-growth", "crowd-share", "crowd-spike", "idle-allocations",
    "pack",   "protocol", "path",         "window",      "tasks",       "notices",
    "ticker", "memory",   "growth",       "session",     "turns",       "save"};

/// Shows the runs as the library does, on the error stream, and keeps every median.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed.push_back(run.run_name.function_name + ": " + run.error_message);
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians.insert_or_assign(run.run_name.function_name, run);
            } else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
                medians.insert_or_assign(run.run_name.function_name, run);
            }
        }
    }

    std::map<std::string, Run> medians;
    std::vector<std::string> failed;
};

struct Figure {
    bool known = false;
    double value = 0;
};

Figure figureOf(const bench::Measure& measure, const Collector& collector) {
    const auto run = collector.medians.find(measure.benchmark);
    if (run == collector.medians.end()) {
        return {};
    }
    if (!measure.counter.empty()) {
        const auto counterOf = [&](const std::string& benchmark) {
            const auto found = collector.medians.find(benchmark);
            if (found == collector.medians.end()) {
                return Figure{};
            }
            const auto counter = found->second.counters.find(measure.counter);
            return counter == found->second.counters.end() ? Figure{} : Figure{true, counter->second.value};
        };
        const Figure figure = counterOf(measure.benchmark);
        if (measure.against.empty() || !figure.known) {
            return figure;
        }
        const Figure base = counterOf(measure.against);
        return base.known ? Figure{true, figure.value - base.value} : Figure{};
    }
    const auto against = collector.medians.find(measure.against);
    if (against == collector.medians.end() || against->second.GetAdjustedRealTime() <= 0) {
        return {};
    }
    return {true, run->second.GetAdjustedRealTime() / against->second.GetAdjustedRealTime()};
}

std::string variantOf(const std::string& benchmark) {
    return benchmark.substr(benchmark.find('/') + 1);
}

/// Runs the benchmarks of one row here, and prints its lines.
int runRow(const std::string& row, bool once, std::vector<std::string> options, FILE* table, char* program) {
    int repetitions = 9;
    bool countsObjects = false;
    for (const bench::Row& entry : bench::rows()) {
        if (entry.name == row && entry.rendererThreads > 0) {
            setenv("LP_NUM_THREADS", std::to_string(entry.rendererThreads).c_str(), 1);
        }
        if (entry.name == row) {
            repetitions = entry.repetitions;
            countsObjects = entry.countsObjects;
        }
    }
    // Before the row makes its first object.
    engine::Object::countLive(countsObjects);
    bench::setOnce(once);
    options.insert(options.begin(),
                   {"--benchmark_repetitions=" + std::to_string(repetitions),
                    "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true"});
    if (once) {
        options.insert(options.end(), {"--benchmark_repetitions=1", "--benchmark_min_time=0.000001"});
    }
    options.push_back("--benchmark_filter=^" + row + "/");
    std::vector<char*> arguments = {program};
    for (std::string& option : options) {
        arguments.push_back(option.data());
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 2;
    }

    Collector collector;
    collector.SetOutputStream(&std::cerr);
    collector.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    bench::finish();
    desktop::StandIns::instance().shutDown();

    bool missed = false;
    for (const bench::Row& entry : bench::rows()) {
        if (entry.name != row) {
            continue;
        }
        for (const bench::Measure& measure : entry.measures) {
            const Figure figure = figureOf(measure, collector);
            if (!figure.known) {
                continue;
            }
            const bool ok = measure.exactly         ? figure.value == measure.limit
                            : measure.strictlyBelow ? figure.value < measure.limit
                                                    : figure.value <= measure.limit;
            missed = missed || !ok;
            const bool first = &measure == &entry.measures.front();
            const std::string& condition = measure.against.empty() ? measure.counter : variantOf(measure.against);
            const std::string name = first ? row : row + ":" + condition;
            std::fprintf(table, "%s %.3g %g %s\n", name.c_str(), figure.value, measure.limit, ok ? "ok" : "MISSED");
        }
    }
    std::fflush(table);
    for (const std::string& failure : collector.failed) {
        std::fprintf(stderr, "failed: %s\n", failure.c_str());
    }
    if (!collector.failed.empty()) {
        return 2;
    }
    return missed && !once ? 1 : 0;
}

/// Runs the row in a child process that writes its lines to `table`; gives its exit status.
int spawnRow(const std::string& row, const std::vector<std::string>& arguments, int table) {
    std::vector<std::string> own = arguments;
    own.insert(own.begin() + 1, "--row=" + row);
    std::vector<char*> pointers;
    for (std::string& argument : own) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, table, STDOUT_FILENO);
    pid_t child = 0;
    const int failed = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed != 0 || waitpid(child, &status, 0) != child) {
        return 2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

}  // namespace

int main(int argc, char** argv) {
    // As every desktop program does.
    desktop::keepLargeBlocksOutOfTheHeap();
    // The table alone goes to the standard output; what the library prints joins the runs on the error stream.
    const int tableFd = dup(STDOUT_FILENO);
    FILE* table = fdopen(tableFd, "w");
    dup2(STDERR_FILENO, STDOUT_FILENO);
    // The software renderer's own threads would only add to the noise of a busy machine.
    setenv("LP_NUM_THREADS", "0", 0);
    java::setHost(&desktop::StandIns::instance());

    bool once = false;
    std::string row;
    std::vector<std::string> wanted;
    std::vector<std::string> options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--once") {
            once = true;
        } else if (argument.starts_with("--row=")) {
            row = argument.substr(std::string_view("--row=").size());
        } else if (argument.starts_with("--")) {
            options.push_back(argument);
        } else {
            wanted.push_back(argument);
        }
    }
    if (!row.empty()) {
        return runRow(row, once, options, table, argv[0]);
    }

    if (wanted.empty()) {
        for (const std::string& name : kOrder) {
            if (std::ranges::any_of(bench::rows(), [&](const bench::Row& entry) { return entry.name == name; })) {
                wanted.push_back(name);
            }
        }
        // A row that the order does not name still runs, after the others.
        for (const bench::Row& entry : bench::rows()) {
            if (std::ranges::find(wanted, entry.name) == wanted.end()) {
                wanted.push_back(entry.name);
            }
        }
    }
    std::vector<std::string> arguments(argv, argv + argc);
    std::erase_if(arguments,
                  [&](const std::string& argument) { return std::ranges::find(wanted, argument) != wanted.end(); });
    int worst = 0;
    for (const std::string& name : wanted) {
        worst = std::max(worst, spawnRow(name, arguments, tableFd));
    }
    return worst;
}
