#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/WarningIcons.h"
#include "Classes/gameui/menus/NpcMenu.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/story/StoryExecutor.h"
#include "Classes/story/script/ScriptObjects.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldRequests.h"
#include "Classes/world/map/CameraFocusData.h"
#include "Classes/world/map/GameMap.h"
#include "Classes/world/navigation/WorldMapCookie.h"
#include "Classes/world/navigation/WorldMapWrap.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

/// How near to its end a run counts as over, in pixels.
constexpr float kArrivalRange = 16;
/// How near a run that leads to a unit must come, in pixels.
constexpr float kUnitReach = 96;
constexpr TextId kRouteRefused{TextTable::Warning, 102};
constexpr TextId kNoRoute{TextTable::Warning, 103};
constexpr uint8_t kRouteRefusedResult = 2;
/// The screens that belong to an NPC.
constexpr int kNpcShopScreen = 2500;
constexpr int kNpcSellScreen = 2600;

std::string sixDigits(const std::string& number) {
    return engine::format("%06d", vl::stringToInt(number));
}

/// Removes from the last to the first, sparing the hero.
template <class Matches>
void removeUnits(GameWorld& world, Matches matches) {
    const std::vector<engine::Ref<Unit>> units = world.getAllSprite();
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        if (unit->get() != world.user && matches(**unit)) {
            world.removeSp(*unit);
        }
    }
}

}  // namespace

void GameWorld::setAutoRun(uint16_t mapId, uint16_t x, uint16_t y) {
    if (mapId != 0) {
        // A run to a goal of its own is no task's walk, though it takes the place of one: the task would have met its
        // end, and the world's OK there, which only ends a task's walk, left the hero standing by the one he was sent
        // to. A task's walk names its task once it has started (`TaskDataWrap::willAutoRun`).
        MainController::userData->getTaskData()->setCurAutoRunTask(nullptr);
        // Nor is it the world map's trip that it replaces, whose map would open by itself on the maps of this walk.
        WorldMapWrap::runEnded();
        // The hero stands until the way comes: the player waits on it as on any question, under the spinner, and is
        // told when the server does not answer. A refusal is the route's own word (`followRoute`). This departs from
        // the bare send that the world's other one-way requests keep: sent bare, a run to a place left the hero
        // standing with the map's entry lit and no sign at all for as long as the server kept still, and a tap again
        // queued a second walk behind the first. The request's bytes are those of the bare send.
        auto* route = new RouteNetMsg(static_cast<int16_t>(mapId), static_cast<int16_t>(x), static_cast<int16_t>(y));
        route_ = route;
        NewSendHandler::sendNetMsg(route, asker(), true);
        user->setAutoRunTarget(mapId, x, y);
    }
}

// The way was once a raw command, followed as any package of its type came, by whichever run stood then: a way that
// came late for a run given up, once the player had tapped another goal, moved the hero by the old path. The steps are
// those of the raw command, reached now only through the dispatcher, which hands a reply to the sending it answers.
void GameWorld::followRoute(const RouteNetMsg& route) {
    if (user->getAutoRunMapId() == 0 || &route != route_.get()) {
        return;  // no run waits for it: the player went another way meanwhile, or asked the way to another goal since
    }
    user->cancelFollowAndSkill(false);
    if (!route.succeeded()) {
        warn(route.getResult() == kRouteRefusedResult ? kRouteRefused : kNoRoute);
        user->cancelAutoRun();
    } else if (route.getFirst() == route.getLast()) {
        if (user->getAutoRunMapId() == MainController::userData->getMapId()) {
            user->autoMoveEnd();
            user->cancelAutoRun();
        } else {
            user->setIsSendChangeMap(false);
            user->checkMapChange(true);
        }
    } else if (auto run = caculateAutoRun(user->getPosition(), route.getLast(), false)) {
        if (route.leadsToUnit()) {
            run->setRange(kUnitReach);
        }
        user->setAutoRun(std::move(run));
    }
}

std::unique_ptr<FollowTarget> GameWorld::caculateAutoRun(Point from, Point to, bool force) {
    if (!force && !user->canControl()) {
        return nullptr;
    }
    auto run = std::make_unique<FollowTarget>(nullptr, kArrivalRange);
    FollowTarget::caculateAutoRunRoots(run->roots, from, to);
    if (run->roots.size() > 1) {
        run->roots.pop_front();
    }
    return run;
}

void GameWorld::setAutoRunLiser(AutoRunListener* listener) {
    user->setAutoRunTargetLiser(listener, nullptr, 0);
}

