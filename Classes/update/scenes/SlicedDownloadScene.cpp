/*
 * Runs a partial download behind a looping picture show and goes to the login scene once the files
 * are ready. `init` starts a pass, checks the storage, builds the display and only then schedules
 * `update`, which drives the downloader and picks the display from its event. Failures become
 * tagged boxes, whose answers return through `onAnswer`. The task's thread only leaves a code in
 * `unzipError_` for `update` to collect. The picture show runs independently on engine actions and
 * callbacks.
 */
#include "Classes/update/scenes/SlicedDownloadScene.h"

#include "Classes/app/MainController.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/player/records/UserData.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/update/download/DLPartResources.h"
#include "Classes/update/scenes/DownloadAside.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "platform/engine/text/Label.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

namespace act = engine::act;
using ui::UIResourcesManage;

constexpr const char* kPortraits[] = {
    "uieffect/loadingScene/humanWarrior.jpg", "uieffect/loadingScene/humanMage.jpg",
    "uieffect/loadingScene/humanHealer.jpg",  "uieffect/loadingScene/demonWarrior.jpg",
    "uieffect/loadingScene/demonMage.jpg",    "uieffect/loadingScene/demonHealer.jpg",
};
constexpr const char* kMapAnimation = "uieffect/loadingRes/maploading.xml";
constexpr const char* kMapSprite = "tiles";
constexpr const char* kBarBackground = "fonts/20.png";
constexpr const char* kBarFill = "fonts/21.png";
constexpr const char* kBarOverlay = "fonts/22.png";
constexpr const char* kBarFont = "Arial";
constexpr uint32_t kTextColor = 0xFFFFFF;

// Boxes are found again by child tag, and the portraits are children of the same layer with tags 0
// to 5. These numbers must stay clear of those, or `hasBox` would take a portrait for an open box.
enum Box { kUnzipFailedBox = 100, kQuitBox = 101, kNoSpaceBox = 102, kDownloadFailedBox = 103, kCannotWriteBox = 104 };
constexpr StorageBoxes kStorageBoxes{kNoSpaceBox, kCannotWriteBox};
constexpr int kDisplayZOrder = 100;
constexpr float kEndlessWait = 10'000'000;

constexpr TextId kFirstTip{TextTable::LoadingRes, 1};
constexpr int kTipCount = 5;
constexpr TextId kTimeLeft{TextTable::LoadingRes, 7};
constexpr TextId kUnpacking{TextTable::Download, 5};
constexpr TextId kDownloading{TextTable::Download, 7};
constexpr TextId kDownloadFailedText{TextTable::Download, 35};

int wholeMegabytes(int64_t bytes) {
    return static_cast<int>(bytes >> 20);
}

}  // namespace

// Defined here because the header only declares `DLPartResources`, and the `unique_ptr` needs the
// complete type to delete it.
SlicedDownloadScene::SlicedDownloadScene() = default;
SlicedDownloadScene::~SlicedDownloadScene() = default;

bool SlicedDownloadScene::init() {
    if (!UpdateLayer::init()) {
        return false;
    }
    setKeypadEnabled(true);
    startPass();
    if (tellIfStorageFails(*downloader_, kStorageBoxes)) {
        return true;
    }
    addPictureShow();
    addProgressDisplay();
    restartWholeSequence();
    scheduleUpdate();
    return true;
}

void SlicedDownloadScene::startPass() {
    // Destroys the old downloader before the new one is built. The assignment alone would build
    // the new one first and have both alive for a moment.
    downloader_.reset();
    downloader_ = std::make_unique<DLPartResources>();
    downloader_->setUnzipListener(this);
    downloader_->startDownLoad(MainController::userData->getDownloadResources());
}

