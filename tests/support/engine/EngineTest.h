#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/host/Window.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/engine/TempFolder.h"

namespace rig {

/// Counts the message boxes that the host is asked for while it lives, however many other calls the host's record has
/// let go of meanwhile.
class BoxCount {
public:
    BoxCount();
    ~BoxCount();
    BoxCount(const BoxCount&) = delete;
    BoxCount& operator=(const BoxCount&) = delete;

    size_t boxes() const { return boxes_; }

private:
    std::atomic<size_t> boxes_ = 0;
};

/// A running engine on real GL, with an empty scene, a stopped clock and a fixed random sequence. Nothing happens
/// unless the test steps frames. Points are in GL coordinates: from the bottom-left corner, y up.
class EngineTest : public testing::Test {
public:
    static constexpr float kFrameSeconds = 1.0f / 45;
    /// 2024-05-06 12:00:00 UTC, a Monday.
    static constexpr int64_t kStartMillis = 1'714'996'800'000;

    explicit EngineTest(engine::Size screen = {960, 640});
    ~EngineTest() override;

    /// Adds the node to the running scene.
    template <class T>
    T* show(T* node) {
        scene()->addChild(node);
        return node;
    }
    static engine::Scene* scene();

    /// Steps and draws.
    void frames(int count = 1);
    /// Lets game time pass, drawing only the last frame.
    void pass(float seconds);
    /// For what another thread or a peer brings about: waits in real time, running frames in which no game time passes.
    [[nodiscard]] bool waitFor(const std::function<bool()>& condition);

    void press(engine::Point point);
    void moveTo(engine::Point point);
    void lift(engine::Point point);
    void tapAt(engine::Point point);
    void drag(engine::Point from, engine::Point to, int steps = 8);

    /// Draws a frame in which no time passes.
    desktop::Screenshot screenshot();
    /// The colour there as 0xRRGGBB, in a new frame.
    uint32_t pixel(engine::Point point);
    /// For a person to look at: writes screenshots/NAME.png in the build folder.
    void saveScreenshot(const std::string& name);
    /// Gives the window a new size in pixels, as a phone's split screen does, and tells the game.
    void resizeWindow(int width, int height);
    void loseContext();

    /// The texts of the message boxes that the host was asked for.
    static std::vector<std::string> messageBoxes();

    /// The packaged resources and the writable directory; both start empty.
    TempFolder package;
    TempFolder data;

protected:
    void step(float seconds, bool draw);

private:
    std::unique_ptr<desktop::Window> window_;
};

}  // namespace rig
