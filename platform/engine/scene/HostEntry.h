#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/engine/input/Accelerometer.h"
#include "platform/engine/input/Ime.h"
#include "platform/engine/input/Keypad.h"
#include "platform/engine/input/Touch.h"

namespace engine {
class Application;
}

/// What a host calls, all on its GL thread. The JNI exports are thin wrappers over these.
namespace engine::host {

/// The first call makes the application and starts it; a later one means that the GL context was lost and made again.
void surfaceCreated(int width, int height, const std::function<std::unique_ptr<Application>()>& makeApplication);
void surfaceResized(int width, int height);
void renderFrame();
void pause();
void resume();

void touches(TouchPhase phase, std::span<const Finger> fingers);
/// One finger, in pixels from the screen's top-left corner.
void touch(TouchPhase phase, float x, float y, int fingerId = 0);
/// Tells whether anyone was listening.
bool keyPressed(Key key);
void accelerated(const Acceleration& sample);

void insertText(std::string_view text);
void deleteBackward();
/// The editor's whole text.
void resetText(std::string_view text);
/// Text that is still being composed.
void markText(std::string_view text);
/// What the attached input holds, for the editor to start from.
std::string contentText();
void keyboardChanged(KeyboardEvent event, const KeyboardInfo& info);
void inputControlFinished(InputControlEvent event, std::string_view text);

}  // namespace engine::host
