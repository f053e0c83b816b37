/*
 * Keeps the table of benchmark rows, the flag of a short run and the clean-up calls, all of them
 * shared by the whole process, and builds the measures that rows are made of. Nothing here locks,
 * so callers on several threads must take turns.
 */
#include "bench/support/Rows.h"

namespace bench {
namespace {

std::vector<Row>& table() {
    // Made at the first call, so a row registered at namespace scope finds the table ready
    // whatever the order in which files are initialised.
    static std::vector<Row> rows;
    return rows;
}

std::vector<std::function<void()>>& finishers() {
    static std::vector<std::function<void()>> all;
    return all;
}

bool runningOnce = false;

}  // namespace

bool once() {
    return runningOnce;
}

void setOnce(bool once) {
    runningOnce = once;
}

void atFinish(std::function<void()> done) {
    finishers().push_back(std::move(done));
}

void finish() {
    while (!finishers().empty()) {
        // Taken off the list before it runs, so a callback may itself call atFinish; what it adds
        // runs next.
        const std::function<void()> done = std::move(finishers().back());
        finishers().pop_back();
        done();
    }
}

bool addRow(Row row) {
    table().push_back(std::move(row));
    return true;
}

const std::vector<Row>& rows() {
    return table();
}

Measure timesOf(std::string benchmark, std::string against, double limit) {
    return {std::move(benchmark), std::move(against), {}, limit, false};
}

Measure fasterThan(std::string benchmark, std::string against) {
    return {std::move(benchmark), std::move(against), {}, 1, true};
}

Measure counterOf(std::string benchmark, std::string counter, double limit) {
    return {std::move(benchmark), {}, std::move(counter), limit, false};
}

Measure counterIs(std::string benchmark, std::string counter, double value) {
    return {std::move(benchmark), {}, std::move(counter), value, false, true};
}

Measure counterAbove(std::string benchmark, std::string against, std::string counter, double limit) {
    return {std::move(benchmark), std::move(against), std::move(counter), limit, false};
}

}  // namespace bench
