/*
 * Supplies the default reactions to going to the background and back, which pause and resume the
 * director, and holds one process-wide platform number that setTargetPlatform can replace.
 */
#include "platform/engine/scene/Application.h"

#include "platform/engine/scene/Director.h"

namespace engine {
namespace {

#ifdef __ANDROID__
int targetPlatform = Application::kPlatformAndroid;
#else
int targetPlatform = Application::kPlatformDesktop;
#endif

}  // namespace

void Application::onEnterBackground() {
    Director::instance().pause();
}

void Application::onEnterForeground() {
    Director::instance().resume();
}

int Application::getTargetPlatform() {
    return targetPlatform;
}

void Application::setTargetPlatform(int platform) {
    targetPlatform = platform;
}

}  // namespace engine
