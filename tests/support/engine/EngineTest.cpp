#include "tests/support/engine/EngineTest.h"

#include <cmath>
#include <thread>

#include "desktop/host/StandIns.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/services/Files.h"

namespace rig {
namespace {

using engine::Director;
using engine::Point;

/// Long, because it only ever runs out in a failing test, and the machine may be busy.
constexpr std::chrono::seconds kPatience{30};

void touch(engine::TouchPhase phase, Point point) {
    const Point view = Director::instance().convertToUI(point);
    engine::host::touch(phase, view.x, view.y);
}

}  // namespace

EngineTest::EngineTest(engine::Size screen) {
    // The calls of the host that the test sees are its own, also when the program's tests share one process.
    desktop::StandIns::instance().startRecording();
    std::string error;
    window_ = desktop::Window::open(static_cast<int>(screen.width), static_cast<int>(screen.height), true, error);
    if (!window_) {
        // A throw here skips the destructor, so no director is shut down that was not started; the
        // two folders, being members, are still removed.
        throw std::runtime_error("No OpenGL ES context: " + error);
    }
    engine::Clock::set(kStartMillis);
    engine::Random::pin(1);
    engine::files::setResourceDirectory(package.path());
    engine::files::setWritableDirectory(data.path());
    Director::instance().start(screen, nullptr);
    Director::instance().runWithScene(engine::Scene::create());
    step(0, false);
}

// Members go after this body, so the window and its GL context are still there while the director
// shuts down and the pool lets go of its objects.
EngineTest::~EngineTest() {
    desktop::StandIns::instance().shutDown();
    Director::instance().shutDown();
    engine::AutoreleasePool::current().drain();
}

engine::Scene* EngineTest::scene() {
    return Director::instance().getRunningScene();
}

void EngineTest::step(float seconds, bool draw) {
    desktop::StandIns::instance().runPosted();
    Director::instance().step(seconds, draw);
    if (draw) {
        // As the host does: a frame that is not presented keeps the pictures that it drew, whatever the game let go.
        window_->present();
    }
}

void EngineTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        step(kFrameSeconds, true);
    }
}

void EngineTest::pass(float seconds) {
    // Rounds up to whole frames, so that no less than the time asked for passes: 0.1 s is 4.5
    // frames and runs 5. Zero or less runs none.
    for (long left = std::lround(std::ceil(seconds / kFrameSeconds)); left > 0; --left) {
        step(kFrameSeconds, left == 1);
    }
}

// The deadline is in real time, as the engine's clock stands still here. The condition is tested
// first, so one that already holds runs no frame.
bool EngineTest::waitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step(0, false);
    }
    return true;
}

void EngineTest::press(Point point) {
    touch(engine::TouchPhase::Began, point);
    step(kFrameSeconds, false);
}

void EngineTest::moveTo(Point point) {
    touch(engine::TouchPhase::Moved, point);
    step(kFrameSeconds, false);
}

void EngineTest::lift(Point point) {
    touch(engine::TouchPhase::Ended, point);
    step(kFrameSeconds, false);
}

void EngineTest::tapAt(Point point) {
    press(point);
    lift(point);
}

void EngineTest::drag(Point from, Point to, int steps) {
    press(from);
    for (int i = 1; i <= steps; ++i) {
        // The last move lands on the end itself: 4 steps from x 0 to 80 go to 20, 40, 60 and 80.
        // With no steps, only the press and the lift remain.
        moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    lift(to);
}

desktop::Screenshot EngineTest::screenshot() {
    step(0, true);
    return window_->screenshot();
}

uint32_t EngineTest::pixel(Point point) {
    // The middle of the pixel whose bottom-left corner is the point.
    const Point view = Director::instance().convertToUI(point + Point(0.5f, 0.5f));
    // With y down in a view 640 high at scale 1, point (10, 20) becomes (10.5, 619.5), and the
    // casts drop the fractions: column 10, row 619. Without the half it would be row 620, one too
    // low.
    return screenshot().at(static_cast<int>(view.x), static_cast<int>(view.y));
}

void EngineTest::saveScreenshot(const std::string& name) {
    EXPECT_TRUE(screenshot().save(builtPath("screenshots/" + name + ".png")));
}

void EngineTest::resizeWindow(int width, int height) {
    ASSERT_TRUE(window_->resize(width, height));
    // Tells the game the size that the window reports, not the one asked for.
    engine::host::surfaceResized(window_->width(), window_->height());
}

void EngineTest::loseContext() {
    ASSERT_TRUE(window_->replaceContext());
    Director::instance().restoreContext();
}

BoxCount::BoxCount() {
    desktop::StandIns::instance().setObserver([this](const java::Method& method, std::span<const java::Value>) {
        if (method.name == "showMessageBox") {
            ++boxes_;
        }
    });
}

// The observer holds this object's address, so it has to be taken off before the object goes.
BoxCount::~BoxCount() {
    desktop::StandIns::instance().setObserver(nullptr);
}

std::vector<std::string> EngineTest::messageBoxes() {
    std::vector<std::string> texts;
    for (const auto& call : desktop::StandIns::instance().calls("showMessageBox")) {
        texts.push_back(std::get<std::string>(call.arguments.at(0)));
    }
    return texts;
}

}  // namespace rig
