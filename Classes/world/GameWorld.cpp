/*
 * Takes the world layer through its life: construction, set-up, entry, frames, exit and
 * destruction. init builds the map first, then the camera focus and the hero, because the later
 * steps use all three. Each frame then runs in a fixed order, with movement first and the camera
 * and the texts after it. The record in MainController::userData outlives the world and tells the
 * new one which map to load and which task the hero is walking for. When the world exits, it drops
 * the cached templates from that record unless a story is running.
 */
#include "Classes/world/GameWorld.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/NotificationMsg.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/battle/effects/AwardList.h"
#include "Classes/battle/effects/NumEffectShow.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/MainUIShortcutBar.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/net/role/RoleStateMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/quests/rewards/NewFunction.h"
#include "Classes/quests/tasks/TaskPopMenuManager.h"
#include "Classes/social/records/MailMessages.h"
#include "Classes/story/SNStoryManager.h"
#include "Classes/strengthen/records/StrengthenCache.h"
#include "Classes/units/MapTouchUnit.h"
#include "Classes/units/ai/GatherAI.h"
#include "Classes/world/ScreenPlace.h"
#include "Classes/world/map/CameraFocusData.h"
#include "Classes/world/map/GameMap.h"
#include "Classes/world/navigation/WorldMapEffect.h"
#include "Classes/world/navigation/WorldMapWrap.h"
#include "Classes/world/weather/WeatherManager.h"
#include "platform/engine/text/Label.h"
#include "ui/forms/VLFormBase.h"