void SlicedDownloadScene::update(float seconds) {
    if (!downloader_) {
        return;
    }
    downloader_->doing(seconds);
    // The storage is measured once the task is over, which has then deleted what it could not finish.
    if (unzipError_ != 0 && !PackageDownloader::isAnyTaskRunning()) {
        // `exchange` takes the code and clears it in one step, so a failure is handled once and a
        // code from a later pass is seen afresh. Anything but a storage fault is offered as a
        // failed unpacking.
        if (!tellIfStorageFails(*downloader_, kStorageBoxes,
                                PackageDownloader::faultOfUnzipError(unzipError_.exchange(0)))) {
            ask(kUnzipFailedBox, kUnzipFailed.text());
        }
    }

    const kDownloadResEvent state = downloader_->getDownLoadEvent();
    if (state == kDownloadRunning) {
        leaveUnpacking();  // a package that would not unpack is being fetched again
        showUpdateEventUI(seconds);
    } else if (state == kDownloadUnzipping) {
        showUnzipEventUI();
    } else if (state == kDownloadFailed) {
        if (!tellIfStorageFails(*downloader_, kStorageBoxes)) {
            tell(kDownloadFailedBox, kDownloadFailedText.text());
        }
        // `tell` adds a box on every call, without looking for an open one. Stopping the updates
        // keeps the same failure from stacking another box on each frame.
        unscheduleUpdate();
    } else if (state == kDownloadReadyToUnzip) {
        // Moves the state on by hand, so that the next frame does not enter this branch again for
        // the same event but goes on to show the unpacking.
        downloader_->setDownLoadEvent(kDownloadUnzipping);
        waitForUnzip();
    }

    if (downloader_->isFileSystemReady()) {
        downloader_.reset();
        MainController::getInstance()->backToLoginScene(MainController::kHomePage);
    }
}

// Runs off the main thread, so it touches no node and only stores the code. A zero is dropped, so
// that a later success cannot wipe out an error not yet handled.
void SlicedDownloadScene::unZipErro(int code) {
    if (code != 0) {
        unzipError_ = code;
    }
}

void SlicedDownloadScene::keyBackClicked() {
    if (!hasBox(kQuitBox)) {
        ask(kQuitBox, kQuitQuestion.text());
    }
}

// The box is already closed when this runs, so Right on the quit box needs no code. On the other
// boxes Left starts a fresh pass, and any other button ends the game.
void SlicedDownloadScene::onAnswer(int tag, Button button) {
    if (tag == kQuitBox) {
        if (button == Button::Left) {
            MainController::getInstance()->exitGame();
        }
    } else if (button == Button::Left) {
        leaveUnpacking();
        startPass();
    } else {
        engine::Director::instance().end();
    }
}

void SlicedDownloadScene::addProgressDisplay() {
    engine::Node* bar = UIResourcesManage::create(kBarBackground);
    // An empty node replaces a missing picture, so the parts still have a parent. `addUpright`
    // undoes the layer's flip, so y points up again inside the bar.
    bar = addUpright(this, bar ? bar : engine::Node::create(),
                     {getContentSize().width / 2, getContentSize().height - 30}, kDisplayZOrder);
    const engine::Size size = bar->getContentSize();
    const auto add = [bar]<class T>(T* node, engine::Point position, engine::Point anchor = {0.5f, 0.5f}) {
        if (node) {
            node->setAnchorPoint(anchor);
            node->setPosition(position);
            bar->addChild(node);
        }
        return node;
    };
    const auto label = [] { return borderedLabel("", kTextColor, kBarFont); };

    progressBar_ =
        add(engine::ProgressTimer::create(UIResourcesManage::create(kBarFill), engine::ProgressTimer::Type::Bar),
            size.center());
    add(UIResourcesManage::create(kBarOverlay), size.center());
    percentLabel_ = add(label(), size.center());
    sizeLabel_ = add(label(), {size.width / 2, size.height}, {0.5f, 0});
    timeLabel_ = add(label(), {size.width + 60, size.height / 2});
    captionLabel_ = add(label(), {-10, size.height / 2}, {1, 0.5f});
    captionLabel_->setString(kDownloading.text());
    if (engine::Texture* texture = captionLabel_->getTexture()) {
        texture->setAntialias(false);
    }
}

void SlicedDownloadScene::showFigures(bool shown) {
    for (engine::Label* label : {sizeLabel_, timeLabel_, captionLabel_}) {
        label->setVisible(shown);
    }
}

void SlicedDownloadScene::showUpdateEventUI(float seconds) {
    // The result is treated as a fraction: 0.4256 becomes 42.56, which the label shows as 42.56%
    // and the bar takes unchanged.
    const float percent = downloader_->downloadPercent(seconds) * 100;
    percentLabel_->setString(vl::stringFormat("{0%.2f}%", percent));
    progressBar_->setPercentage(percent);
    sizeLabel_->setString(vl::stringFormat("{0%d}M/{1%d}M", wholeMegabytes(downloader_->getDownLoadFileSize()),
                                           wholeMegabytes(downloader_->getTotalFileSize())));
    timeLabel_->setString(kTimeLeft.text() + durationText(downloader_->getTimeLeft()));
}

