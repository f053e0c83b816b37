/*
 * Runs a story script and plays the events it queues. The script's API adds events under a lock;
 * update drains them once a frame through the handlers, then resumes the script, and last tells
 * the close listener that the story is over. An event that needs a map is kept in mapEvent_ and
 * stays unfinished until changeMapFinish. Ending has three ways in, by event, by skipping and by
 * losing the scene, and all of them pass through doStoryOver, which gives the screen and the hero
 * back.
 */
#include "Classes/story/StoryExecutor.h"

#include <vector>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/TouchHeroIcon.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/notices/PromptMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/nodes/SFBlackScreen.h"
#include "Classes/story/nodes/SFDialog.h"
#include "Classes/story/nodes/StoryFactory.h"
#include "Classes/story/records/StoryEvents.h"
#include "Classes/story/records/StoryUnitEvents.h"
#include "Classes/story/script/ScriptAPI.h"
#include "Classes/story/script/ScriptExecutor.h"
#include "Classes/story/script/ScriptObjects.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/TouchRouter.h"
#include "ui/controls/UIComponent.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {
namespace {

constexpr TextId kStoryLinkLost{TextTable::Warning, 219};

// Needs a loaded player record; there is no check for null.
UserData& record() {
    return *MainController::userData;
}

/// A component over the whole screen, in the game layer's space.
ui::UIComponent* createScreenCover() {
    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    ui::UIComponent* cover =
        ui::UIComponent::create(static_cast<uint16_t>(screen.width), static_cast<uint16_t>(screen.height));
    cover->setAnchorPoint({0, 1});
    cover->setPosition({0, screen.height});
    return cover;
}

}  // namespace

StoryExecutor* StoryExecutor::createStoryExecutor(const std::string& path, StoryExecutorCloseListener* listener) {
    return new StoryExecutor(path, listener);
}

StoryExecutor::StoryExecutor(const std::string& path, StoryExecutorCloseListener* listener)
    : scriptPath_(path), api_(std::make_unique<ScriptAPI>(this)), closeListener_(listener) {}

StoryExecutor::~StoryExecutor() {
    if (threadRun_) {
        // The script thread is told to exit before the API that it works through is destroyed.
        api_->setThreadExit();
    }
    api_.reset();
    if (storyLayer_) {
        storyLayer_->removeFromParent(true);
        storyLayer_.reset();
    }
    // The queue does not own its events, so emptying it deletes none.
    std::deque<StoryEvent*>().swap(queue_);
    engine::log("release SingleModeManage");
}

void StoryExecutor::run() {
    // The runner lasts only for this call. Later parts of the script are resumed through api_,
    // which therefore has to outlive it.
    auto runner = std::make_unique<ScriptExecutorLua>();
    runner->run(scriptPath_, api_.get());
}

GameWorld* StoryExecutor::getGameWorld() const {
    return gameScene_ ? gameScene_->getGameWorld() : nullptr;
}

UnitSprite* StoryExecutor::findUnit(const SUnit* unit) const {
    GameWorld* world = getGameWorld();
    return unit && world ? world->findUnit<UnitSprite>(unit->getUnitId()) : nullptr;
}

template <class Node>
Node* StoryExecutor::storyNode(int tag) const {
    return storyLayer_ ? storyLayer_->getChildByTag<Node>(tag) : nullptr;
}

void StoryExecutor::addStoryEvent(StoryEvent* event) {
    const std::lock_guard lock(queueLock_);
    queue_.push_back(event);
}

void StoryExecutor::update(float) {
    // The close listener usually lets go of the executor; it goes once this frame is done with it.
    const engine::Ref<StoryExecutor> keep(this);
    {
        const std::lock_guard lock(queueLock_);
        // A handler that resumes the script at once lets it queue more here; those play in this pass too.
        while (!queue_.empty()) {
            // The event stays at the front while its handler runs. New events join at the back, so
            // pop_front below still removes the one just played.
            StoryEvent* event = queue_.front();
            event->setStoryEventActionListener(this);
            if (!skipAll_) {
                // When skipping with a dialog, a wait and a story-over event queued, the first two
                // are marked finished without their handlers and the third plays.
                event->doAction();
            } else if (event->isStoryOverEvent()) {
                event->doAction();
            } else {
                event->setEventFinish(true);
            }
            if (event->getWaitEventFinish()) {
                // However many events in this pass ask for it, the script is resumed once, after
                // the lock has been released.
                resumePending_ = true;
            }
            queue_.pop_front();
        }
        std::deque<StoryEvent*>().swap(queue_);
    }
    if (resumePending_) {
        resumePending_ = false;
        if (api_) {
            api_->eventResume(0);
        }
    }
    // Comes last because the listener may give up its hold on the executor. The flag is cleared
    // first, so the listener hears of each end once.
    if (storyOverPending_) {
        storyOverPending_ = false;
        if (closeListener_) {
            closeListener_->setStoryOver();
        }
    }
}