namespace velora {
namespace {

// About 0.77, so 1300 map pixels take up 1000 on the screen.
constexpr float kMapScale = 1 / 1.3f;
constexpr int kMarkerContainer = 5;
constexpr float kSortInterval = 0.5f;
constexpr float kRaidClockInterval = 1;
/// What the mercenary roster hears for as long as it lives.
constexpr uint16_t kRosterReplies[] = {0x6E01, 0x6E48};
/// The tag of a notice that a feature has opened.
constexpr int kNewFunctionTag = 5;

// In single mode there is no server to ask, so init and onEnter skip the messages they would send
// themselves.
bool isOnline() {
    return !PublicConst::getInstance()->isSingleMode();
}

/// The raid clock's top right corner stands below the screen's top right corner.
constexpr ScreenPlace kRaidClockPlace{{1, 1}, {-220, -20}};

engine::Label* createRaidClock() {
    engine::Label* label = engine::Label::labelWithStringCBG("", "fonts/123.ttf", 16, 8, 0xFFFFFF, 0);
    label->setFontSize(22);
    // The anchor is the label's own top right corner, matching the corner in kRaidClockPlace, so a
    // longer time grows to the left and not off the screen.
    label->setAnchorPoint({1, 1});
    return label;
}

}  // namespace

GameWorld* GameWorld::current() {
    const GameScene* scene = GameScene::getInstance();
    return scene ? scene->getGameWorld() : nullptr;
}

GameWorld::GameWorld() {
    // Done in the constructor, so that the world is already listening when init sends its first
    // requests.
    listenToPushes();
}

GameWorld::~GameWorld() {
    if (TopLayer* topLayer = TopLayer::existing()) {
        // Its dialogs are kept rather than closed with it, which departs from the world's own rule: each map has a
        // world of its own, and a friend's invitation that came just before the change of map was lost. They wait
        // through the loading scene, and the next map's world hears their answers; those that a login leaves go with
        // it.
        topLayer->keepQueMessagesForSuccessor(this);
    }
    SNStoryManager::clearMsg();
    // The pool is only emptied if there is one; leaving the world does not create it.
    if (NumEffectShowManager* pool = NumEffectShowManager::existing()) {
        pool->clearList();
    }
}

bool GameWorld::init() {
    UserData& record = *MainController::userData;
    record.haveLowSynchroMonster = false;

    // The scale is static, so gameMapScale can give it without a world. It has to match the scale
    // given to the map below.
    sm_fMapScale = kMapScale;
    gameMap = GameMap::create();
    gameMap->loading(record.getSceneResource(), record.getSceneId());
    gameMap->scaleMap(sm_fMapScale, {});
    createCameraFoucusData();
    addUser();
    if (isOnline()) {
        NewSendHandler::sendNetMsg(new RoleGSNetMsg);
        NewSendHandler::sendNetMsg(new MercenaryUnlockSlotDetailNetMsg);
    }
    MapTouchUnit* marker = MapTouchUnit::getInstance();
    marker->setTouchListner(this);
    addSp(marker, false, false, kMarkerContainer);
    addChild(gameMap);

    scheduleUpdate();
    // Each call makes a single bubble pass, so the order by distance settles over time: ten units
    // in reverse order need up to nine passes, or 4.5 seconds.
    schedule(&GameWorld::sortAllsprite, kSortInterval);
    schedule(&GameWorld::LegionRaidsTimeUp, kRaidClockInterval);
    // The run that the hero brings over the change of map goes on as the walk that it was, a task's as a task's.
    const engine::Weak<TaskData> carried = MainController::userData->getTaskData()->getCurAutoRunTask();
    const bool mapRuns = WorldMapWrap::isAutoPathing();
    const bool mapReopens = WorldMapWrap::isNeedAutoOpen();
    // A hero without a run brings map 0, which stands for no map.
    setAutoRun(user->getAutoRunMapId(), user->getAutoRunX(), user->getAutoRunY());
    // The task and the two map flags are read before setAutoRun and written back after it, because
    // starting a run may change them. The weak reference gives null if the task has gone in the
    // meantime.
    MainController::userData->getTaskData()->setCurAutoRunTask(carried.get());
    WorldMapWrap::setAutoPathing(mapRuns);
    WorldMapWrap::setNeedAutoOpen(mapReopens);
    setKeypadEnabled(true);
    setNationCounterMax();
    cameraFocus_->setFocusUnit(user);
    // Puts the camera on the hero at once, so that the first frame does not start with a pan from
    // elsewhere.
    gameMap->setCamera(user->getPosition());

    if (isOnline()) {
        for (const uint16_t reply : kRosterReplies) {
            NewSendHandler::addNetMsgListener(reply, MercenaryList::getInstance());
        }
        SendHandler::notifyCurrentRes(record.getCurLocalRes());
    }
    updateSuperscript();
    raidCountdownLabel_ = createRaidClock();
    addChild(raidCountdownLabel_);
    keepOnScreen(*raidCountdownLabel_, kRaidClockPlace);
    record.getTaskData()->setCanPopTaskDetail(true);
    observeNotifications(this, &GameWorld::onNotificated);
    // The scheduler is shared by all scenes, so a slowed or quickened time left by an earlier one
    // would go on here.
    engine::Scheduler::instance().setTimeScale(1);
    StrengthenCache::getInstance()->requestRefineCostConfig(false, false);
    initNormalSkill();
    return true;
}

void GameWorld::onEnter() {
    Layer::onEnter();
    if (isOnline()) {
        SendHandler::getPlayerEqu();
        // A price of 0 means that it is not known yet. Once the reply has filled it in, later
        // worlds do not ask again.
        if (MainController::userData->getMailPrice() == 0) {
            NewSendHandler::sendNetMsg(new MailSendPriceNetMsg, this);
        }
    }
    user->setShowRunes(0, user->getShadowId());
    ThirdSdkMgr::instance()->onUpateDataToSdk();
}

void GameWorld::onExit() {
    gameMap->mapRelease();
    // Lets go of the units in view. The hero is also held by the user field, so he outlives this.
    allSprite_.clear();
    Layer::onExit();
    removeAllInfo();
    WeatherManager::getInstance()->stopCurrentWeather();
    WorldMapEffect::getInstance()->resetEffect();
}

void GameWorld::update(float seconds) {
    // Everything moves before the camera follows, so the camera aims at this frame's positions and
    // does not trail by one frame.
    move(seconds);
    user->processSync();
    doCameraFollow(seconds);
    probeMemory();
    // The local copy keeps the AI alive if it stops itself during its update: clearing gatherAI_
    // then drops one of two references, and the object goes only when this block ends.
    if (const auto gatherer = gatherAI_) {
        gatherer->update(seconds);
    }
    checkMemory();
    doAwardEffectLogic(seconds);
    updateNewFunctions();
    TaskPopMenuManager::instance()->svc();
    SNStoryManager::getInstance()->checkServerStoryAndStart();
    // Loads one queued sprite at most, which spreads a crowd's cost: 30 sprites take 30 frames,
    // half a second at 60 frames a second.
    tryToLoadSprite();
    user->updateRunnesPosition();
    // Comes last, so that the texts are weighed where this frame's movement and camera have put
    // them.
    keepTextsClear(seconds);
}

void GameWorld::removeAllInfo() {
    UserData& record = *MainController::userData;
    // A running story still uses these records, so they stay until a later call finds it over.
    if (!record.isStoryDoing()) {
        record.removePlayerInfo();
        record.removeNpcInfo();
        record.removeMonsterInfo();
        record.removeMercenaryShowInfo();
    }
}

bool GameWorld::isUserBattleStatus() const {
    // The hero is missing until addUser has run, and that counts as not fighting.
    return user && user->isBattle();
}

void GameWorld::updateNewFunctions() {
    UserData& record = *MainController::userData;
    const GameScene* scene = GameScene::getInstance();
    // Returning here keeps the list, so the features are announced in the first frame that allows
    // it. An open window normally holds them back, but not when a notice with this tag is among
    // the open ones.
    if (!scene || record.isStoryMode() || record.isPlayerHelpMode() || !record.getIsMajorCity() ||
        (scene->isOpenUI() && !scene->getGameMenu()->getChildByTag(kNewFunctionTag))) {
        return;
    }
    for (const int32_t function : record.getNewFunctionData()) {
        if (NewFunction* notice = NewFunction::create(function)) {
            // A feature with a notice of its own gets a window; one without is shown on the
            // shortcut bar, unless it is the record's current new function. With 3 and 7 listed
            // and a notice only for 3, a window opens for 3 and the bar shows 7.
            openWindow(notice);
        } else if (auto* bar = hudPart(&MainUI::getShortCutBar); bar && function != record.getNewFunctionID()) {
            bar->showCutBar(function, true);
        }
    }
    // Emptied only after the loop, which is still walking the list until then. Without this, the
    // same notices would open again in the next frame.
    record.cleanNewFunctionData();
}

}  // namespace velora
