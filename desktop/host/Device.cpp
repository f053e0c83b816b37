#include "desktop/host/Device.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>

#include "desktop/host/StandIns.h"
#include "platform/engine/services/Device.h"

namespace desktop {
namespace {

std::atomic<bool> exiting = false;
std::atomic<double> frameSeconds = 1.0 / 60;
std::atomic<bool> sensing = false;
std::atomic<bool> typing = false;

const StandInClass kDevice(engine::kDeviceClass, [](StandInClass& device) {
    device.method("log", [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    // SDL's own box would stop the game until it is dismissed.
    device.method("showMessageBox", [](const std::string& text, const std::string& title) {
        std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    });
    device.method("getDeviceModel", [] { return std::string("Linux desktop"); });
    device.method("exit", [] { exiting = true; });
    device.method("setAnimationInterval", [](double seconds) { frameSeconds = seconds; });
    device.method("setAccelerometerEnabled", [](bool enabled) { sensing = enabled; });
});

void setKeyboardOpen(bool open) {
    typing = open;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        open ? SDL_StartTextInput() : SDL_StopTextInput();
    }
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
