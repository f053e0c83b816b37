// save: a purchase in the mall served by the sample server, which writes its world whole and synced before the reply
// goes out, against the same purchase with the world kept in memory only, and against the synced whole write of the
// world's bytes alone, what the disk costs. The server's dispatch runs in a Python process of its own
// (bench/support/serve_purchases.py), which times each purchase and answers with its seconds.
// turns: a stage's share of one go of the sample server's fighters' turn, each stage a turn of its own, in a world of
// fifty players each on a stage of his own, against the same in a world of ten (bench/support/serve_turns.py): what
// marks where each stage's turn begins must not grow with the world. Each repetition plays a fixed number of goes:
// the figure is a stage's share, a fiftieth of the go, so a repetition run until its figures added up to the
// benchmark's least time would play fifty times as many goes as the row needs.
// idle-timers: a go of an idle server's timer (the pets', with no pet to walk) after another since the last write,
// against the first go after the write, in the world of fifty: a go with nothing to do copies no world to mark where
// its turn begins, however many went before it.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "bench/support/Rows.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

/// A helper of the sample server's, a Python process on a folder of its own in the temporary folder, which is its
/// world's: it answers each line with the seconds that what the line names took.
class ServerHelper {
public:
    explicit ServerHelper(const char* name) {
        std::string pattern = (fs::temp_directory_path() / "velora-save-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            return;
        }
        folder_ = pattern;
        int toHelper[2];
        int fromHelper[2];
        if (pipe(toHelper) != 0 || pipe(fromHelper) != 0) {
            return;
        }
        std::string python = VELORA_PYTHON;
        std::string script = std::string(VELORA_SOURCE_ROOT "/bench/support/") + name;
        std::string folder = folder_.string();
        std::vector<char*> arguments = {python.data(), script.data(), folder.data(), nullptr};
        std::vector<std::string> environment = {"PYTHONPATH=" VELORA_SOURCE_ROOT};
        for (char** variable = environ; *variable; ++variable) {
            if (!std::string_view(*variable).starts_with("PYTHONPATH=")) {
                environment.emplace_back(*variable);
            }
        }
        std::vector<char*> variables;
        for (std::string& variable : environment) {
            variables.push_back(variable.data());
        }
        variables.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toHelper[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromHelper[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toHelper[1]);
        posix_spawn_file_actions_addclose(&actions, fromHelper[0]);
        if (posix_spawn(&process_, python.c_str(), &actions, nullptr, arguments.data(), variables.data()) != 0) {
            process_ = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(toHelper[0]);
        close(fromHelper[1]);
        requests_ = fdopen(toHelper[1], "w");
        answers_ = fdopen(fromHelper[0], "r");
    }

    ~ServerHelper() {
        if (requests_) {
            std::fclose(requests_);  // the helper ends at the end of its input
        }
        if (process_ > 0) {
            waitpid(process_, nullptr, 0);
        }
        if (answers_) {
            std::fclose(answers_);
        }
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    ServerHelper(const ServerHelper&) = delete;
    ServerHelper& operator=(const ServerHelper&) = delete;

    /// The seconds that one took of the kind that the helper knows; negative if the helper failed.
    double time(const char* kind) {
        double seconds = -1;
        if (process_ <= 0 || !requests_ || !answers_ || std::fprintf(requests_, "%s\n", kind) < 0 ||
            std::fflush(requests_) != 0 || std::fscanf(answers_, "%lf", &seconds) != 1) {
            return -1;
        }
        return seconds;
    }

private:
    fs::path folder_;
    pid_t process_ = 0;
    FILE* requests_ = nullptr;
    FILE* answers_ = nullptr;
};

/// "saved", "unsaved" or "bare".
struct Purchases : ServerHelper {
    Purchases() : ServerHelper("serve_purchases.py") {}
};

/// "ten" or "fifty".
struct Turns : ServerHelper {
    Turns() : ServerHelper("serve_turns.py") {}
};

template <typename Helper>
void served(benchmark::State& state, const char* kind) {
    for (auto _ : state) {
        const double seconds = sharedByTheRow<Helper>().time(kind);
        if (seconds < 0) {
            state.SkipWithError("the sample server's work could not be timed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void purchase(benchmark::State& state, const char* kind) {
    served<Purchases>(state, kind);
}

void turn(benchmark::State& state, const char* kind) {
    served<Turns>(state, kind);
}

BENCHMARK_CAPTURE(purchase, saved, "saved")->Name("save/purchase")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(purchase, unsaved, "unsaved")->Name("save/unsaved")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(purchase, bare, "bare")->Name("save/bare-write")->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The goes of a repetition: enough for a median, far fewer than a least time of the figures' own would play.
constexpr int kGoesOfTheTurn = 20;
constexpr int kGoesOfAnIdleTimer = 200;

/// Each benchmark of the helper's: its name, the line that asks the helper for its go, and the goes of a repetition.
const bool timedGoes = [] {
    using Served = std::tuple<const char*, const char*, int>;
    for (auto [name, kind, goes] :
         {Served{"turns/fifty", "fifty", kGoesOfTheTurn}, Served{"turns/ten", "ten", kGoesOfTheTurn},
          Served{"idle-timers/after-another", "idle", kGoesOfAnIdleTimer},
          Served{"idle-timers/first", "idle-first", kGoesOfAnIdleTimer}}) {
        benchmark::RegisterBenchmark(name, turn, kind)
            ->UseManualTime()
            ->Iterations(goes)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

const bool row =
    addRow({"save", {timesOf("save/purchase", "save/bare-write", 2), timesOf("save/purchase", "save/unsaved", 50)}});
const bool turns = addRow({"turns", {timesOf("turns/fifty", "turns/ten", 1.5)}});
const bool idleTimers = addRow({"idle-timers", {timesOf("idle-timers/after-another", "idle-timers/first", 1.5)}});

}  // namespace
}  // namespace bench
