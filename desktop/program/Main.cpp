#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Classes/app/GameApplication.h"
#include "Classes/app/MainController.h"
#include "desktop/game/Activity.h"
#include "desktop/game/Windows.h"
#include "desktop/host/GameLog.h"
#include "desktop/host/Input.h"
#include "desktop/host/Memory.h"
#include "desktop/host/StandIns.h"
#include "desktop/host/Window.h"
#include "desktop/program/DataFolderLock.h"
#include "desktop/program/Options.h"
#include "desktop/replay/Replay.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "velorasoft/core/net/NHttpClient.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using engine::Director;
using RealClock = std::chrono::steady_clock;

constexpr int kBadUsage = 2;
constexpr const char* kLogFile = "velora.log";
constexpr uint32_t kReplaySeed = 1;

int fail(const std::string& reason, int status = EXIT_FAILURE) {
    GameLog::flush();
    std::fprintf(stderr, "velora: %s\n", reason.c_str());
    return status;
}

fs::path defaultDataFolder() {
    if (const char* folder = std::getenv("XDG_DATA_HOME"); folder && *folder) {
        return fs::path(folder) / "velora";
    }
    const char* home = std::getenv("HOME");
    return (home ? fs::path(home) / ".local/share" : fs::temp_directory_path()) / "velora";
}

/// Shows frames at the rate that the game asks for.
class Display {
public:
    explicit Display(Window& window) : window_(window), input_(window) {}

    /// Presents the frame, waits for the next one's time and takes the input. False once the window is closed.
    bool endFrame() {
        window_.present();
        do {
            const std::chrono::duration<double> interval(Director::instance().getAnimationInterval());
            due_ = std::max(due_ + duration_cast<RealClock::duration>(interval), RealClock::now());
            std::this_thread::sleep_until(due_);
            if (!input_.poll()) {
                return false;
            }
        } while (input_.isInBackground());
        return true;
    }

private:
    Window& window_;
    Input input_;
    RealClock::time_point due_;
};

void play(Window& window) {
    Display display(window);
    do {
        StandIns::instance().runPosted();
        engine::host::renderFrame();
    } while (Director::instance().isStarted() && display.endFrame());
}

bool replay(Window& window, const Options& options, std::span<const Step> steps, FaultWatch* faults) {
    Display display(window);
    Replay::Settings settings{options.screenshots, faults, nullptr, options.seed.value_or(kReplaySeed)};
    if (!options.headless) {
        settings.show = [&] { return display.endFrame(); };
    }
    return Replay(window, settings).play(steps);
}

/// Ends the library's threads before the process goes.
void shutDown() {
    velora::MainController::getInstance()->closeConnect();
    vl::NHttpClient::destroyInstance();
    if (Director::instance().isStarted()) {
        Director::instance().shutDown();
    }
    StandIns::instance().shutDown();
    engine::AutoreleasePool::current().drain();
}

int run(const Options& options) {
    std::string error;
    std::optional<std::vector<Step>> steps;
    if (!options.replay.empty() && !(steps = readReplay(options.replay, error))) {
        return fail(error, kBadUsage);
    }
    const fs::path data = options.data.empty() ? defaultDataFolder() : options.data;
    if (std::error_code reason; !create_directories(data, reason) && reason) {
        return fail("cannot create " + data.string() + ": " + reason.message());
    }
    const DataFolderLock lock(data, error);
    if (!lock.letsTheGameRun()) {
        return fail(error);
    }
    // Only once the folder is the game's: a second game that is refused leaves the first one's log alone. A folder
    // that cannot be written costs the file alone; the game says what else it cannot keep there.
    GameLog::showEverything(options.verbose);
    if (!GameLog::keepIn(data, kLogFile, error)) {
        GameLog::write(error, engine::LogLevel::kWarning);
    }
    // What the game prints is its developer's trace, which the terminal shows with the rest of it.
    if (!GameLog::takeStandardOutput(error)) {
        GameLog::write(error, engine::LogLevel::kWarning);
    }
    const auto window = Window::open(options.width, options.height, options.headless, error);
    if (!window) {
        return fail("no window with OpenGL ES 2.0: " + error);
    }

    java::setHost(&StandIns::instance());
    const auto faults = options.strict ? std::make_unique<FaultWatch>() : nullptr;
    if (options.seed || steps) {
        engine::Random::pin(options.seed.value_or(kReplaySeed));
    }
    if (steps) {
        engine::Clock::set(engine::Clock::nowMillis());
    }
    announceStorage(options.package, data);
    GameApplication::surfaceCreated(window->width(), window->height());
    offerWindowsToScripts();

    int status = EXIT_SUCCESS;
    if (steps) {
        status = replay(*window, options, *steps, faults.get()) ? EXIT_SUCCESS : EXIT_FAILURE;
    } else {
        play(*window);
    }
    shutDown();
    for (const std::string& fault : faults ? faults->take() : std::vector<std::string>()) {
        status = fail(fault);
    }
    return status;
}

}  // namespace
}  // namespace desktop

int main(int argc, char** argv) {
    desktop::keepLargeBlocksOutOfTheHeap();
    // A software renderer's helper threads, one a core, each keep tiles and command storage of their own, which a
    // phone's driver does not have. The host reports a phone's memory, on which the game would count that storage as
    // its own, release its pictures and ask the player to show less. Drawn on the calling thread, as the tests and
    // the benchmarks draw, the game holds what it would hold on the phone. A value that the player sets stands.
    setenv("LP_NUM_THREADS", "0", 0);
    std::string error;
    const auto options = desktop::Options::parse(std::span(argv, argc).subspan(1), error);
    if (!options) {
        return desktop::fail(error, desktop::kBadUsage);
    }
    if (options->help) {
        std::fputs(desktop::Options::kUsage, stdout);
        return EXIT_SUCCESS;
    }
    return desktop::run(*options);
}
