/*
 * Holds a duel's loading scene until two independent things are done: the loading steps and the
 * opening of the splash. `update` watches both flags and then closes the splash, whose second call
 * to `FightVerSusFlashCallback` schedules the change to the game scene. Without a splash, `update`
 * changes the scene itself.
 */
#include "Classes/arena/BraveHallsLoadingScene.h"

#include "Classes/app/MainController.h"
#include "Classes/arena/FightVerSusFlashLayer.h"
#include "Classes/arena/records/ArenaRecords.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace velora {
namespace {

constexpr int kTouchPriority = -129;
constexpr double kLoadingFrameSeconds = 0.01;
constexpr float kStepSeconds = 0.001f;
constexpr int8_t kLoaded = 100;

}  // namespace

engine::Scene* BraveHallsLoadingScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (BraveHallsLoadingScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

BraveHallsLoadingScene::~BraveHallsLoadingScene() = default;

bool BraveHallsLoadingScene::init() {
    loadFightFlash();
    setTouchEnabled(true, kTouchPriority);
    playMusic();
    return true;
}

void BraveHallsLoadingScene::loadFightFlash() {
    GameWorld* world = GameWorld::current();
    const ArenaFlashData* duel = world ? world->m_FlashData.get() : nullptr;
    if (!duel) {
        // Nothing to show: the scene leaves as soon as the loading is done.
        splashReady_ = true;
        return;
    }
    // The splash holds its callback and this scene holds the splash, so the callback takes a weak
    // pointer; a strong one would keep both alive for ever.
    splash_ = engine::makeRef<FightVerSusFlashLayer>(duel->getFighter1(), duel->getFighter2(),
                                                     [self = engine::Weak(this)](FightVerSusFlashLayer* splash) {
                                                         if (self) {
                                                             self->FightVerSusFlashCallback(splash);
                                                         }
                                                     });
    splash_->init();
    addChild(splash_);
    // Comes last, since `duel` belongs to the world and the splash must have taken its fighters
    // before it goes.
    world->releaseFlashData();
}

void BraveHallsLoadingScene::onEnter() {
    engine::Layer::onEnter();
}

void BraveHallsLoadingScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    engine::Director::instance().setAnimationInterval(kLoadingFrameSeconds);
    schedule(&BraveHallsLoadingScene::update, kStepSeconds);
}

void BraveHallsLoadingScene::update(float seconds) {
    LoadingScene::update(seconds);
    if (getLoadSetp() == kLoaded) {
        loadingFinished_ = true;
        showContinueButton();
    }
    if (loadingFinished_ && splashReady_) {
        // Stops this method from running again, so the splash is asked to close only once.
        unscheduleAll();
        if (splash_) {
            splash_->closeFlashLayer();
        } else {
            changeSence(0);
        }
    }
}

void BraveHallsLoadingScene::loadingFinish() {
    resetLoadStep();
    // The step counter has just been reset, so from here on this flag alone tells `update` that
    // the loading is over.
    loadingFinished_ = true;
    showContinueButton();
}

void BraveHallsLoadingScene::showContinueButton() {
    // Looked up at each call rather than stored, because the splash replaces its nodes when the
    // screen changes size.
    if (engine::Node* button =
            splash_ ? splash_->getControlButtonByKey(FightVerSusFlashLayer::kContinueButton) : nullptr) {
        button->setVisible(true);
    }
}

void BraveHallsLoadingScene::FightVerSusFlashCallback(FightVerSusFlashLayer*) {
    // The first call means that the opening is over, or was cut short by the button; the next one
    // means the same for the closing.
    if (!splashReady_) {
        splashReady_ = true;
        return;
    }
    // Waits for the scheduler, as this runs inside the splash's own call, which still has work to
    // do after it returns.
    scheduleOnce(&BraveHallsLoadingScene::changeSence, 0);
}

void BraveHallsLoadingScene::changeSence(float) {
    unschedule(&BraveHallsLoadingScene::changeSence);
    if (loadingFinished_) {
        MainController::getInstance()->changeScene(GAMESTATE_GAME);
    }
}

}  // namespace velora
