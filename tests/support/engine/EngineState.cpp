#include "tests/support/engine/EngineState.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "desktop/host/StandIns.h"
#include "platform/engine/base/FailureReport.h"
#include "platform/engine/base/Object.h"
#include "platform/engine/render/Resources.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/services/Audio.h"
#include "platform/engine/services/Files.h"
#include "platform/engine/sprites/SpriteFrameCache.h"
#include "platform/engine/text/NativeFontCache.h"
#include "tests/support/engine/Afresh.h"
#include "tests/support/engine/Trace.h"

namespace rig {
namespace {

// As the build sets it, before any test can change it.
const int kStartPlatform = engine::Application::getTargetPlatform();

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void setVariable(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// Where the program found its resources, before any test named a package or a folder of its own, which goes with it.
const std::string kStartResources = engine::files::getResourceDirectory();

// The sound driver and device that the program was started with; a test may name others that do not exist.
const std::optional<std::string> kStartAudioDriver = variable("SDL_AUDIODRIVER");
const std::optional<std::string> kStartAudioDevice = variable("AUDIODEV");

engine::ResourceHooks& keptHooks() {
    static engine::ResourceHooks hooks;
    return hooks;
}

// The engine's shared objects and the host's table, as a program finds them when it starts.
void putBackTheEngine() {
    // What a test listed for the host, whatever its functions captured, and what the test's game asked of the device
    // (an exit, a frame rate, the sensors, the keyboard) goes with the test.
    desktop::StandIns::instance().restoreTable();
    // What a test without a running engine made and let go of goes with it, before the count of live objects, which a
    // test may turn off as a process that cannot afford it does, is on again.
    engine::AutoreleasePool::current().drain();
    engine::Object::countLive(true);
    engine::Application::setTargetPlatform(kStartPlatform);
    engine::resourceHooks() = keptHooks();
    // A test's package or resource folder is removed with it: the next test would find the resources gone.
    if (engine::files::getResourceDirectory() != kStartResources) {
        engine::files::setResourceDirectory(kStartResources);
    }
    // The sound device closed, to be looked for again, when a sound is next wanted, where the program would look.
    engine::audio::end();
    setVariable("SDL_AUDIODRIVER", kStartAudioDriver);
    setVariable("AUDIODEV", kStartAudioDevice);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    // Cached pictures are known by their paths, and each test has a package folder of its own.
    engine::TextureCache::install(nullptr);
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::NativeFontManager::sharedNativeFontManager()->removeAllFontCaches();
    // A test's failures are its own to be told of.
    engine::forgetToldFailures();
    // The last test's teardown frees its probes, and they say so.
    trace.clear();
}

const Afresh engine(Layer::engine, &putBackTheEngine);

}  // namespace

void keepResourceHooks() {
    keptHooks() = engine::resourceHooks();
}

}  // namespace rig
