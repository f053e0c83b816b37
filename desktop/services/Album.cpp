#include <filesystem>
#include <optional>

#include "desktop/host/StandIns.h"
#include "desktop/host/Window.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/services/DataFolder.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

/// The name of the next picture in the writable directory, the first number at which nothing stands.
std::string nextPicture(const std::string& root) {
    std::string name;
    std::error_code error;
    for (int number = 1; name.empty() || fs::exists(fs::symlink_status(root + name, error)); ++number) {
        name = engine::format("album/screen-%03d.png", number);
    }
    return name;
}

void saveScreen() {
    const Window* window = Window::current();
    if (!window) {
        return;
    }
    engine::Director::instance().step(0);  // a frame that has been presented cannot be read back
    const std::string root = engine::files::getWritableDirectory();
    const std::string name = nextPicture(root);
    const std::optional<std::string> png = window->screenshot().png();
    // For the user alone: the game saves the screen that shows a password.
    const bool saved = png && engine::files::writeWhole(root, name, *png, engine::files::Access::OwnerOnly);
    engine::log(saved ? "Saved the screen as %s" : "Cannot save the screen %s", (root + name).c_str());
}

const StandInClass kAlbum(vl::PlatformHelper::kAlbumClass, [](StandInClass& album) {
    album.method("openAlbums", [](int, int, int) { engine::log("The desktop has no photo picker"); });
    album.method("openCamera", [](int, int, int) { engine::log("The desktop has no camera"); });
    album.method("saveScreenToAlbums", [] { StandIns::instance().post(saveScreen); });
});

}  // namespace
}  // namespace desktop
