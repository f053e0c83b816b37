/*
 * Sets up the engine on a window, with the clock, the random numbers and an empty scene in place
 * before a benchmark's first frame, and takes it all down again.
 */
#include "bench/support/Stage.h"

#include <GLES2/gl2.h>

#include <filesystem>
#include <stdexcept>

#include "desktop/host/StandIns.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Object.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace bench {

Stage::Stage(engine::Size screen) {
    std::string error;
    window_ = desktop::Window::open(static_cast<int>(screen.width), static_cast<int>(screen.height), true, error);
    if (!window_) {
        throw std::runtime_error("No OpenGL ES context: " + error);
    }
    engine::Clock::set(1'714'996'800'000);
    engine::Random::pin(1);
    engine::Director::instance().start(screen, nullptr);
    engine::Director::instance().runWithScene(engine::Scene::create());
    engine::Director::instance().step(0, false);
}

Stage::~Stage() {
    // The window is a member and outlives this body, so the GL context still exists while the
    // engine lets go of its objects.
    desktop::StandIns::instance().shutDown();
    engine::Director::instance().shutDown();
    engine::AutoreleasePool::current().drain();
}

void Stage::frame() {
    desktop::StandIns::instance().runPosted();
    engine::Director::instance().step(kFrameSeconds, true);
    glFinish();
}

uint32_t Stage::pixel(int x, int y) const {
    return desktop::Screenshot::take(width(), height()).at(x, y);
}

std::string builtPath(const std::string& name) {
    // Drops the program's name and its folder: from /out/bench/run, "sample/package" becomes
    // /out/sample/package.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / name;
}

}  // namespace bench
