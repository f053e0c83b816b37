/*
 * Runs the opening movie and then hands over to the login scene. `init` loads the account data,
 * then either schedules `changeSenceTimer` or starts the movie, whose events come to
 * `onTouchCallBack`. A completion or a touch only closes the video, and the scene changes on the
 * stop event after it. A new player's touch brings up a question first.
 */
#include "Classes/app/media/VideoPlayScene.h"

#include "Classes/app/MainController.h"
#include "Classes/login/account/AccountData.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Audio.h"
#include "velorasoft/core/documents/IniSimpleTool.h"

namespace {

using velora::MainController;

constexpr const char* kLogoMovie = "movie/logo.mp4";
constexpr const char* kOpeningMovie = "movie/op.mp4";
/// Packaged, so that it can be read before anything has been downloaded.
constexpr const char* kEarlyTexts = "res://newtxt/plug_ins.txt";
constexpr int kSkipButton = 0;

}  // namespace

engine::Scene* VideoPlayScene::scene() {
    return engine::Scene::createWith(create());
}

VideoPlayScene::~VideoPlayScene() {
    velora::accountData().purgeAccountSafeData();
}

bool VideoPlayScene::init() {
    if (!Layer::init()) {
        return false;
    }
    velora::accountData().createAccountSafeData();
    velora::accountData().loadFromLocal();
    if (VideoPlay::getInstance()->getPlaySkip()) {
        schedule(&VideoPlayScene::changeSenceTimer);
    } else {
        playOpening();
    }
    return true;
}

void VideoPlayScene::onExit() {
    unschedule(&VideoPlayScene::changeSenceTimer);
    Layer::onExit();
}

void VideoPlayScene::playOpening() {
    VideoPlay::getInstance()->videoPlayStart(kOpeningMovie, this,
                                             std::bind_front(&VideoPlayScene::onTouchCallBack, this));
}

void VideoPlayScene::onTouchCallBack(const std::string& path, VideoPlay::Event event) {
    // A substring match, so a path with a folder in front, such as "assets/movie/logo.mp4", counts
    // too. The first logo report of whatever kind starts the opening; `std::exchange` keeps a
    // later one, such as a stop after a completion, from starting it again.
    if (path.find(kLogoMovie) != path.npos) {
        if (!std::exchange(logoDone_, true)) {
            playOpening();
        }
    } else if (event == VideoPlay::Event::Touched && velora::accountData().isNewPlayer()) {
        askBeforeSkipping();
    } else if (event == VideoPlay::Event::Stopped) {
        engine::audio::stopMusic();
        schedule(&VideoPlayScene::changeSenceTimer);
    } else {
        // The host answers with a stop.
        VideoPlay::getInstance()->videoPlayClose();
    }
}

void VideoPlayScene::askBeforeSkipping() {
    vl::IniSimpleToolA texts;
    texts.LoadFile(kEarlyTexts);
    VideoPlay::getInstance()->showMessage("", texts.GetString("warning", "3"), this,
                                          std::bind_front(&VideoPlayScene::messageCallBack, this));
}

void VideoPlayScene::messageCallBack(int button) {
    // Another button changes nothing, so a new player's next touch asks again.
    if (button == kSkipButton) {
        VideoPlay::getInstance()->videoPlayClose();
    }
}

void VideoPlayScene::changeSenceTimer() {
    // Unscheduled first, so that the scene change is made once and not at every tick.
    unschedule(&VideoPlayScene::changeSenceTimer);
    MainController::getInstance()->backToLoginScene(MainController::kHomePage);
    // Late reports from the host then find no receiver, even if this layer still lives.
    VideoPlay::getInstance()->setMessageCallBack(nullptr);
    VideoPlay::getInstance()->setVideoPlayCallBack(nullptr);
}
