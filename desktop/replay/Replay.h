#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "desktop/game/FaultWatch.h"
#include "desktop/replay/Script.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/input/Touch.h"

namespace velora {
class NormalNetMsg;
}

namespace desktop {

class Window;

/// Plays the steps of a replay on the running game, through the same entries as a player. See docs/replays.md.
class Replay {
public:
    /// Ends the replay at the step that it happened in.
    struct Failure : std::runtime_error {
        using runtime_error::runtime_error;
    };

    struct Settings {
        std::filesystem::path screenshots;
        /// Watched for faults if not null.
        FaultWatch* faults = nullptr;
        /// Set when somebody watches: called after each frame to show it and wait, and false ends the replay.
        std::function<bool()> show;
        /// Chooses what `wander` does.
        uint32_t seed = 1;
    };

    Replay(Window& window, Settings settings);

    /// Stops at the first step that fails, and reports it on the standard error.
    bool play(std::span<const Step> steps);

private:
    friend class Wanderer;

    void perform(const Step& step);
    void report(const Step& step, const std::string& reason);

    void tap(const Step& step);
    void hold(const Step& step);
    void drag(const Step& step);
    void type(const Step& step);
    void key(const Step& step);
    void frames(const Step& step);
    void wait(const Step& step);
    void until(const Step& step);
    void open(const Step& step);
    void lua(const Step& step);
    void shake(const Step& step);
    void background(const Step& step);
    void foreground(const Step& step);
    void loseContext(const Step& step);
    void size(const Step& step);
    /// `freeze` or `thaw`: the sample server that the launcher started stops answering, or goes on. `bring NAME
    /// map:X,Y` and `walk NAME map:X,Y`: in its quiet world, a stroller comes out at that point of the town, or walks
    /// to it. `end NAME SECONDS`: there, the player's timed sale of that item in the mall ends that many seconds from
    /// now.
    void server(const Step& step);
    /// Sends a replay's word to the sample server on the game's connection, and waits for its answer, which must be a
    /// yes.
    void askTheServer(velora::NormalNetMsg& request);
    /// Sends the word, and waits for the server's answer and for the stroller in view.
    void strollerWord(uint8_t what, const std::string& name, const std::string& place);
    /// Sends the word, and waits for the server's answer that the sale ends then.
    void saleEndWord(const std::string& name, const std::string& seconds);
    void screenshot(const Step& step);
    /// Fails where a text leaves its box or the screen, lies on another, or wraps onto a line that begins with a space.
    void layout(const Step& step);
    void wander(const Step& step);
    /// How long the steps after it wait for their target.
    void patience(const Step& step);

    void runFrames(int count);
    /// A frame that must be drawn is not counted among those of which one in a few is drawn; one drawn as well is.
    void runFrame(bool mustDraw = false, bool drawAsWell = false);
    void runUntil(const std::function<bool()>& condition, const std::string& failure);
    /// Waits until the target is there and has come to rest.
    engine::Point aim(const std::string& target);
    void touch(engine::TouchPhase phase, engine::Point point);
    void saveScreenshot(const std::string& name);

    Window& window_;
    Settings settings_;
    /// The size the run began at, which `size start` gives back: a journey played again at another size returns to
    /// that size after trying others, not to the one it was written at.
    int startWidth_;
    int startHeight_;
    unsigned frameNumber_ = 0;
    /// The next step is a layout step.
    bool beforeLayout_ = false;
    int patienceSeconds_ = 30;
    std::string shownWarning_;
};

}  // namespace desktop
