// tasks, notices, ticker: the lists that a server fills, shown at a cost that grows no faster than their length. Each
// row is the time for one frame of 4n entries over that for n: the task tracker with a whole list of tasks (0x271B),
// the notices of the rewards obtained (0x5323), and the main screen's chat ticker with a line of that many characters
// (0x8004). A cost linear in the length makes 4; the limit leaves room for the frame's fixed share and for noise.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/Hero.h"
#include "bench/support/Rows.h"
#include "tests/support/game/TaskWire.h"

namespace bench {
namespace {

using rig::Wire;

constexpr double kLinear = 4.5;

Wire tasks(int count) {
    std::vector<rig::WireTask> list;
    for (int id = 1; id <= count; ++id) {
        list.push_back({.id = static_cast<uint32_t>(id), .name = "Wolves " + std::to_string(id)});
    }
    return rig::taskList(list);
}

Wire rewards(int count) {
    Wire body = Wire().u16(count);
    for (int item = 0; item < count; ++item) {
        body.u32(77).u32(1203).u8(2).u32(3).u8(0).str("Goblin Fang " + std::to_string(item));
    }
    return body;
}

Wire chatLine(int characters) {
    std::string content;
    while (std::ssize(content) < characters) {
        content += "many words ";
    }
    content.resize(characters);
    return Wire().u32(0).u32(900).u8(1).str("Bob").str(content).u8(1).str("").u8(2);
}

/// The frame of `type` whose body `make` gives for that many entries, shown; then `undo`, when the type has one, and
/// what was shown taken away, outside the time.
void oneFrame(benchmark::State& state, uint16_t type, Wire (*make)(int), Wire (*undo)(int)) {
    Field& field = bench::field();
    const Wire body = make(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field.show(type, body);
        state.PauseTiming();
        if (undo) {
            field.show(type, undo(0));
        }
        field.clear();
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(oneFrame, tasks, 0x271B, tasks, tasks)->Name("tasks/4n")->Arg(800)->UseRealTime();
BENCHMARK_CAPTURE(oneFrame, tasks, 0x271B, tasks, tasks)->Name("tasks/n")->Arg(200)->UseRealTime();
BENCHMARK_CAPTURE(oneFrame, notices, 0x5323, rewards, nullptr)->Name("notices/4n")->Arg(400)->UseRealTime();
BENCHMARK_CAPTURE(oneFrame, notices, 0x5323, rewards, nullptr)->Name("notices/n")->Arg(100)->UseRealTime();
BENCHMARK_CAPTURE(oneFrame, ticker, 0x8004, chatLine, nullptr)->Name("ticker/4n")->Arg(4000)->UseRealTime();
BENCHMARK_CAPTURE(oneFrame, ticker, 0x8004, chatLine, nullptr)->Name("ticker/n")->Arg(1000)->UseRealTime();

const bool tasksRow = addRow({"tasks", {timesOf("tasks/4n", "tasks/n", kLinear)}});
const bool noticesRow = addRow({"notices", {timesOf("notices/4n", "notices/n", kLinear)}});
const bool tickerRow = addRow({"ticker", {timesOf("ticker/4n", "ticker/n", kLinear)}});

}  // namespace
}  // namespace bench
