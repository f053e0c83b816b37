/*
 * Starts the game and carries it through its life on the host. Start-up readies the textures,
 * reads the configuration, fits the view to the screen, and only then runs the first scene and the
 * scripts. Going to the background pauses the director, weather, sound and video and frees cached
 * resources; coming back resumes what was paused. In each frame, while the director shows debug
 * information, a line about memory is made anew for it.
 */
#include "Classes/app/GameApplication.h"

#include "Classes/app/MainController.h"
#include "Classes/app/NotificationManager.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/media/VideoPlay.h"
#include "Classes/app/script/ScriptModules.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/update/cache/MyTexture2DManager.h"
#include "Classes/world/weather/WeatherManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/services/Audio.h"
#include "platform/engine/services/NotificationCenter.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/graphics/draw/ITiles.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"

namespace {

using engine::Director;
using velora::PublicConst;

constexpr int kBuildNumber = 2649;
constexpr uint32_t kBackgroundMemoryLevel = 90;
constexpr engine::Size kDesignSize{960, 640};
constexpr engine::Size kLargeDesignSize{1024, 768};
constexpr double kFrameSeconds = 1.0 / 45;
/// Besides Android, the other platform that keeps the normal design size on every screen.
constexpr int kFixedViewPlatform = 11;

// Without a configuration the switch reads as off, so callers need not check the pointer.
bool isSwitchedOn(const vl::IniSimpleToolA* config, const char* section, const char* key) {
    return config && config->GetBoolValue(section, key, false);
}

// Whether a large screen may get the larger design size. The desktop asks its configuration,
// Android and kFixedViewPlatform refuse, and other platforms agree.
bool hasAutoView(const vl::IniSimpleToolA* config) {
    const int platform = engine::Application::getTargetPlatform();
    if (platform == engine::Application::kPlatformDesktop) {
        return isSwitchedOn(config, "Win32_Scrren", "AutoView");
    }
    return platform != engine::Application::kPlatformAndroid && platform != kFixedViewPlatform;
}

engine::Size chooseDesignSize(const vl::IniSimpleToolA* config) {
    const engine::Size screen = Director::instance().getUISize();
    // Both sides must reach the larger size: a 1280x720 screen fails on its height, 720 < 768, and
    // keeps 960x640, while 2048x1536 passes.
    const bool isLarge = screen.width >= kLargeDesignSize.width && screen.height >= kLargeDesignSize.height;
    return isLarge && hasAutoView(config) ? kLargeDesignSize : kDesignSize;
}

}  // namespace

void GameApplication::surfaceCreated(int width, int height) {
    // A factory is passed rather than an object, so a call that only restores the context need not
    // make a second application.
    engine::host::surfaceCreated(width, height, std::make_unique<GameApplication>);
}

bool GameApplication::onStart() {
    Director& director = Director::instance();
    vl::VLTexture2DManager::listSupportCompressedFormats();
    engine::Texture::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    MyTexture2DManager::install();

    const vl::IniSimpleToolA* config = velora::GlobalConfig::addSecurityConfig("res://system.ini");
    const bool showsDebugInfo = isSwitchedOn(config, "Switch", "DebugInfo");
    const engine::Size design = chooseDesignSize(config);
    director.setViewPort(design.width, design.height, Director::kViewLetterbox, 1);
    director.setAnimationInterval(kFrameSeconds);
    director.setProjection2D();
    // Once more, so that whatever the view's setup left, the first scene's textures load in full colour.
    engine::Texture::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);

    director.runWithScene(velora::MainController::getInstance()->initialScene());
    // Kept, so that the memory line does not ask the platform again in each frame.
    deviceId_ = vl::PlatformHelper::getDeviceUUID();
    // Only now, because reading the configuration resets it.
    PublicConst::getInstance()->setSVN(kBuildNumber);
    // By now the first scene is with the director and the build number is set, so scripts find
    // both in place.
    velora::startScripting();

    director.setIsShowDebug(showsDebugInfo);
    director.setDisplayStats(showsDebugInfo);
    return true;
}

// Each pause here has its counterpart in onEnterForeground, so a new subsystem needs both halves.
// The freed resources have none.
void GameApplication::onEnterBackground() {
    velora::WeatherManager::getInstance()->stopCurrentWeather();
    Director::instance().pause();
    ui::UEEditDecode::getInstance()->removeUnusedRes();
    MyResourceManager::getInstance(true)->releaseRes(kBackgroundMemoryLevel);
    engine::audio::pauseMusic();
    engine::audio::pauseAllEffects();
    VideoPlay::getInstance()->videoPlayPause();
    velora::NotificationManager::getInstance()->onEnterBackground();
}

void GameApplication::onEnterForeground() {
    Director::instance().resume();
    velora::WeatherManager::getInstance()->resumeCurrentWeather();
    engine::audio::resumeMusic();
    engine::audio::resumeAllEffects();
    // Posted after the director and the sound have resumed, so that listeners meet a running game.
    engine::NotificationCenter::instance().post(engine::kEventComeToForeground);
    VideoPlay::getInstance()->videoPlayResume();
    velora::NotificationManager::getInstance()->onEnterForeground();
}

void GameApplication::onFrame() {
    if (Director::instance().getIsShowDebug()) {
        Director::instance().setDebugInfo(describeMemory());
    }
}

std::string GameApplication::describeMemory() const {
    const PublicConst& constants = *PublicConst::getInstance();
    // The shift below turns bytes into whole mebibytes, rounding down: 157,286,399 bytes, one
    // short of 150 MB, print as 149.
    const uint64_t resourceBytes =
        MyResourceManager::getInstance(true)->getMemSize() + ui::UEEditDecode::getInstance()->getMemSize();
    // The arguments must keep the order and types of the format. The cast to int8_t prints a level
    // of 255 as -1.
    return engine::format(
        " MEM : Free=%dM Self=%dM res=%dM resLevel=%d : %s : TextCount=%d ImageCount=%d ITileCount=%d : %s",
        constants.getFreeMemory(), constants.getOnusedMemory(), static_cast<int>(resourceBytes >> 20),
        static_cast<int8_t>(constants.resLimitedLevel), MyTexture2DManager::getResType().c_str(),
        vl::VLTexture2D::g_vlTextureCount.get(), engine::Image::getLiveCount(), vl::ITiles::s_totalITilesCount.load(),
        deviceId_.c_str());
}