void StoryExecutor::doFactoryAction(StoryFactory* node, StoryEvent* event, int tag) {
    if (!node) {
        return;
    }
    // The event is bound and the node is placed before init, which starts the action. A node that
    // already has a parent stays there and is only started again. The event must not be null, as
    // its layer index and type are read when the node is added.
    node->setStoryEvent(event);
    if (storyLayer_ && gameScene_ && gameScene_->findChildRecursion(storyLayer_) && !node->getParent()) {
        storyLayer_->addChild(node, event->getLayerIndex(), tag != 0 ? tag : event->getEventType());
    }
    node->init();
}

void StoryExecutor::setStoryOver() {
    setThreadRun(false);
    storyOverPending_ = true;
}

void StoryExecutor::setBlackScreen() {
    if (storyNode<SFBlackScreen>(kBlackScreenTag)) {
        return;
    }
    auto* event = new SETime(kStoryBlackScreenShow);
    event->setLayerIndex(kBlackScreenTag);
    SFBlackScreen* node = SFBlackScreen::createBlackScreen(event);
    // Tag 0 makes doFactoryAction use the event's type, the value that the check above looks for,
    // so a second call finds this node. The event is needed only to place and start the node and
    // is unbound afterwards.
    doFactoryAction(node, event, 0);
    node->setStoryEvent(nullptr);
}

void StoryExecutor::closeScreenTouch(bool close) {
    engine::log("StoryExecutor::closeScreenTouch need close:%s", close ? "true" : "false");
    engine::Layer* gameLayer = gameScene_ ? gameScene_->getGameLayer() : nullptr;
    if (gameLayer) {
        auto* blocker = gameLayer->getChildByTag<ui::UIComponent>(kTouchBlockerTag);
        // The blocker is built at the first lock and then only shown or hidden. Freeing a screen
        // that was never locked creates nothing.
        if (close && !blocker) {
            blocker = createScreenCover();
            blocker->setEnable(true, -128, true);
            gameLayer->addChild(blocker, 0, kTouchBlockerTag);
        }
        if (blocker) {
            blocker->setVisible(close);
            touchBlocker_ = blocker;
        }
    }
    if (User* hero = User::getInstance()) {
        hero->setCanControl(!close);
        // Following, skills and running are cancelled on freeing as well as on locking, so the
        // hero does not carry on with an old order.
        hero->cancelFollowAndSkill(true);
        hero->cancelAutoRun();
    }
    engine::TouchRouter::instance().on_freeAllTouch(true);
}

void StoryExecutor::setSkipAll(bool skip) {
    skipAll_ = skip;
    if (!skip) {
        return;
    }
    if (record().getDemoStory()) {
        record().restoreAllFast();
    }
    if (auto* dialog = storyNode<SFDialog>(kDialogTag)) {
        dialog->setForceFinish();
    }
    // Without an event doStoryOver ignores a lost connection and always completes. The close
    // listener is not called here but by update, so the executor is still there for the lines
    // below.
    doStoryOver(nullptr);
    setStoryOver();
    if (gameScene_) {
        gameScene_->hideAllUI(true);
    }
}

void StoryExecutor::pauseStoryFactory(bool pause) {
    if (!storyLayer_) {
        return;
    }
    storyLayer_->forEachChild([pause](engine::Node* child) {
        // Only action nodes are paused; anything else on the layer keeps running.
        if (dynamic_cast<StoryFactory*>(child)) {
            pause ? child->pauseTimersAndActions() : child->resumeTimersAndActions();
        }
    });
}

void StoryExecutor::setGameScene(GameScene* scene) {
    if (!scene) {
        // The story ends while the old scene is still bound, since doStoryOver needs it to bring
        // the controls back.
        doStoryOver(nullptr);
        gameScene_ = nullptr;
        if (closeListener_) {
            closeListener_->setStoryOver();  // usually deletes this executor
        }
        return;
    }
    gameScene_ = scene;
    if (storyLayer_) {
        // The old layer goes together with the action nodes on it, and the new scene gets an empty
        // one.
        storyLayer_->removeFromParent(true);
    }
    storyLayer_ = createScreenCover();
    scene->addPlayerHelpLayer(storyLayer_, kStoryLayerDepth);
    // Queued rather than called, so hideUI_ is read when the event plays and can still be set
    // until then. Each new scene is prepared again in this way.
    addStoryEvent(new SEStoryInitialize);
}

void StoryExecutor::doInitialize(StoryEvent*) {
    if (!gameScene_) {
        return;
    }
    if (hideUI_) {
        gameScene_->showMoveAndSkillUI(false);
        if (MainUI* hud = gameScene_->getMainUI(); hud && hud->getHeroPortrait()) {
            hud->getHeroPortrait()->setHeroIconTouchEnable(false);
        }
    }
    if (GameWorld* world = getGameWorld()) {
        world->setRobotVisible(false);
        world->setUserMercenaryVisible(false);
        world->setAllPetVisible(false);
    }
}

