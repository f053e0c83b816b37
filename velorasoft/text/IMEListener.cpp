/*
 * Compares the running target platform with one fixed number to give its answer.
 */
#include "velorasoft/text/IMEListener.h"

#include "platform/engine/scene/Application.h"

namespace vl {

bool hidingKeyboardEndsInput() {
    constexpr int kPlatformWithDismissKey = 5;
    return engine::Application::getTargetPlatform() == kPlatformWithDismissKey;
}

}  // namespace vl
