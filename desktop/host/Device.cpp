#include "desktop/host/Device.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>

#include "desktop/host/GameLog.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/services/Device.h"

namespace desktop {
namespace {

constexpr double kStartFrameSeconds = 1.0 / 60;

std::atomic<bool> exiting = false;
std::atomic<double> frameSeconds = kStartFrameSeconds;
std::atomic<bool> sensing = false;
std::atomic<bool> typing = false;

/// As at the program's start: no exit, sixty frames a second, no sensing, no keyboard.
void forgetRequests() {
    exiting = false;
    frameSeconds = kStartFrameSeconds;
    sensing = false;
    typing = false;
}

const StandInClass kDevice(engine::kDeviceClass, [](StandInClass& device) {
    StandIns::instance().atRestore(&forgetRequests);
    device.method("log", [](const std::string& line, int32_t level) {
        GameLog::write(line, static_cast<engine::LogLevel>(level));
    });
    // SDL's own box would stop the game until it is dismissed.
    device.method("showMessageBox", [](const std::string& text, const std::string& title) {
        GameLog::write("[" + title + "] " + text, engine::LogLevel::kWarning);
    });
    device.method("getDeviceModel", [] { return std::string("Linux desktop"); });
    device.method("exit", [] { exiting = true; });
    device.method("setAnimationInterval", [](double seconds) { frameSeconds = seconds; });
    device.method("setAccelerometerEnabled", [](bool enabled) { sensing = enabled; });
});

/// The desktop has no keyboard on the screen: it covers a strip of no height along the bottom edge.
engine::KeyboardInfo keyboardArea() {
    const engine::Rect strip(0, 0, engine::Director::instance().getWinSize().width, 0);
    return {strip, strip, 0};
}

/// Says so as a phone does, once the call that asked for it has returned: first that it will, then that it did.
void setKeyboardOpen(bool open) {
    if (typing.exchange(open) == open) {
        return;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        open ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    StandIns::instance().post([open] {
        using engine::KeyboardEvent;
        const engine::KeyboardInfo area = keyboardArea();
        engine::host::keyboardChanged(open ? KeyboardEvent::WillShow : KeyboardEvent::WillHide, area);
        engine::host::keyboardChanged(open ? KeyboardEvent::DidShow : KeyboardEvent::DidHide, area);
    });
}

const StandInClass kKeyboard(engine::kKeyboardClass, [](StandInClass& keyboard) {
    keyboard.method("open", [] { setKeyboardOpen(true); });
    keyboard.method("close", [] { setKeyboardOpen(false); });
});

}  // namespace

bool exitRequested() {
    return exiting;
}

double animationInterval() {
    return frameSeconds;
}

bool accelerometerEnabled() {
    return sensing;
}

bool keyboardOpen() {
    return typing;
}

}  // namespace desktop
