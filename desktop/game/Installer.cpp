#include <jni.h>

#include "Classes/update/scenes/UpdateScene.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/base/Log.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_tarvo2_tools_VLUpdate_updateFinish(JNIEnv*, jclass, jint result);
}

namespace desktop {
namespace {

/// What the installer reports; the game does not look at it.
constexpr jint kNothingInstalled = 0;

/// The desktop installs nothing. The address comes from a server, so it is only written down; then the installer is
/// done, as Java's reports on the GL thread, and the game asks again whether it may play.
const StandInClass kInstaller(velora::UpdateController::kJavaClass, [](StandInClass& installer) {
    installer.method("updateApk", [](const std::string& url) {
        engine::log("A new client is at %s", url.c_str());
        StandIns::instance().post(
            [] { Java_com_tarvo2_tools_VLUpdate_updateFinish(nullptr, nullptr, kNothingInstalled); });
    });
});

}  // namespace
}  // namespace desktop
