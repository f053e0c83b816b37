// session: the resident memory of a real session on the phone that the desktop stands in for (see desktop/services):
// the first-kill journey played by the real program against the sample server, from the first download to the loot in
// the bag, and then 20 changes of map between the meadow and the town. At its end the live objects and textures must be
// as many as after the first round trip, the first time that the hero is back in the meadow where the session ends.
// The steps are the replays of bench/session. All of it runs in a child process of its own, with the software renderer
// on the thread that draws, as the other rows of memory have it. A run with --once changes map twice.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <cxxabi.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <lua.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/app/GameApplication.h"
#include "Classes/net/SocketController.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "bench/support/Child.h"
#include "bench/support/Rows.h"
#include "bench/support/Stage.h"
#include "desktop/game/Activity.h"
#include "desktop/game/Windows.h"
#include "desktop/host/Window.h"
#include "desktop/replay/Replay.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Object.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/script/LuaEngine.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr int kMapChanges = 20;
constexpr int kOnceMapChanges = 2;
/// The reading to hold the end to: the first time that the hero is back on the map where the session ends.
constexpr int kFirstRoundTrip = 2;
constexpr uint32_t kSeed = 1;
/// The sample server brings a killed monster back 15 s after its death. The changes of map wait for the goblin of the
/// first kill, so that both readings see the meadow whole.
constexpr auto kMonsterReturns = std::chrono::seconds(16);
/// Before each reading, for what an arrival shows only for a while.
constexpr int kStandBeforeReading = 5;
/// The server's line that names the package it made for its clients.
constexpr std::string_view kPackageOption = "--package ";

/// The sample server in a process of its own, serving a quiet world from a folder of its own, as for a replay.
class SampleServer {
public:
    explicit SampleServer(const fs::path& folder) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return;
        }
        std::vector<std::string> arguments = {VELORA_PYTHON,       "-m",           "sample.server", "--quiet",
                                              builtPath("sample"), folder.string()};
        std::vector<std::string> environment = {"PYTHONPATH=" VELORA_SOURCE_ROOT};
        for (char** variable = environ; *variable; ++variable) {
            if (!std::string_view(*variable).starts_with("PYTHONPATH=")) {
                environment.emplace_back(*variable);
            }
        }
        const auto pointersTo = [](std::vector<std::string>& texts) {
            std::vector<char*> pointers;
            for (std::string& text : texts) {
                pointers.push_back(text.data());
            }
            pointers.push_back(nullptr);
            return pointers;
        };
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        if (posix_spawn(&process_, VELORA_PYTHON, &actions, nullptr, pointersTo(arguments).data(),
                        pointersTo(environment).data()) != 0) {
            process_ = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        // It prints the line once it listens.
        FILE* output = fdopen(pipeEnds[0], "r");
        char line[4096];
        while (process_ > 0 && output && std::fgets(line, sizeof line, output)) {
            const std::string_view text(line);
            if (const size_t at = text.find(kPackageOption); at != std::string_view::npos) {
                const std::string_view rest = text.substr(at + kPackageOption.size());
                package_ = rest.substr(0, rest.find(' '));
                break;
            }
        }
        if (output) {
            std::fclose(output);
        }
    }

    ~SampleServer() {
        if (process_ > 0) {
            kill(process_, SIGTERM);
            waitpid(process_, nullptr, 0);
        }
    }

    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    /// Empty if it did not start.
    const fs::path& package() const { return package_; }

private:
    pid_t process_ = 0;
    fs::path package_;
};

struct Reading {
    double megabytes = 0;
    double objects = 0;
    double textures = 0;
};

/// The connection's spare nodes of received frames, each a node and its bytes: the connection keeps as many as the most
/// frames that the game held at once, and how many that was at a reading depends on how the frames came, not on what
/// the session kept. Two readings a few bursts apart differed by 4 objects in some runs, all of them these.
double spareNodeObjects() {
    const velora::SocketController* socket = velora::SocketController::getCurrent();
    const vl::NetWork* connection = socket ? socket->getNetWork() : nullptr;
    return connection ? 2.0 * connection->getSpareNodeCount() : 0.0;
}

Reading read() {
    // What the game freed must be freed in the driver too, as a shown frame would have it.
    glFinish();
    return {megabytesOf("VmRSS"), static_cast<double>(engine::Object::liveCount()) - spareNodeObjects(),
            static_cast<double>(vl::VLTexture2DManager::getInstance()->textureCount())};
}

/// Where the resident memory lies, for the page of the benchmarks.
void logProfile() {
    constexpr double kMegabyte = 1 << 20;
    const double resident = megabytesOf("Rss", "/proc/self/smaps_rollup");
    const double anonymous = megabytesOf("Anonymous", "/proc/self/smaps_rollup");
    const struct mallinfo2 heap = mallinfo2();
    lua_State* script = engine::LuaEngine::getDefault() ? engine::LuaEngine::getDefault()->getLuaState() : nullptr;
    std::fprintf(stderr,
                 "session: %.1f MB resident: %.1f MB of mapped files (the libraries' code and data), %.1f MB "
                 "anonymous; the C library's heap %.1f MB in use in its arena of %.1f MB and %.1f MB in blocks of "
                 "their own; the framework's textures %.1f MB in GL by the budget's count (%zu textures); the "
                 "resource cache %.1f MB; the scripts' heap %.1f MB\n",
                 resident, resident - anonymous, anonymous, static_cast<double>(heap.uordblks) / kMegabyte,
                 static_cast<double>(heap.arena) / kMegabyte, static_cast<double>(heap.hblkhd) / kMegabyte,
                 static_cast<double>(vl::VLTexture2DManager::getInstance()->allTexMemSize()) / kMegabyte,
                 vl::VLTexture2DManager::getInstance()->textureCount(),
                 static_cast<double>(MyResourceManager::getInstance(true)->getMemSize()) / kMegabyte,
                 script ? lua_gc(script, LUA_GCCOUNT, 0) / 1024.0 : 0.0);
}