void StoryExecutor::doStoryOver(StoryEvent* event) {
    // With the connection lost, a story-over event shows the notice and nothing else: the event
    // stays unfinished and the story does not count as over.
    if (event && storyNetError_) {
        if (gameScene_) {
            gameScene_->createFastConnentUI(kStoryLinkLost.text());
        }
        return;
    }
    setIsStoryOver(true);
    if (touchBlocker_) {
        closeScreenTouch(false);
        // Read again, because closeScreenTouch may have set the watched pointer anew.
        if (ui::UIComponent* blocker = touchBlocker_) {
            blocker->removeFromParent(true);
        }
        touchBlocker_.reset();
    } else if (User* hero = User::getInstance(); hero && !hero->canControl()) {
        // Only a story takes the hero away (a trigger zone does without the lock), so its end gives it back.
        hero->setCanControl(true);
    }
    if (gameScene_ && event && event->getNeedBlackExit()) {
        gameScene_->setVisible(false);
    }
    isNeedOverReload_ = false;
    // A waiting map event means that the story is leaving for another map, so no message is sent
    // and no reload is asked for. Otherwise the reload flag is set, and a demo story also reports
    // its end to the server.
    if (!mapEvent_) {
        if (record().getDemoStory()) {
            NewSendHandler::sendNetMsg(new StoryOverNetMsg);
        }
        isNeedOverReload_ = true;
    }
    if (event) {
        event->setEventFinish(true);
    }
    if (gameScene_ && !PublicConst::getInstance()->isSingleMode()) {
        if (hideUI_) {
            gameScene_->showMoveAndSkillUI(true);
            if (MainUI* hud = gameScene_->getMainUI(); hud && hud->getHeroPortrait()) {
                hud->getHeroPortrait()->setHeroIconTouchEnable(true);
            }
        }
        GameWorld* world = getGameWorld();
        // After a demo story the robots, mercenaries and pets stay as they are; only other stories
        // show them again here.
        if (!record().getDemoStory() && world) {
            world->setRobotVisible(true);
            world->setUserMercenaryVisible(true);
            world->setAllPetVisible(true);
            world->setAutoCamera(true);
        }
    }
}

// Changes of map

void StoryExecutor::goToMap(SMap* map) {
    // Set before the map is touched, because a reload in place calls changeMapFinish within this
    // call, and that clears canLoading_ again.
    canLoading_ = true;
    changeMap_ = true;
    if (getGameWorld()) {
        checkMapResouceId(map);
    } else {
        MainController::getInstance()->changeScene(GAMESTATE_LOADING);
    }
}

void StoryExecutor::doChangeMap(StoryEvent* event) {
    api_->changeMapResetEventList();
    auto* change = dynamic_cast<SEChangeMap*>(event);
    if (!change) {
        return;
    }
    // Stored before goToMap, which may finish the waiting event at once.
    mapEvent_ = change;
    goToMap(change->getSMap());
}

void StoryExecutor::doLoadMap(StoryEvent* event) {
    SERealMap* saved = getRealMapData();
    if (!saved) {
        return;  // the script waits for good, as without a saved map there is nowhere to go back to
    }
    // This event is the one that waits, while the map itself comes from the earlier save event.
    mapEvent_ = event;
    goToMap(saved->getSMap());
}

void StoryExecutor::checkMapResouceId(SMap* map) {
    GameWorld* world = getGameWorld();
    if (!world) {
        return;
    }
    // If the record is on map resource 12 and the story wants 12, the world reloads in place and
    // the event finishes now. For 13, or for no map, the loading screen comes up and the event
    // goes on waiting.
    if (map && map->getMapResouceId() == record().getMapResouceId()) {
        world->reloadMap(map);
        changeMapFinish();
    } else {
        world->changeMapToLoadingUI();
    }
}

void StoryExecutor::changeMapFinish() {
    // The member is emptied before the event finishes, so a new map event stored during that call
    // is not wiped.
    if (StoryEvent* event = std::exchange(mapEvent_, nullptr)) {
        event->setEventFinish(false);
    }
    canLoading_ = false;
}

void StoryExecutor::doLoading(StoryEvent* event) {
    canLoading_ = true;
    // Left unfinished on purpose: changeMapFinish ends it when the map is ready.
    mapEvent_ = event;
}

void StoryExecutor::doSaveMap(StoryEvent* event) {
    // Nothing is copied here. The event itself is the saved map, which getRealMapData later finds
    // through the API by its type.
    event->setEventFinish(true);
}

SEChangeMap* StoryExecutor::getChangeMapData() const {
    // Null when nothing waits, or when the waiting event is of another kind.
    return dynamic_cast<SEChangeMap*>(mapEvent_);
}

SERealMap* StoryExecutor::getRealMapData() const {
    return api_ ? dynamic_cast<SERealMap*>(api_->getStoryEvent(kStorySaveMap)) : nullptr;
}

}  // namespace velora