void SlicedDownloadScene::waitForUnzip() {
    if (!waitOverlay_) {
        const engine::Point place(getContentSize().width / 2, progressBar_->getParent()->getPositionY() - 100);
        TopMessage* overlay = TopMessage::create();
        addChild(overlay, kDisplayZOrder);
        overlay->setShowPosition(static_cast<int>(place.x), static_cast<int>(place.y));
        unzipLabel_ = addUpright(overlay, borderedLabel("", kTextColor), place, kDisplayZOrder);
        overlay->setNetWaiting(TopMessage::kNoReply, false, nullptr, kEndlessWait);
        waitOverlay_ = overlay;
    }
    percentLabel_->setString(kUnpacking.text());
}

void SlicedDownloadScene::leaveUnpacking() {
    // `update` calls this on every running frame, so nothing may happen without an overlay. The
    // test also keeps `showFigures` away from labels that `init` has not built.
    if (waitOverlay_) {
        showFigures(true);
        removeChild(waitOverlay_);
        waitOverlay_.reset();
    }
}

void SlicedDownloadScene::showUnzipEventUI() {
    showFigures(false);
    progressBar_->setPercentage(100);
    if (unzipLabel_) {
        unzipLabel_->setString(vl::stringFormat("{0%d}%", downloader_->getUnzipPercent()));
    }
}

void SlicedDownloadScene::addPictureShow() {
    const engine::Size size = getContentSize();
    for (int i = 0; i < kPortraitCount; ++i) {
        engine::Node* picture = UIResourcesManage::create(kPortraits[i]);
        portraits_[i] = addUpright(this, picture ? picture : engine::Node::create(), size.center(), i);
        portraits_[i]->setTag(i);
        portraits_[i]->setVisible(false);
    }

    mapAnimation_ =
        ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(true), kMapAnimation, kMapSprite);
    if (mapAnimation_) {
        mapAnimation_->setAnimateWithIndex(0);
        mapAnimation_->setFrameInterval(0.1f);
        mapAnimation_->setEndFrameCallback(this, &SlicedDownloadScene::playSpritesAction);
        mapAnimation_->setPosition(size.center());
        addChild(mapAnimation_);
    }

    std::deque<std::string> tips;
    for (int i = 0; i < kTipCount; ++i) {
        // `push_front` reverses the order: the strip gets `kFirstTip + 4` first and `kFirstTip`
        // last.
        tips.push_front((kFirstTip + i).text());
    }
    tipStrip_ = DownloadAside::daWithWidthHeight(tips, size.width, 52);
    tipStrip_->setPosition(0, size.height - 126);
    addChild(tipStrip_, kDisplayZOrder);
}

// Begins a round, from `init` or after the last portrait. With the index back at -1, the next step
// hides nothing and shows portrait 0.
void SlicedDownloadScene::restartWholeSequence() {
    std::ranges::for_each(portraits_, &engine::Node::stopAllActions);
    portraitIndex_ = -1;
    tipStrip_->setVisible(true);
    tipStrip_->restartPlay();
    if (!mapAnimation_) {
        playSpritesAction();
        return;
    }
    mapAnimation_->stopAllActions();
    mapAnimation_->setOpacity(0);
    mapAnimation_->runAction(act::sequence(act::fadeIn(3), act::call(this, &SlicedDownloadScene::playMapAnimate)));
}

void SlicedDownloadScene::playMapAnimate() {
    mapAnimation_->play(true);
}

// Called at the map animation's end frame, or directly without one. The map fades out while the
// first portrait fades in.
void SlicedDownloadScene::playSpritesAction() {
    if (mapAnimation_) {
        mapAnimation_->runAction(act::fadeOut(1));
    }
    tipStrip_->setVisible(false);
    spritesActionCallback();
}

void SlicedDownloadScene::spritesActionCallback() {
    if (portraitIndex_ >= 0) {
        portraits_[portraitIndex_]->setVisible(false);
    }
    portraitIndex_ = std::min(portraitIndex_ + 1, kPortraitCount - 1);
    portraits_[portraitIndex_]->runAction(createSpriteAction());
    portraits_[portraitIndex_]->setVisible(true);
}

// A portrait takes 1 + 6 + 1 = 8 seconds and then calls the next step. `portraitIndex_` must
// already be the new one here: 0 to 4 lead to the next portrait, 5 starts the whole round over, so
// the six portraits fill 48 seconds.
engine::Action* SlicedDownloadScene::createSpriteAction() {
    const auto next = portraitIndex_ == kPortraitCount - 1 ? &SlicedDownloadScene::restartWholeSequence
                                                           : &SlicedDownloadScene::spritesActionCallback;
    return act::sequence(act::fadeIn(1), act::delay(6), act::fadeOut(1), act::call(this, next));
}

}  // namespace velora
