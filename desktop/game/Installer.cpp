#include "Classes/update/scenes/UpdateScene.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/base/Log.h"

namespace desktop {
namespace {

/// The desktop installs nothing. The address comes from a server, so it is only written down.
const StandInClass kInstaller(velora::UpdateController::kJavaClass, [](StandInClass& installer) {
    installer.method("updateApk", [](const std::string& url) { engine::log("A new client is at %s", url.c_str()); });
});

}  // namespace
}  // namespace desktop
