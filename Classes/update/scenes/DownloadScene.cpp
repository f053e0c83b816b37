/*
 * Leads the player through the download at start. It asks before fetching, then reads the
 * downloader's state once a frame, shows the progress and moves the downloader on from fetching to
 * copying and unpacking. An opening video plays meanwhile, and the login scene follows once the
 * packages are mounted and the video is over, in whichever order that happens. Unpacking errors
 * arrive on another thread, so they are only stored there and are shown by the frame update.
 */
#include "Classes/update/scenes/DownloadScene.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/StorageNotice.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/gameui/widgets/ColorLayers.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/update/download/DownLoadResources.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/services/Audio.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "platform/engine/sprites/ScrollView.h"
#include "platform/engine/sprites/SpriteFrameCache.h"
#include "platform/engine/text/Label.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/ui/UITextureCache.h"

namespace velora {
namespace {

using ui::UIResourcesManage;

constexpr const char* kBackdrop = "res://ccb/jiazai.ccbi";
constexpr const char* kStripMember = "strip";
constexpr const char* kLoadingAnimation = "res://ccb/loading.ccbi";
constexpr const char* kBarBackground = "res://fonts/20.png";
constexpr const char* kBarFill = "res://fonts/21.png";
constexpr const char* kBarMarker = "res://fonts/point.png";
constexpr const char* kRetryPicture = "res://ui_edit/res/big_picture/btn_65.png";
constexpr const char* kQuitPicture = "res://ui_edit/res/big_picture/btn_80.png";
constexpr const char* kOpeningVideo = "movie/op.mp4";
constexpr const char* kPlugInTexts = "res://newtxt/plug_ins.txt";

// `onAnswer` decides by these tags. For a tag that it does not name, the left button resumes the
// download and any other ends the application.
enum Box {
    kConfirmBox = 11,
    kQuitBox = 12,
    kNoSpaceBox = 20,
    kCannotWriteBox = 21,
    kUnzipFailedBox = 41,
    kDownloadFailedBox = 153
};
enum ZOrder { kProgressZOrder = 10, kLoadingZOrder = 100, kVideoCoverZOrder = 1000 };

constexpr TextId kConfirmText{TextTable::LoadingRes, 6};
constexpr TextId kMegabytesLeft{TextTable::LoadingRes, 21};
constexpr TextId kKilobytesLeft{TextTable::LoadingRes, 22};
constexpr TextId kSpeed{TextTable::LoadingRes, 23};
constexpr TextId kMobileNetwork{TextTable::LoadingRes, 25};
constexpr TextId kWifiNetwork{TextTable::LoadingRes, 26};
constexpr TextId kTimeLeft{TextTable::LoadingRes, 27};
constexpr TextId kDownloadFailedText{TextTable::Download, 31};
/// The first argument of `kConfirmText`, before the size.
constexpr int kConfirmTextNumber = 10;

constexpr int64_t kKilobyte = 1024;
constexpr int64_t kMegabyte = 1024 * kKilobyte;
/// The marker waits this far along the bar until the fill reaches it.
constexpr float kMarkerStart = 30;

void freeMemory() {
    // Frames go before the textures, since a texture that something still holds does not count as
    // unused.
    engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    MyResourceManager::getInstance(true)->destoryAll();
    engine::TextureCache::shared().removeUnusedTextures();
    vl::UITextureCache::sharedTextureCache()->removeAllTextures();
}

}  // namespace

DownloadScene::~DownloadScene() {
    if (downloader_) {
        // The downloader calls this scene as its unpacking listener, so it has to go before the
        // scene does.
        DownLoadResources::destroyInstance();
    }
    accountData().purgeAccountSafeData();
}

bool DownloadScene::init() {
    freeMemory();
    if (!UpdateLayer::init()) {
        return false;
    }
    setKeypadEnabled(true);
    // The figures are refreshed once a second, while the bar follows the frames. Until the
    // download has started, `updateDownload` returns at once.
    schedule(&DownloadScene::updateDownload, 1);
    confirmDownload();
    return true;
}

void DownloadScene::onExit() {
    // A scene change that is still scheduled must not fire after the scene has been left.
    unschedule(&DownloadScene::changeSenceTimer);
    UpdateLayer::onExit();
}

void DownloadScene::confirmDownload() {
    if (tellIfStorageFails()) {
        return;
    }
    const int64_t bytes = DownLoadResources::getInstance(true)->getRemainingSize();
    if (bytes == 0) {
        // Everything has come, and only waits to be unpacked or copied, as after a game stopped while it unpacked:
        // there is no download to ask about.
        startDownload();
        return;
    }
    // Less than a kilobyte left, as a download stopped near its end leaves, is still something to fetch: not "0K".
    const std::string size =
        bytes >= kMegabyte ? vl::stringFormat("{0%d}M", static_cast<int>(bytes / kMegabyte))
                           : vl::stringFormat("{0%d}K", static_cast<int>(std::max<int64_t>(bytes / kKilobyte, 1)));
    tell(kConfirmBox, kConfirmText.format(kConfirmTextNumber, size));
}

bool DownloadScene::tellIfStorageFails(vl::StorageFault fault) {
    // The instance is fetched here because `confirmDownload` asks before `downloader_` is set. The
    // two tags let `onAnswer` recognise the boxes.
    return UpdateLayer::tellIfStorageFails(*DownLoadResources::getInstance(true), {kNoSpaceBox, kCannotWriteBox},
                                           fault);
}

void DownloadScene::keyBackClicked() {
    // The question to quit is neither stacked on itself nor put over the question that starts the
    // download.
    if (!hasBox(kConfirmBox) && !hasBox(kQuitBox)) {
        ask(kQuitBox, kQuitQuestion.text());
    }
}

void DownloadScene::onAnswer(int tag, Button button) {
    if (tag == kConfirmBox) {
        // Whichever button is pressed, the download starts, and `started_` keeps a second answer
        // from starting it again.
        if (!started_) {
            startDownload();
        }
    } else if (tag == kQuitBox) {
        if (button == Button::Left) {
            MainController::getInstance()->exitGame();
        }
    } else if (button != Button::Left) {
        engine::Director::instance().end();
    } else if (tag == kUnzipFailedBox) {
        failRetry();
    } else if (downloader_) {
        // A planned download is started by `doing`, which runs from the frame update. That update
        // was stopped when the download failed, so it has to be scheduled again.
        downloader_->setDownLoadEvent(kDownloadPlanned);
        scheduleUpdate();
    }
}

void DownloadScene::startDownload() {
    started_ = true;
    addBackdrop();
    // The backdrop comes before this because the bar places the strip found in it. The downloader
    // is set before `showDownSchedule`, whose first call builds the figures and fills them from
    // it.
    downloader_ = DownLoadResources::getInstance(true);
    downloader_->setUnzipListener(this);
    showDownSchedule(0);
    scheduleUpdate();
    startVideo();
}

void DownloadScene::failRetry() {
    DownLoadResources::getInstance(true)->initDownload();
    leaveStages();
}

void DownloadScene::leaveStages() {
    if (loadingNode_) {
        // The labels for copying and unpacking sit inside the loading node and leave the screen
        // with it. The next stage builds a new node through `loadingNode`.
        showFigures(true);
        removeChild(loadingNode_);
        loadingNode_.reset();
    }
}

void DownloadScene::unZipErro(int code) {
    // This runs on the task's thread, so nothing is drawn here. A code of 0 is passed over, so
    // that it cannot wipe out an error not yet shown.
    if (code != 0) {
        unzipError_ = code;
    }
}

void DownloadScene::update(float seconds) {
    // The storage is measured once the task is over, which has then deleted what it could not finish.
    if (unzipError_ != 0 && !PackageDownloader::isAnyTaskRunning()) {
        // `exchange` takes the code and clears it in one step: the error is told once, and one
        // that arrives afterwards waits for the next frame.
        if (!tellIfStorageFails(PackageDownloader::faultOfUnzipError(unzipError_.exchange(0)))) {
            ask(kUnzipFailedBox, kUnzipFailed.text());
        }
    }
    if (!downloader_) {
        return;
    }
    followDownloader(seconds);
    // Looked at after `followDownloader`, whose call of `doing` may just have mounted the
    // packages.
    if (downloader_->isFileSystemReady()) {
        DownLoadResources::destroyInstance();
        downloadDone_ = true;
        leaveIfDone();
    }
}

void DownloadScene::followDownloader(float seconds) {
    switch (downloader_->getDownLoadEvent()) {
        case kDownloadRunning:
            leaveStages();  // a package that would not unpack is being fetched again
            showDownLoad(seconds);
            break;
        case kDownloadFailed:
            if (!hasBox(kDownloadFailedBox) && !tellIfStorageFails()) {
                ask(kDownloadFailedBox, kDownloadFailedText.text(), {kRetryPicture, kQuitPicture});
            }
            // Frames would go on finding the same failed state, so they stop until an answer in
            // `onAnswer` schedules them again.
            unscheduleUpdate();
            break;
        case kDownloadFetched:
            // The state changes first, so this case is passed once for each copy and adds a single
            // label. Later frames land in `kDownloadCopying`.
            downloader_->setDownLoadEvent(kDownloadCopying);
            copyLabel_ = addStageLabel();
            if (downloader_->hasNoSpaceForCopy()) {
                // The copy's total is in bytes, while the text takes kilobytes.
                tell(kNoSpaceBox, shortOfSpaceText(downloader_->getCopyTotal() / kKilobyte));
            }
            break;
        case kDownloadCopying:
            showCopying();
            break;
        case kDownloadReadyToUnzip:
            // Entering this state starts the unpacking, and as above it also keeps a second label
            // from being added.
            downloader_->setDownLoadEvent(kDownloadUnzipping);
            unzipLabel_ = addStageLabel();
            showUnzip();
            break;
        case kDownloadUnzipping:
            showUnzip();
            break;
        default:
            // The remaining states need nothing from the scene: `doing` starts a planned download
            // and mounts what is unpacked.
            downloader_->doing(seconds);
    }
}

void DownloadScene::leaveIfDone() {
    if (downloadDone_ && videoDone_) {
        // Both the frame update and the video's callback end up here, and the later of them finds
        // both flags set. The change is left to the scheduler, so the scene is not replaced in the
        // middle of either call.
        scheduleOnce(&DownloadScene::changeSenceTimer);
    }
}

void DownloadScene::changeSenceTimer() {
    MainController::getInstance()->backToLoginScene(MainController::kHomePage);
    // The video player is shared and its callbacks are bound to this scene, so they are cleared as
    // the scene goes.
    VideoPlay::getInstance()->setVideoPlayCallBack(nullptr);
    VideoPlay::getInstance()->setMessageCallBack(nullptr);
}

void DownloadScene::startVideo() {
    if (VideoPlay::getInstance()->getPlaySkip()) {
        // A skipped video counts as over, so that the download alone decides when to leave.
        videoDone_ = true;
        leaveIfDone();
        return;
    }
    // The account data is loaded afresh before the video, because a touch during it asks whether
    // the player is new.
    accountData().purgeAccountSafeData();
    accountData().loadFromLocal();
    VideoPlay::getInstance()->videoPlayStart(kOpeningVideo, this,
                                             std::bind_front(&DownloadScene::onTouchCallBack, this));
    // The cover lies above the loading animation and the bar, and stays until the video has
    // stopped.
    blackLayer_ = LayerColorScreen::create(engine::Color4B::from(engine::kBlack));
    addChild(blackLayer_, kVideoCoverZOrder);
}

void DownloadScene::onTouchCallBack(const std::string&, VideoPlay::Event event) {
    if (event == VideoPlay::Event::Stopped) {
        engine::audio::stopMusic();
        videoDone_ = true;
        removeChild(blackLayer_);
        blackLayer_.reset();
        leaveIfDone();
    } else if (event == VideoPlay::Event::Touched && accountData().isNewPlayer()) {
        // A new player's touch asks before closing the video. Everything else that reaches the
        // last branch closes it at once.
        VideoPlay::getInstance()->showMessage("", GlobalConfig::getString(kPlugInTexts, "warning", "3"), this,
                                              std::bind_front(&DownloadScene::messageCallBack, this));
    } else {
        VideoPlay::getInstance()->videoPlayClose();
    }
}

void DownloadScene::messageCallBack(int button) {
    // Any other button lets the video run on.
    if (button == 0) {
        VideoPlay::getInstance()->videoPlayClose();
    }
}

void DownloadScene::addBackdrop() {
    SceneBuilderBaseLayer* backdrop = SceneBuilderBaseLayer::create();
    backdrop->loadFile(kBackdrop, getContentSize());
    backdrop->setContentSize(getContentSize());
    addUpright(this, backdrop, {});
    // The strip is moved along with the bar's fill. Its users check for null, as the layout may
    // not hold it.
    stripView_ = backdrop->getNodeByKey<engine::ScrollView>(kStripMember);
}

void DownloadScene::addFigures() {
    const engine::Size size = getContentSize();
    // Positions are measured from the centre, so the row keeps its spacing on any width.
    const auto add = [&](float fromCentre) {
        return addUpright(this, engine::Label::create("", "Arial", 22), {size.width / 2 + fromCentre, size.height - 45},
                          kProgressZOrder);
    };
    sizeLabel_ = add(-310);
    speedLabel_ = add(-120);
    networkLabel_ = add(30);
    timeLabel_ = add(310);
    // Fills the new labels now, rather than at the timer's next tick.
    updateDownload();
}

void DownloadScene::showFigures(bool shown) {
    for (engine::Label* label : {sizeLabel_, speedLabel_, networkLabel_, timeLabel_}) {
        if (label) {
            label->setVisible(shown);
        }
    }
}

void DownloadScene::updateDownload() {
    if (!downloader_ || !sizeLabel_) {
        return;
    }
    const int64_t left = downloader_->getRemainingSize();
    // 1,572,864 bytes show as 1.5 in megabytes. Exactly one megabyte still shows as 1024 in
    // kilobytes, as the comparison is strict.
    sizeLabel_->setString(left > kMegabyte
                              ? kMegabytesLeft.format(engine::format("%.1f", static_cast<double>(left) / kMegabyte))
                              : kKilobytesLeft.format(std::to_string(left / kKilobyte)));
    speedLabel_->setString(kSpeed.format(static_cast<int>(downloader_->getDownloadSpeed() / kKilobyte)));
    const bool onWifi = vl::PlatformHelper::getNetworkConnectedType() == vl::PlatformHelper::kWifi;
    networkLabel_->setString((onWifi ? kWifiNetwork : kMobileNetwork).text());
    timeLabel_->setString(kTimeLeft.text() + durationText(downloader_->getTimeLeft()));
}

void DownloadScene::addProgressBar() {
    const engine::Size size = getContentSize();
    const auto pictureOrBlank = [](const char* path) -> engine::Node* {
        // A picture that cannot be made is replaced by an empty node, so that the bar still has a
        // parent and the marker can still be moved.
        engine::Node* sprite = UIResourcesManage::create(path);
        return sprite ? sprite : engine::Node::create();
    };
    engine::Node* background =
        addUpright(this, pictureOrBlank(kBarBackground), {size.width / 2, size.height - 20}, kProgressZOrder);
    progressBar_ = engine::ProgressTimer::create(UIResourcesManage::create(kBarFill), engine::ProgressTimer::Type::Bar);
    progressBar_->setAnchorPoint({0, 0});
    background->addChild(progressBar_);
    progressMarker_ =
        addUpright(progressBar_, pictureOrBlank(kBarMarker), {kMarkerStart, progressBar_->getContentSize().height / 2});
    // The point four fifths along the marker's width is what sits at the end of the fill.
    progressMarker_->setAnchorPoint({0.8f, 0.5f});

    if (stripView_) {
        stripView_->ignoreAnchorPointForPosition(true);
        stripView_->setAnchorPoint({0.5f, 0.5f});
        stripView_->setPosition((size.width - background->getContentSize().width) / 2, 25);
        // Shifted left by its whole width, the strip begins out of view and comes in as the bar
        // fills.
        stripView_->setContentOffset({-stripView_->getContentSize().width, 0});
    }
}

void DownloadScene::showDownSchedule(float fraction, bool) {
    if (!progressBar_) {
        // The first call only builds the display and does not use its fraction.
        addFigures();
        addProgressBar();
        return;
    }
    progressBar_->setPercentage(fraction * 100);
    // On a bar 1000 wide, 0.02 fills 20: the marker stays at 30 and the strip is placed by 30 too.
    // At 0.4 both follow the fill to 400.
    const float filled = progressBar_->getContentSize().width * progressBar_->getPercentage() / 100;
    if (filled > kMarkerStart) {
        progressMarker_->setPositionX(filled);
    }
    if (stripView_) {
        stripView_->setContentOffset(
            {std::max(filled, kMarkerStart) - stripView_->getContentSize().width, stripView_->getContentOffset().y});
    }
}

void DownloadScene::showDownLoad(float seconds) {
    // The download may have moved on since its state was read; the bar must not fall back to 0 then.
    if (const float fraction = downloader_ ? downloader_->downloadPercent(seconds) : 0; fraction > 0) {
        showDownSchedule(fraction);
    }
}

engine::Node* DownloadScene::loadingNode() {
    // Made on demand and shared by both stages, so unpacking goes on with the animation that
    // copying began.
    if (!loadingNode_) {
        SceneBuilderBaseLayer* animation = SceneBuilderBaseLayer::create();
        animation->loadFile(kLoadingAnimation, getContentSize());
        animation->setContentSize(getContentSize());
        animation->setPositionY(getContentSize().height / 2 - 100);
        addChild(animation, kLoadingZOrder);
        loadingNode_ = animation;
    }
    return loadingNode_;
}

engine::Label* DownloadScene::addStageLabel() {
    return addUpright(loadingNode(), borderedLabel("0", 0xFFFFFF), getContentSize().center());
}

void DownloadScene::showStage(engine::Label* label, int percent, engine::Label* other) {
    showFigures(false);
    if (progressBar_) {
        // The download is over in these stages, so the bar stays full and the percentage moves to
        // the label.
        progressBar_->setPercentage(100);
        progressMarker_->setPositionX(progressBar_->getContentSize().width);
    }
    if (label) {
        label->setString(engine::format("%d%%", percent));
    }
    if (other) {
        // Both labels stand at the centre of the same node, so the other stage's label would show
        // through this one.
        other->setVisible(false);
    }
}

void DownloadScene::showUnzip() {
    showStage(unzipLabel_, downloader_ ? static_cast<int>(downloader_->getUnzipPercent()) : 0, copyLabel_);
}

void DownloadScene::showCopying() {
    showStage(copyLabel_, downloader_ ? downloader_->getCopyingPercent() : 0, unzipLabel_);
}

}  // namespace velora