void log(const char* when, const Reading& reading) {
    std::fprintf(stderr, "session: %s: %.1f MB, %.0f objects, %.0f textures\n", when, reading.megabytes,
                 reading.objects, reading.textures);
}

/// How many of each kind of object the game's thread made since its mark and still has.
std::map<std::string, long> kindsMadeSinceMark() {
    std::map<std::string, long> kinds;
    for (const engine::Object::Made& made : engine::Object::madeSinceMark()) {
        int status = 0;
        const char* name = typeid(*made.object).name();
        char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
        ++kinds[status == 0 && readable ? readable : name];
        std::free(readable);
    }
    return kinds;
}

/// The kinds of which the last changes of map kept more than the first two did: where a difference in the live
/// objects comes from. Each side counts what was made during its changes of map and is alive at its reading, which
/// is mostly the meadow's own scene in both.
void logKindsKept(const std::map<std::string, long>& first, const std::map<std::string, long>& last) {
    std::map<std::string, long> difference = last;
    for (const auto& [kind, count] : first) {
        difference[kind] -= count;
    }
    for (const auto& [kind, count] : difference) {
        if (count != 0) {
            std::fprintf(stderr, "session: %+ld %s at the end\n", count, kind.c_str());
        }
    }
}

/// Plays one replay of bench/session; false if a step failed, which it has reported.
bool play(desktop::Window& window, const fs::path& screenshots, const char* name) {
    std::string error;
    const auto steps = desktop::readReplay(fs::path(VELORA_SOURCE_ROOT) / "bench/session" / name, error);
    if (!steps) {
        std::fprintf(stderr, "session: %s\n", error.c_str());
        return false;
    }
    desktop::Replay::Settings settings;
    settings.screenshots = screenshots;
    return desktop::Replay(window, settings).play(*steps);
}

/// Lets the hero stand still for that many seconds of game time.
bool stand(desktop::Window& window, const fs::path& screenshots, int seconds) {
    for (int second = 0; second < seconds; ++second) {
        if (!play(window, screenshots, "stand.replay")) {
            return false;
        }
    }
    return true;
}

/// The figures of the row, or nothing if the session could not be played.
std::vector<double> playSession(const fs::path& folder, int mapChanges) {
    SampleServer server(folder / "server");
    if (server.package().empty()) {
        std::fprintf(stderr, "session: the sample server did not start\n");
        return {};
    }
    std::string error;
    const auto window = desktop::Window::open(960, 640, true, error);
    if (!window) {
        std::fprintf(stderr, "session: no window: %s\n", error.c_str());
        return {};
    }
    // As the program plays a replay.
    engine::Random::pin(kSeed);
    engine::Clock::set(engine::Clock::nowMillis());
    std::error_code failed;
    fs::create_directories(folder / "data", failed);
    desktop::announceStorage(server.package(), folder / "data");
    GameApplication::surfaceCreated(window->width(), window->height());
    desktop::offerWindowsToScripts();

    const fs::path screenshots = folder / "screenshots";
    if (!play(*window, screenshots, "first-kill.replay")) {
        return {};
    }
    log("after the first kill", read());
    const auto killed = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < killed + kMonsterReturns) {
        if (!stand(*window, screenshots, 1)) {
            return {};
        }
    }
    Reading first;
    std::map<std::string, long> keptByTheFirst;
    engine::Object::markLive();
    for (int change = 1; change <= mapChanges; ++change) {
        if (!play(*window, screenshots, change % 2 == 1 ? "to-town.replay" : "to-field.replay")) {
            return {};
        }
        if (change == kFirstRoundTrip) {
            if (!stand(*window, screenshots, kStandBeforeReading)) {
                return {};
            }
            first = read();
            log("after the first round trip", first);
            keptByTheFirst = kindsMadeSinceMark();
            engine::Object::markLive();
        }
    }
    if (!stand(*window, screenshots, kStandBeforeReading)) {
        return {};
    }
    const Reading last = read();
    log("at the end", last);
    logKindsKept(keptByTheFirst, kindsMadeSinceMark());
    logProfile();
    MyResourceManager::getInstance(true)->dumpResourceInfo();
    return {last.megabytes, last.objects - first.objects, last.textures - first.textures, megabytesOf("VmHWM")};
}

void session(benchmark::State& state) {
    if (engine::Object::liveCount() < 0) {
        state.SkipWithError("this process does not count the live objects");
        return;
    }
    countersFromChild(
        state,
        [] {
            std::string pattern = (fs::temp_directory_path() / "velora-session-XXXXXX").string();
            const char* made = mkdtemp(pattern.data());
            if (!made) {
                return std::vector<double>();
            }
            std::vector<double> result = playSession(made, once() ? kOnceMapChanges : kMapChanges);
            std::error_code ignored;
            fs::remove_all(made, ignored);
            return result;
        },
        {"MB", "objects", "textures", "peak-MB"}, "the session could not be played");
}

BENCHMARK(session)->Name("session/phone")->Iterations(1)->Unit(benchmark::kSecond);

// Each run takes a minute or more.
const bool row = addRow({.name = "session",
                         .measures = {counterOf("session/phone", "MB", 250), counterIs("session/phone", "objects", 0),
                                      counterIs("session/phone", "textures", 0)},
                         .repetitions = 3,
                         .countsObjects = true});

}  // namespace
}  // namespace bench