void GameWorld::AutoRunByPopUp(int mapId, int x, int y, int target, int uiId) {
    setAutoRun(static_cast<uint16_t>(mapId), static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    user->setAutoRunTargetLiser(this, reinterpret_cast<void*>(intptr_t{target}), uiId);
    if (GameScene* scene = GameScene::getInstance()) {
        scene->removeAllUIComponent();
    }
}

bool GameWorld::autoRunFinishCallback(void* target) {
    TaskDataWrap& tasks = *MainController::userData->getTaskData();
    const TaskData* task = tasks.getCurAutoRunTask();
    Unit* found = task ? getSpFromTemId(task->autoPathing.targetTemplateId) : nullptr;
    auto* npc = dynamic_cast<Npc*>(found);
    if (!npc) {
        // A task's walk to something else, a herb to gather for one, has crossed to this map, where the hero is new
        // and hears of the end as the world: the task's own arrival meets it, as it would have on the map it began.
        if (found) {
            tasks.getAutoRunListener().autoRunFinishCallback(nullptr);
        }
        WorldMapCookie::finishCarriedRun(target);
        return true;
    }
    user->setAim(npc);
    user->setIsLocked(true);
    user->autoSelectTarget = false;
    user->setDirectionToTarget();
    if (task->npcAction == TaskData::kOpenNpcMenu) {
        user->cancelAutoRun();
        WorldMapWrap::closeCurBigMapUI();
        NpcMenu::openFor(*npc);
    } else {
        doOk(false, false);
    }
    return true;
}

bool GameWorld::autoRunFinishCallbackUIID(void* target, int uiId) {
    if (uiId == kNpcShopScreen || uiId == kNpcSellScreen) {
        const auto templateId = static_cast<uint32_t>(reinterpret_cast<intptr_t>(target));
        if (const auto* npc = dynamic_cast<Npc*>(getSpFromTemId(templateId))) {
            GotoUI::withMainAndSubIndex(uiId, 0, {.npcId = npc->getUnitId()});
        }
    }
    return true;
}

void GameWorld::changeMap() {
    if (std::exchange(isSaveUse, true)) {
        MainController::userData->saveUserData(user);
    }
    allSprite_.clear();
}

void GameWorld::changeMapToLoadingUI() {
    AttackWarning::dismiss();
    changeMap();
    MainController::getInstance()->changeScene(GAMESTATE_LOADING);
}

void GameWorld::changeMapNoLoading(const std::string& resource, const std::string& sceneId, int x, int y,
                                   const std::string&, const std::string& music) {
    cameraFocus_.reset();
    gameMap->loading("scene_" + sixDigits(resource), sixDigits(sceneId));
    gameMap->setMapScale(1);
    gameMap->scaleMap(sm_fMapScale, {x, y});

    SoundController* sound = SoundController::getInstance();
    const int piece = music.empty() ? -1 : vl::stringToInt(music);
    if (piece != -1 && static_cast<unsigned>(piece) != sound->getBGIndex()) {
        sound->stopBGMusic();
        sound->loadBGMusic(MainController::userData->getBackGroundSound());
        sound->playBGMusic();
    }
}

void GameWorld::reloadMap(SMap* map) {
    UserData& record = *MainController::userData;
    if (map) {
        record.setBornPosition({static_cast<float>(map->getBornX()), static_cast<float>(map->getBornY())});
        record.setBornDirection(static_cast<int8_t>(map->getBornDir()));
        record.setMapResouceId(static_cast<uint16_t>(map->getMapResouceId()));
        record.setBackGroundSound(static_cast<uint16_t>(map->getMapSound()));
        record.setMapName(map->getMapName());
    }
    if (const StoryExecutor* story = record.getStoryExecutor(); story && story->isChangeMap()) {
        resetAllUnit();
    } else {
        removeAllSingleUnit();
        gameMap->parsePortal();
    }

    if (user->getSingleFlag() && !MainController::userData->getDemoStory()) {
        const int16_t direction = user->getDirection();
        removeSp(user);
        addUser();
        user->setFastChangeListner(hudPart(&MainUI::getRightPad));
        user->setTargetListner(MainUI::current());
        user->changeDir(direction);
    }
}

void GameWorld::removeAllUnit() {
    removeUnits(*this, [](const Unit&) { return true; });
}

void GameWorld::removeAllSingleUnit() {
    removeUnits(*this, [](const Unit& unit) { return unit.getSingleFlag(); });
}

void GameWorld::resetAllUnit() {
    removeAllUnit();
    NewSendHandler::sendNetMsg(new ResetAllUnitNetMsg);
}

}  // namespace velora
