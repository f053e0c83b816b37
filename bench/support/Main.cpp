// Runs the benchmarks, then prints the table: a line "name figure limit ok|MISSED" for each row whose benchmarks ran,
// and exits with 1 if any row missed its limit.
//   velora_bench [--once] [ROW...] [--benchmark_...]
// Each benchmark is repeated, its repetitions interleaved at random with those of the others, so that a figure is a
// ratio of medians taken side by side. --once runs each benchmark a single time and holds no row to its limit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bench/support/Rows.h"
#include "desktop/host/StandIns.h"
#include "platform/java/Java.h"

namespace {

/// The order of the table.
const std::vector<std::string> kOrder = {"tiles",       "sprites",          "crowd-growth", "crowd-share",
                                         "crowd-spike", "idle-allocations", "pack",         "protocol",
                                         "path",        "window",           "memory",       "growth"};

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
        const auto counter = run->second.counters.find(measure.counter);
        return counter == run->second.counters.end() ? Figure{} : Figure{true, counter->second.value};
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

}  // namespace

int main(int argc, char** argv) {
    // The software renderer's own threads would only add to the noise of a busy machine.
    setenv("LP_NUM_THREADS", "0", 0);
    java::setHost(&desktop::StandIns::instance());

    bool once = false;
    std::vector<std::string> wanted;
    std::vector<std::string> options = {"--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
                                        "--benchmark_report_aggregates_only=true"};
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--once") {
            once = true;
        } else if (argument.starts_with("--")) {
            options.push_back(argument);
        } else {
            wanted.push_back(argument);
        }
    }
    if (once) {
        options.insert(options.end(), {"--benchmark_repetitions=1", "--benchmark_min_time=0.000001"});
    }
    if (!wanted.empty()) {
        std::string filter = "--benchmark_filter=^(";
        for (const std::string& row : wanted) {
            filter += (&row == &wanted.front() ? "" : "|") + row;
        }
        options.push_back(filter + ")/");
    }
    std::vector<char*> arguments = {argv[0]};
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
    desktop::StandIns::instance().shutDown();

    std::vector<bench::Row> rows = bench::rows();
    std::ranges::stable_sort(
        rows, {}, [](const bench::Row& row) { return std::ranges::find(kOrder, row.name) - kOrder.begin(); });
    bool missed = false;
    for (const bench::Row& row : rows) {
        for (const bench::Measure& measure : row.measures) {
            const Figure figure = figureOf(measure, collector);
            const bool first = &measure == &row.measures.front();
            if (!figure.known) {
                if (first) {
                    break;  // Not run.
                }
                continue;
            }
            const bool ok = measure.strictlyBelow ? figure.value < measure.limit : figure.value <= measure.limit;
            missed = missed || !ok;
            const std::string name = first ? row.name : row.name + ":" + variantOf(measure.against);
            std::printf("%s %.3g %g %s\n", name.c_str(), figure.value, measure.limit, ok ? "ok" : "MISSED");
        }
    }
    for (const std::string& failure : collector.failed) {
        std::fprintf(stderr, "failed: %s\n", failure.c_str());
    }
    if (!collector.failed.empty()) {
        return 2;
    }
    return missed && !once ? 1 : 0;
}
