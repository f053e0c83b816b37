#pragma once

#include <zlib.h>

#include "Classes/app/MainController.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/media/VideoPlay.h"
#include "Classes/update/download/DownLoadResources.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/framework/HttpPeer.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/GameTest.h"
#include "velorasoft/core/archive/ZipArchive.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/core/files/DataLoader.h"

namespace rig {

/// The game with a web server that the test plays, as both its account service and its update service.
class UpdateTest : public GameTest {
protected:
    /// A pack that holds "PART/NAME.txt", and its zip.
    struct Package {
        std::string path;
        std::string pack;
        std::string zip;

        std::string lines() const {
            return "0:" + std::to_string(pack.size()) + ":" + path + "\n0:" + std::to_string(zip.size()) + ":" + path +
                   ".zip\n";
        }
    };

    UpdateTest() {
        vl::IniSimpleToolA* config = velora::GlobalConfig::addConfig("res://system.ini");
        config->SetValue("Http", "urlB", "http://127.0.0.1/");
        config->SetLongValue("Http", "portB", web.port());
        config->SetLongValue("IP", "port", web.port());
        velora::DownLoadResources::choices().forceHDResFlag = true;
        VideoPlay::getInstance()->setPlaySkip(true);
        std::filesystem::remove(data.path(stored("update_version.txt")));  // A link into the build.
    }

    ~UpdateTest() override { velora::DownLoadResources::destroyInstance(); }

    static std::string stored(const std::string& path) { return "tarvo3/res/" + path; }

    /// What an installed pack keeps beside it: the CRC-32 of its bytes.
    static std::string checksumRecord(const std::string& pack) {
        const auto* bytes = reinterpret_cast<const Bytef*>(pack.data());
        return engine::format("%08lx\n", crc32_z(0, bytes, pack.size()));
    }

    /// The text holds the name unless told otherwise.
    Package makePackage(const std::string& part, const std::string& name, const std::string& text = "") {
        Package made{"updates_etc/" + part + "/" + name + ".mpq",
                     packOf({{part + "/" + name + ".txt", text.empty() ? name : text}}, 1),
                     {}};
        data.write("tarvo3/made.mpq", made.pack);
        vl::ZipArchive archive;
        archive.openZipArchive("made.zip", false);
        archive.addFileToZipArchive("made.mpq", name + ".mpq");
        archive.closeZipArchive();
        made.zip = data.read("tarvo3/made.zip");
        return made;
    }

    /// Runs frames until the client calls and asks something. A call given up before its first word, as a scene that
    /// is left gives up its request, is passed over: under load the client may hang up before the test answers.
    HttpRequest nextRequest() {
        for (;;) {
            EXPECT_TRUE(passUntil([&] { return web.hasCaller(); }));
            if (std::optional<HttpRequest> request = web.expectUnlessAbandoned()) {
                return *std::move(request);
            }
        }
    }

    /// Like `waitFor`, for timers too.
    bool passUntil(const std::function<bool()>& condition) {
        return waitFor([&] {
            step(0.02f, false);
            return condition();
        });
    }

    bool shows(const std::string& target) {
        return passUntil([&] { return sees(target); });
    }

    /// Taps a box's "left", "right" or "center" button. A box that closes goes once it has been drawn again.
    void answer(const std::string& button) {
        tap("msgbox_" + button + "btn");
        frames(2);
    }

    /// Has the downloader plan by this version file.
    velora::DownLoadResources* plan(const std::string& list) {
        data.write(stored("update_version.txt"), list);
        velora::DownLoadResources::getInstance(true)->initDownload();
        return velora::DownLoadResources::getInstance(true);
    }

    void enter(velora::GAMESTATE state) {
        velora::MainController::getInstance()->changeScene(state);
        frames(1);
    }

    static velora::GAMESTATE gameState() { return velora::MainController::getInstance()->getGameSceneIndex(); }

    static void setFreeKilobytes(int32_t free) {
        desktop::StandIns::instance().set(vl::PlatformHelper::kAssetsClass, "getCurrentDirFreeMemKB",
                                          [free] { return free; });
    }

    HttpPeer web;
};

}  // namespace rig
