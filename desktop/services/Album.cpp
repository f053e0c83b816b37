#include <filesystem>
#include <fstream>

#include "desktop/host/StandIns.h"
#include "desktop/host/Window.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

/// Creates the next picture's file, empty and for the user alone: the game saves the screen that shows a password.
fs::path newPrivatePicture() {
    const fs::path album = fs::path(engine::files::getWritableDirectory()) / "album";
    std::error_code error;
    fs::create_directories(album, error);
    fs::path file;
    for (int number = 1; file.empty() || fs::exists(file, error); ++number) {
        file = album / engine::format("screen-%03d.png", number);
    }
    std::ofstream(file).close();
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, error);
    return error ? fs::path() : file;
}

void saveScreen() {
    const Window* window = Window::current();
    if (!window) {
        return;
    }
    engine::Director::instance().step(0);  // a frame that has been presented cannot be read back
    const fs::path file = newPrivatePicture();
    const bool saved = !file.empty() && window->screenshot().save(file);
    engine::log(saved ? "Saved the screen as %s" : "Cannot save the screen %s", file.c_str());
}

const StandInClass kAlbum(vl::PlatformHelper::kAlbumClass, [](StandInClass& album) {
    album.method("openAlbums", [](int, int, int) { engine::log("The desktop has no photo picker"); });
    album.method("openCamera", [](int, int, int) { engine::log("The desktop has no camera"); });
    album.method("saveScreenToAlbums", [] { StandIns::instance().post(saveScreen); });
});

}  // namespace
}  // namespace desktop
