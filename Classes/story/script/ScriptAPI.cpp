/*
 * Turns the calls of a story script into story events and into direct changes of the game world.
 * Most calls build an event, fill it and pass it to `addStoryEvent`, which hands it to the
 * executor and records it in the wait list; from there it moves to the finish list when nobody
 * waits for it, when it has finished or when the map changes. Calls that make units also return a
 * script object, which the script passes back later and which leads to the live sprite through its
 * unit id. A smaller group bypasses the queue and acts on the world, the interface or the sound at
 * once, whatever is still queued.
 */
#include "Classes/story/script/ScriptAPI.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/battle/effects/BlinkSkill.h"
#include "Classes/battle/effects/SpecialSkillEffects.h"
#include "Classes/battle/local/SingleAPCPlayer.h"
#include "Classes/mercenaries/SingleMercenary.h"
#include "Classes/player/EntityId.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/StoryExecutor.h"
#include "Classes/story/records/StoryEvents.h"
#include "Classes/story/records/StoryUnitEvents.h"
#include "Classes/story/script/SSkill.h"
#include "Classes/story/script/ScriptObjects.h"
#include "Classes/units/MapTouchUnit.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/kinds/Player.h"
#include "Classes/units/single/SingleMonster.h"
#include "Classes/units/single/SingleUser.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"
#include "Classes/world/navigation/GameWayArrow.h"
#include "Classes/world/navigation/WorldMapEffect.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "ui/controls/SimpleAnimat.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {
namespace {

constexpr int kTileSize = 32;
constexpr int kApcHeight = 95;
constexpr float kZoom = 1.3f;
constexpr float kZoomSeconds = 0.3f;
constexpr float kZoomLift = 50;
constexpr int kMapArrowDepth = 100;
constexpr float kArrowForEver = 36000;
// Read as seconds this is ten hours, a finite number that serves as a follow without end.
constexpr float kFollowSeconds = 36000;
constexpr int kEffectLayer = 4;
constexpr int kMapEffectLayer = 3;
/// The chain effect of this kind stops on a frame.
constexpr int kStoppingChainKind = 13;
constexpr int kChainStopFrame = 10;
/// The battle wait of `focusChangeActionTo`.
constexpr int kBattleWaitAction = 2;
/// Simulated players of a horse on the map.
constexpr uint32_t kApcPlayerOffset = 8000;
constexpr char kHorseDirection = 3;

// From tile indices to the pixel in the middle of the tile: tile (3, 2) gives 3 * 32 + 16 = 112
// and 2 * 32 + 16 = 80.
engine::Point tileCentre(int x, int y) {
    return {static_cast<float>(x * kTileSize + kTileSize / 2), static_cast<float>(y * kTileSize + kTileSize / 2)};
}

// Null while there is no scene, and the callers here test for it. The world is looked up afresh
// each time, so no pointer to it is kept between two calls of the script.
GameWorld* world() {
    GameScene* scene = GameScene::getInstance();
    return scene ? scene->getGameWorld() : nullptr;
}

User* hero() {
    GameWorld* current = world();
    return current ? current->user.get() : nullptr;
}

// Goes from the script's handle to the sprite by way of the unit id, so it finds nothing for a
// handle whose id is not that of a unit in the world. A null handle also gives null, as the cast
// of a null pointer does.
UnitSprite* findUnit(ScriptUnitInterface* unit) {
    auto* storyUnit = dynamic_cast<SUnit*>(unit);
    GameWorld* current = world();
    return storyUnit && current ? current->findUnit<UnitSprite>(storyUnit->getUnitId()) : nullptr;
}

}  // namespace

ScriptAPI::ScriptAPI(StoryExecutor* executor) : executor_(executor) {}

ScriptAPI::~ScriptAPI() {
    // This only lets go of the references; the effects are not flagged for removal as
    // `showOrRemoveChainEffect` does when it hides one.
    chainEffects_.clear();
    // The events point at the objects, so they go first.
    StoryEvent::releaseAll();
    // These are plain pointers, so clearing them frees nothing. The references that this object
    // holds on the script objects are in `scriptData_`, dropped last.
    dataList_.clear();
    scriptData_.clear();
}

// Fills the list that owns. The pointers in `dataList_` and in the events do not keep an object
// alive, so this reference has to last as long as they are used.
void ScriptAPI::adoptScriptData(ScriptData* data) {
    scriptData_.push_back(engine::Ref<ScriptData>::adopt(data));
}

template <class Object>
Object* ScriptAPI::addData() {
    auto* object = new Object(this);
    dataList_.push_back(object);
    // The size is read after the push, so the first object gets 1 and not 0. Objects that are not
    // units take a place too: if one of them comes first, the next unit gets 2. The test is made
    // at compile time, so other types need no `setTempId`.
    if constexpr (std::is_base_of_v<SUnit, Object>) {
        object->setTempId(static_cast<int>(dataList_.size()));
    }
    return object;
}

// Queueing and the two lists

void ScriptAPI::addStoryEvent(StoryEvent* event, bool wait) {
    // After the script's thread has ended nothing more is queued. While the whole story is being
    // skipped, only an event that counts as the story's end passes, so that the story can still be
    // brought to its close.
    if (threadExit_ || (executor_->getSkipAll() && !event->isStoryOverEvent())) {
        return;
    }
    executor_->addStoryEvent(event);
    waitList_.push_back(event);
    // The flag has to be set before the sweep below, which goes by it: an event still marked as
    // not waited for would be moved out at once.
    event->setWait(wait);
    // A waiting call first clears the list of events that nobody waits for. With the lists empty,
    // `createMonster` followed by `dialog` leaves the dialog alone in the wait list and puts the
    // birth of the monster in the finish list. Without a waiting call, such events stay in the
    // wait list until a later sweep.
    if (wait) {
        checkActionIsWait();
    }
}

// The search starts again from the front after each move, since erasing invalidates the iterators
// behind it. Events keep their relative order in the finish list. The pattern must take two ints,
// the sizes of the two lists after the move.
template <class Test>
void ScriptAPI::moveFinished(Test test, const char* pattern) {
    // One at a time, as the log tells each move.
    for (auto found = std::ranges::find_if(waitList_, test); found != waitList_.end();
         found = std::ranges::find_if(waitList_, test)) {
        finishList_.push_back(*found);
        waitList_.erase(found);
        engine::log(pattern, static_cast<int>(waitList_.size()), static_cast<int>(finishList_.size()));
    }
}

// Goes by the wait flag alone, so an event in the finish list is not necessarily played yet; it
// may merely be one that the script did not wait for.
void ScriptAPI::checkActionIsWait() {
    moveFinished([](const StoryEvent* event) { return !event->getWait(); }, "Wait WaitList=%d,FinishList=%d");
}

// Goes by the finish flag and not by the wait flag. An event that was queued without waiting
// therefore still holds this at false if it is unfinished and no `checkActionIsWait` has moved it
// since. With an empty wait list the answer is true.
bool ScriptAPI::checkActionIsAllFinish() {
    moveFinished([](const StoryEvent* event) { return event->getActionFinish(); }, "finish WaitList=%d,FinishList=%d");
    return waitList_.empty();
}

void ScriptAPI::changeMapResetEventList() {
    // Finishing resumes the script, which may queue more; those join the end and are looked at too.
    for (size_t index = 0; index < waitList_.size();) {
        // The index moves on only past a change of map; after an erase the next event has slid
        // into the same place. From move, change of map, dialog, the move goes at index 0, the
        // change of map is passed, the dialog goes at index 1, and the change of map remains.
        StoryEvent* event = waitList_[index];
        if (event->getEventType() == kStoryChangeMap) {
            ++index;
            continue;
        }
        // The event changes lists before it is finished, because finishing can run script code
        // that comes back here and alters the wait list. The index and the size are then used
        // afresh, and no iterator is held across the call.
        waitList_.erase(waitList_.begin() + static_cast<std::ptrdiff_t>(index));
        finishList_.push_back(event);
        event->setEventFinish(false);
    }
}

StoryEvent* ScriptAPI::getStoryEvent(StoryEventType type) const {
    // The wait list comes first, so an event that is still listed there wins over an earlier one
    // of the same type that has been moved out. Within a list the oldest wins. Events that went
    // through `playNow` are in neither list and are not found.
    for (const std::vector<StoryEvent*>* list : {&waitList_, &finishList_}) {
        const auto found = std::ranges::find(*list, type, &StoryEvent::getEventType);
        if (found != list->end()) {
            return *found;
        }
    }
    return nullptr;
}

void ScriptAPI::playNow(StoryEvent* event) {
    // The listener is set before the action starts, so that the executor is in place even if the
    // event finishes within `doAction`. No list takes the event, and the checks of `addStoryEvent`
    // for an ended or skipped story do not apply.
    event->setStoryEventActionListener(executor_);
    event->doAction();
}

// The script's calls

void ScriptAPI::loading() {
    executor_->setBlackScreen();
}

void ScriptAPI::storyOver() {
    auto* event = new SEMovieMode(kStoryOver);
    // The setting is read now, so a script has to call `setGlobalValue` with kind 2 before it ends
    // the story.
    event->setNeedBlackExit(blackExitAtStoryOver_);
    addStoryEvent(event, true);
}

// Copies where the player really is, from the user's record and not from the story, into a map
// object. `userData` must be set, as it is read without a test. The position is cut to whole
// numbers: 412.7 becomes 412.
void ScriptAPI::saveMap() {
    const UserData& record = *MainController::userData;
    auto* map = addData<SMap>();
    map->setMapResouceId(record.getMapResouceId());
    map->setMapSound(record.getBackGroundSound());
    map->setBornDir(record.getBornDirection());
    map->setBornX(static_cast<int>(record.getBornPosition().x));
    map->setBornY(static_cast<int>(record.getBornPosition().y));
    map->setMapName(record.getMapName());
    addStoryEvent(SERealMap::realMap(map), true);
}

void ScriptAPI::loadMap() {
    addStoryEvent(new SEMovieMode(kStoryLoadMap), true);
}

void ScriptAPI::movieModeShow() {
    addStoryEvent(new SEMovieMode(kStoryMovieModeShow), true);
    // The skip button depends on the executor's `getFirst`: when that is true, the player gets
    // none. `movieModeExit` queues the removal in either case.
    if (!executor_->getFirst()) {
        auto* button = new SECreateButton;
        button->setButtonType(SECreateButton::kSkipButton);
        addStoryEvent(button, false);
    }
}

void ScriptAPI::movieModeExit() {
    // The button's removal is queued ahead of the end of movie mode and is not waited for; only
    // the second event holds the script.
    auto* button = new SERemoveButton;
    button->setButtonType(SECreateButton::kSkipButton);
    addStoryEvent(button, false);
    addStoryEvent(new SEMovieMode(kStoryMovieModeExit), true);
}

void ScriptAPI::waitByFrame(int frames) {
    waitByFrame2(frames, true);
}

void ScriptAPI::waitByFrame2(int frames, bool enableTouch) {
    auto* event = new SETime(kStoryWait);
    // The time field carries a number of frames here, whereas `blackScreen` puts seconds in the
    // same field.
    event->setTime(static_cast<float>(frames));
    event->setEnableTouch(enableTouch);
    addStoryEvent(event, true);
}

// Played at once instead of queued, so it does not join the wait list, where it would count as one
// more unfinished event. As `addStoryEvent` is bypassed, the wait flag has to be set by hand.
void ScriptAPI::waitAll() {
    auto* event = new SETime(kStoryWaitAll);
    event->setWait(true);
    playNow(event);
}

void ScriptAPI::blackScreen(StoryEventType type, bool wait) {
    auto* event = new SETime(type);
    // The duration is taken when the call is made; a later `setGlobalValue` does not alter a fade
    // that is already queued.
    event->setTime(sm_fBlackGlobalTime);
    if (!wait) {
        // The script yields anyway, and goes on after the pass that plays the event.
        event->setWaitEventFinish(true);
    }
    addStoryEvent(event, wait);
}

void ScriptAPI::blackScreenShow(float, bool wait) {
    blackScreen(kStoryBlackScreenShow, wait);
}

void ScriptAPI::blackScreenExit(float, bool wait) {
    blackScreen(kStoryBlackScreenExit, wait);
}

void ScriptAPI::dialog(std::string name, std::string words, bool left, int roleIcon, int faceIcon, bool close) {
    auto item = std::make_unique<StoryDialogItem>();
    item->setName(std::move(name));
    // Scripts write a line break as a tag, which becomes a newline: "Halt!<br>Who goes there?"
    // makes two lines. `dialogScreen` passes its text on without this step.
    item->setDialog(vl::stringReplace(words, "<br>", "\n", INT_MAX));
    item->setIsLeft(left);
    item->setRoleIcon(roleIcon);
    item->setFaceIcon(faceIcon);
    auto* event = new SEDialog;
    event->setCloseDialog(close);
    event->addDialogData(std::move(item));
    addStoryEvent(event, true);
}

void ScriptAPI::dialogScreen(std::string words, int fontSize) {
    auto* event = new SEDialogScreen;
    event->setDialogStr(std::move(words));
    event->setFontSize(fontSize);
    addStoryEvent(event, true);
}

// Only describes a map; nothing is queued until the object comes back through `changeMap`. Until
// then the script can go on changing it.
ScriptMapInterface* ScriptAPI::setMapData(int mapResourceId, int bornX, int bornY, int mapSound) {
    auto* map = addData<SMap>();
    map->setMapResouceId(mapResourceId);
    map->setBornX(bornX);
    map->setBornY(bornY);
    map->setMapSound(mapSound);
    return map;
}

ScriptUnitInterface* ScriptAPI::getUser() {
    // Made by hand and not by `addData`, because the temp id is the hero's role id here and not a
    // place in the list. Each call makes another object for the same hero.
    auto* user = new SUnitUser(this);
    dataList_.push_back(user);
    // Camp and PVP flag are changed on the live hero at once, not by an event. Without a hero the
    // script still gets an object, but one with neither id set.
    if (User* player = hero()) {
        user->setUnitId(player->getUnitId());
        user->setTempId(static_cast<int>(player->getRoleId()));
        player->setAICamp(1);
        player->setPVPFlag(0);
    }
    return user;
}

// The object is returned while the birth is only queued and not waited for, so the script may hold
// it before the monster stands on the map. The resource id has to fit in 16 bits.
ScriptUnitInterface* ScriptAPI::createMonster(int resourceId, int x, int y, int8_t direction, bool canReborn,
                                              bool show) {
    auto* monster = addData<SUnitMonster>();
    monster->setResourceId(static_cast<uint16_t>(resourceId));
    monster->setCanReborn(canReborn);
    monster->setEnemyFlag(true);
    addStoryEvent(SEMonsterBorn::monsterBorn(monster, x, y, direction, show), false);
    return monster;
}

// Uses the same object and the same birth event as a monster; what sets it apart is the cleared
// enemy flag and a fixed height. Whether it can be reborn is left at the object's default.
ScriptUnitInterface* ScriptAPI::createAPC(int resourceId, int x, int y, int8_t direction, bool show) {
    auto* monster = addData<SUnitMonster>();
    monster->setResourceId(static_cast<uint16_t>(resourceId));
    monster->setEnemyFlag(false);
    monster->setMonsterH(kApcHeight);
    addStoryEvent(SEMonsterBorn::monsterBorn(monster, x, y, direction, show), false);
    return monster;
}

ScriptUnitInterface* ScriptAPI::createAPCPlayer(int profession, int sex, int x, int y, int8_t direction) {
    auto* player = addData<SUnitPlayer>();
    if (profession == -1) {
        // The professions to draw from are 1, 11 and 21. The sign is dropped before the remainder
        // is taken: a draw of -7 gives 7 % 3 = 1, and so 1 * 10 + 1 = 11. A value other than -1 is
        // passed on as it is.
        profession = static_cast<int>(std::abs(engine::Random::next()) % 3) * 10 + 1;
    }
    if (sex == -1) {
        sex = static_cast<int>(std::abs(engine::Random::next()) % 2);
    }
    player->setPro(profession);
    player->setSex(sex);
    addStoryEvent(SEPlayerCreate::playerCreate(player, profession, sex, x, y, direction), false);
    return player;
}

ScriptUnitInterface* ScriptAPI::getMercenaryFromResId(int resourceId, int x, int y, int8_t direction) {
    auto* mercenary = addData<SUnitMercenary>();
    mercenary->setResourceId(resourceId);
    addStoryEvent(SEMercenaryGet::MercenaryCreate(mercenary, x, y, direction), false);
    return mercenary;
}

ScriptUnitInterface* ScriptAPI::createPet(int resourceId, int x, int y, int heightOffset) {
    auto* pet = addData<SUnitPet>();
    pet->setResourceId(resourceId);
    addStoryEvent(SEPetCreate::PetCreate(pet, x, y, heightOffset), false);
    return pet;
}

// Each call makes a new camera object with a target and a speed of its own. The view does not move
// until the object is handed to one of the camera calls, which copy those values into an event.
ScriptCameraInterface* ScriptAPI::getCamera() {
    return addData<SCamera>();
}

// The zone is only recorded here; it takes effect through `startTriggerZone`, for which the script
// waits.
ScriptTriggerZoneInterface* ScriptAPI::createTriggerZone(int x, int y, int w, int h) {
    auto* zone = addData<STriggerZone>();
    zone->addZone(x, y, w, h);
    return zone;
}

ScriptSkillInterface* ScriptAPI::createSkill() {
    // Unlike the other objects this one is not put in `dataList_`, so skills do not shift the temp
    // ids of the units made after them.
    return new SSkill(this);
}

void ScriptAPI::checkKillAllMonster() {
    addStoryEvent(new SEMovieMode(kStoryCheckKillAllMonster), true);
}

void ScriptAPI::removeAllMonster() {
    addStoryEvent(new SEMovieMode(kStoryRemoveAllMonster), true);
}

void ScriptAPI::teachMove() {
    addStoryEvent(new SEMovieMode(kStoryTeachMove), true);
}

void ScriptAPI::teachAttack() {
    addStoryEvent(new SETeachAttack, true);
}

void ScriptAPI::teachAttack2(ScriptUnitInterface* unit, int actionList) {
    auto* event = new SETeachAttack;
    event->setTargetUnit(dynamic_cast<SUnit*>(unit));
    event->setTargetActionList(actionList);
    addStoryEvent(event, true);
}

void ScriptAPI::createDirectoryCue(int8_t direction, float time) {
    auto* event = new SEDirectoryCue;
    event->setDir(direction);
    event->setTime(time);
    addStoryEvent(event, false);
}

void ScriptAPI::removeDirectoryCue() {
    addStoryEvent(new SEMovieMode(kStoryRemoveDirectoryCue), true);
}

void ScriptAPI::mapAddEffect(std::string file, std::string effectId, float x, float y) {
    // The short form repeats the animation and leaves its size unchanged.
    mapAddEffect2(std::move(file), std::move(effectId), x, y, true, 1);
}

void ScriptAPI::mapAddEffect2(std::string file, std::string effectId, float x, float y, bool cycle, float scale) {
    GameWorld* current = world();
    ui::SimpleAnimat* animation =
        ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(true), file, effectId);
    // Acts at once and leaves quietly if the animation cannot be made or there is no map to put it
    // on.
    if (!animation || !current || !current->getGameMap()) {
        return;
    }
    animation->setScale(scale);
    animation->play(false);
    animation->setEnableCyc(cycle);
    // The position is taken as given, unlike that of `setArrowToMapAtPos`, which counts in tiles.
    animation->setPosition({x, y});
    current->getGameMap()->addSprite(animation, kMapEffectLayer);
}

ScriptUnitInterface* ScriptAPI::mapAddHourse(int horseId, int horseEffectId, int x, int y) {
    auto* object = addData<SUnitPlayer>();
    GameWorld* current = world();
    // Without a world the script still gets an object and not null, but it carries no unit id.
    if (!current) {
        return object;
    }
    // The offset keeps the number apart from the bare temp id: the object with temp id 5 gets
    // 8005. The type is then written into the same id, so it must be complete before it is handed
    // out below.
    uint64_t id = EntityId::createFromTempId(static_cast<uint32_t>(object->getTempId()) + kApcPlayerOffset);
    EntityId::setType(id, EntityId::kRobot);
    // The script object and the sprite share this id, which is how a later call finds the horse
    // again from the script's handle.
    object->setUnitId(id);
    SingleAPCPlayer* horse = SingleAPCPlayer::initSingleAPCPlayer();
    horse->setUId(id);
    horse->setUnitName("");
    horse->initData(1, 1, x, y, kHorseDirection);
    current->addSp(horse, true, true, AddSpriteListener::kUnitContainer);
    horse->getPlayerSprite()->changeHorse(static_cast<uint16_t>(horseId), 0, static_cast<uint32_t>(horseEffectId),
                                          false);
    horse->onlyHorse();
    return object;
}

void ScriptAPI::changeWeather(std::string weather, uint8_t level) {
    auto* event = new SEChangeWeather;
    event->setWeather(std::move(weather));
    event->setLeavel(level);
    addStoryEvent(event, true);
}

void ScriptAPI::backupFast() {
    // Takes effect during the call, ahead of anything still queued, and also while the story is
    // being skipped.
    playNow(new SEMovieMode(kStoryBackupFast));
}

void ScriptAPI::restoreFast() {
    playNow(new SEMovieMode(kStoryRestoreFast));
}

void ScriptAPI::apiEnd() {
    // Once the thread has been told to exit, the script's end no longer marks the story as over.
    if (!threadExit_) {
        executor_->setStoryOver();
    }
}

void ScriptAPI::createButton(int buttonType, float x, float y) {
    auto* event = new SECreateButton;
    event->setButtonType(buttonType);
    event->setPosX(x);
    event->setPosY(y);
    addStoryEvent(event, false);
}

void ScriptAPI::removeButton(int buttonType) {
    auto* event = new SERemoveButton;
    event->setButtonType(buttonType);
    addStoryEvent(event, false);
}

void ScriptAPI::unitAction(ScriptUnitInterface* unit, int8_t action, int8_t direction) {
    auto* event = new SEUnitAction;
    event->setUnit(dynamic_cast<SUnit*>(unit));
    event->setAction(action);
    event->setDirection(direction);
    addStoryEvent(event, false);
}

void ScriptAPI::cameraShake(float duration, int times, int strengthX, int strengthY) {
    auto* event = new SECameraShake;
    event->setDuration(duration);
    event->setTimes(times);
    event->setStrengthX(strengthX);
    event->setStrengthY(strengthY);
    addStoryEvent(event, false);
}

void ScriptAPI::screenAddEffect(std::string file, std::string effectId, float x, float y, std::string type) {
    auto* event = new SEScreenAddAnim;
    event->setAnimFileName(std::move(file));
    event->setAnimEffectId(std::move(effectId));
    event->setShowPosX(x);
    event->setShowPosY(y);
    event->setAnimType(std::move(type));
    addStoryEvent(event, false);
}

void ScriptAPI::openScreenTouchMove() {
    // The argument says whether to close, so false opens the touch. With a scene present,
    // `setGameMainUiView` does the same for kind 100 and true.
    executor_->closeScreenTouch(false);
}

void ScriptAPI::setGlobalValue(std::string value, int kind) {
    if (kind == kBlackScreenTime) {
        // This field is static, so the new time also holds for the stories that follow. Text that
        // is not a number gives 0.
        sm_fBlackGlobalTime = static_cast<float>(std::atof(value.c_str()));
    } else if (kind == kBlackExitAtStoryOver) {
        // Either a number other than 0 or the exact word "true" switches it on. This setting
        // belongs to this object and ends with the story; kinds other than these two are ignored.
        blackExitAtStoryOver_ = vl::stringToInt(value) != 0 || value == "true";
    }
}

void ScriptAPI::setGameMainUiView(int kind, bool visible) {
    GameScene* scene = executor_->getGameScene();
    if (!scene) {
        return;
    }
    if (kind == kScreenTouchView) {
        // The screen touch is not a part of the HUD and goes to the executor, whose flag has the
        // opposite sense: visible means not closed.
        executor_->closeScreenTouch(!visible);
    } else {
        scene->setGameMainUIVisible(kind, visible);
    }
}

void ScriptAPI::teachUseSkill() {
    addStoryEvent(new SEMovieMode(kStoryTeachSkill), true);
}

void ScriptAPI::playRepelEffect(ScriptUnitInterface* unit, int distance) {
    auto* storyUnit = dynamic_cast<SUnit*>(unit);
    if (!storyUnit) {
        return;
    }
    auto* event = new SEPlayRepelEffect;
    // The event stores the id as it is now and not the script object, so the unit must have its id
    // before this call.
    event->setUnitId(storyUnit->getUnitId());
    event->setRepelDis(distance);
    addStoryEvent(event, false);
}

void ScriptAPI::playSoundByTypeAndId(int kind, std::string id) {
    SoundController* sound = SoundController::getInstance();
    switch (kind) {
        case 1:
            sound->playBossSoundEffect(id, false);
            break;
        case 2:
            sound->playOggEffect(id, false);
            break;
        // The only kind whose id is read as a number; the others pass the text on. An unknown kind
        // plays nothing.
        case 3:
            sound->playEffect(static_cast<unsigned>(vl::stringToInt(id)), false);
            break;
        case 4:
            sound->playMountSoundEffect(id, false);
            break;
        case 5:
            sound->playNpcSoundEffect(id, false);
            break;
        default:
            break;
    }
}

void ScriptAPI::setArrowToMapAtPos(bool show, int tag, int x, int y) {
    MapTouchUnit* marker = MapTouchUnit::getInstance();
    if (!marker) {
        return;
    }
    // The tag names the arrow. The old one goes first whether an arrow is shown or hidden, so
    // showing the same tag again moves the arrow instead of adding a second one. When hiding, the
    // tile is not used.
    if (engine::Node* old = marker->getChildByTag(tag)) {
        old->removeFromParent(true);
    }
    if (show) {
        BlinkSkill* arrow = BlinkSkill::initBlinkSKill(0);
        arrow->setShow("effect_pointeffect", "pointeffect");
        arrow->setPosition(tileCentre(x, y));
        arrow->setIsBuff(true);
        marker->addChild(arrow, kMapArrowDepth, tag);
    }
}

void ScriptAPI::cameraFocusFollowTarget(ScriptUnitInterface* unit, float value) {
    GameWorld* current = world();
    if (!current) {
        return;
    }
    // A null unit switches the automatic camera off. A unit with a positive value is followed, if
    // its sprite is found; a value of 0 or less does nothing.
    if (!unit) {
        current->setAutoCamera(false);
    } else if (value > 0) {
        if (UnitSprite* followed = findUnit(unit)) {
            current->cameraFocusFollowTarget(followed, value, kFollowSeconds);
        }
    }
}

void ScriptAPI::showHideGoArrowAtPos(bool show, int x, int y) {
    if (GameWayArrow* arrows = GameWayArrow::GetInstance()) {
        // Hiding goes through the same call with a duration of 0, so the tile is passed in both
        // cases.
        arrows->setArrows(tileCentre(x, y), true, show ? kArrowForEver : 0);
    }
}

void ScriptAPI::showOrRemoveChainEffect(int effectId, bool show, ScriptUnitInterface* unit, int b, int c) {
    if (!unit) {
        return;
    }
    if (!show) {
        // The effect is found by its id alone; the unit is not compared, though it must not be
        // null. The effect is flagged for removal and the reference let go, and if the same id was
        // shown twice, one call takes away the earlier one.
        const auto found = std::ranges::find(chainEffects_, effectId, &SingleSpecialEffect::getEffectID);
        if (found != chainEffects_.end()) {
            (*found)->setIsNeedRemoveNow(true);
            chainEffects_.erase(found);
        }
        return;
    }
    UnitSprite* owner = findUnit(unit);
    GameWorld* current = world();
    if (!owner || !current || !current->getGameMap()) {
        return;
    }
    SingleSpecialEffect* effect = SingleSpecialEffect::initSkillElement(static_cast<unsigned>(owner->getDirection()));
    effect->setEffectID(effectId);
    effect->setIsBuff(true);
    effect->setIsNeedRemoveNow(false);
    if (b == kStoppingChainKind) {
        effect->setNeedStopFrame(kChainStopFrame);
    }
    // The last two parameters swap places here: `c` goes first and `b`, which also decides about
    // the stop frame, second.
    effect->setShow(static_cast<uint16_t>(c), static_cast<uint16_t>(b));
    // The position is taken once, and the effect is added to the map and not to the unit.
    effect->setPosition(owner->getPosition());
    current->getGameMap()->addSprite(effect, kEffectLayer);
    // Kept so that a later call with `show` false can find the effect by its id.
    chainEffects_.emplace_back(effect);
}

void ScriptAPI::focusChangeActionTo(ScriptUnitInterface* unit, int actionId, bool flag) {
    auto* storyUnit = dynamic_cast<SUnit*>(unit);
    GameWorld* current = world();
    if (!storyUnit || !current) {
        return;
    }
    Unit* found = current->getSpFromId(storyUnit->getUnitId());
    // The type held in the id picks the branch, and the cast then checks the sprite. Monsters and
    // mercenaries play the action they are given and ignore `flag`.
    if (EntityId::getType(storyUnit->getUnitId()) == EntityId::kMonster) {
        if (auto* monster = dynamic_cast<SingleMonster*>(found)) {
            monster->playActionByActId(actionId);
        }
    } else if (auto* single = dynamic_cast<SingleUser*>(found)) {
        // For a player 2 is the only action with an effect, and `flag` is passed on inverted.
        if (actionId == kBattleWaitAction) {
            single->focusChangToBattleWait(!flag);
        }
    } else if (auto* mercenary = dynamic_cast<SingleMercenary*>(found)) {
        mercenary->playActionByActId(actionId);
    }
}

void ScriptAPI::changeMapNoLoading(std::string mapId, std::string sceneId, int cameraX, int cameraY, int bornX,
                                   int bornY, std::string effectId, std::string music) {
    auto* event = new SEChangeMapNoLoading;
    event->setMapId(std::move(mapId));
    event->setSceneId(std::move(sceneId));
    event->setCameraX(cameraX);
    event->setCameraY(cameraY);
    event->setBornX(bornX);
    event->setBornY(bornY);
    event->setEffectId(std::move(effectId));
    event->setMusicBG(std::move(music));
    addStoryEvent(event, true);
}

void ScriptAPI::stopUserAttackAndMove() {
    if (User* player = hero()) {
        player->cancelFollowAndSkill(true);
        player->cancelAutoRun();
    }
}

int ScriptAPI::getUnitPostionX(ScriptUnitInterface* unit) {
    auto* monster = dynamic_cast<SingleMonster*>(findUnit(unit));
    // The fraction is cut off, so 250.9 gives 250. As 0 also stands for a unit that is not found,
    // the script cannot tell it from a monster at 0.
    return monster ? static_cast<int>(monster->getPositionX()) : 0;
}

int ScriptAPI::getUnitPostionY(ScriptUnitInterface* unit) {
    auto* monster = dynamic_cast<SingleMonster*>(findUnit(unit));
    return monster ? static_cast<int>(monster->getPositionY()) : 0;
}

void ScriptAPI::pauseOrResumeUserAction(bool pause) {
    User* player = hero();
    PlayerSprite* avatar = player ? player->getPlayerSprite() : nullptr;
    if (!avatar) {
        return;
    }
    pause ? avatar->pauseAction() : avatar->resumeAction();
}

void ScriptAPI::slowlyPlayBattle(ScriptUnitInterface* friendly, ScriptUnitInterface* boss) {
    auto* event = new SESlowlyPlayBattle;
    event->setUnitApc(dynamic_cast<SUnit*>(friendly));
    event->setUnitBoss(dynamic_cast<SUnit*>(boss));
    addStoryEvent(event, true);
}

void ScriptAPI::showScaleCamera(int x, int y) {
    GameWorld* current = world();
    if (!current || !current->getGameMap()) {
        return;
    }
    // Switched off before the zoom, so that the automatic camera does not go on steering the map
    // meanwhile. Nothing here switches it on again.
    current->setAutoCamera(false);
    // The zoom is relative to the map's scale: a scale of 0.8 gives about 1.04. The focus lies 50
    // above in y, so y = 400 becomes 350.
    const float scale = GameWorld::gameMapScale() * kZoom;
    const engine::Point focus{static_cast<float>(x), static_cast<float>(y) - kZoomLift};
    current->getGameMap()->runAction(
        engine::act::sequence(engine::act::spawn(WorldMapAction::create(kZoomSeconds, scale, scale, focus))));
}

// What the script objects forward

void ScriptAPI::changeMap(SMap* map) {
    addStoryEvent(SEChangeMap::changeMap(map), true);
}

void ScriptAPI::setTerrianBlock(int x, int y, int w, int h) {
    auto* event = new SETerrianBlock;
    event->setX(x);
    event->setY(y);
    event->setW(w);
    event->setH(h);
    addStoryEvent(event, false);
}

void ScriptAPI::addPortalEffect(int x, int y, std::string name, std::string info, int infoColour) {
    auto* event = new SEAddPortalEffect;
    event->setX(x);
    event->setY(y);
    event->setName(std::move(name));
    event->setInfo(std::move(info));
    event->setInfoColor(infoColour);
    addStoryEvent(event, false);
}

void ScriptAPI::moveEvent(StoryEventType type, SUnit* unit, int x, int y, int8_t direction) {
    auto* event = new SEMoveTo(type);
    // The id is read when the move is queued, and 0 stands for no unit. The events that take the
    // `SUnit` itself can look at it later instead.
    event->setTargetUnitId(unit ? unit->getUnitId() : 0);
    event->setTargetX(x);
    event->setTargetY(y);
    event->setDirection(direction);
    addStoryEvent(event, false);
}

void ScriptAPI::unitMoveTo(SUnit* unit, int x, int y, int8_t direction) {
    moveEvent(kStoryMoveTo, unit, x, y, direction);
}

void ScriptAPI::unitJumpTo(SUnit* unit, int x, int y, int8_t direction) {
    moveEvent(kStoryJumpTo, unit, x, y, direction);
}

void ScriptAPI::unitVisible(SUnit* unit, bool show, float time) {
    auto* event = new SEUnitAction;
    event->setUnit(unit);
    // Showing and hiding travel as a unit action that keeps the direction. Unlike `unitAction`,
    // the script waits for it.
    event->setAction(show ? SEUnitAction::kShow : SEUnitAction::kHide);
    event->setDirection(SEUnitAction::kKeepDirection);
    event->setTime(time);
    addStoryEvent(event, true);
}

void ScriptAPI::cameraEvent(SCamera* camera, bool toUnit, bool follow) {
    SECamera* event = SECamera::createCamera();
    // Only the target that applies is filled in, either unit or point. Target and speed are read
    // now, so one camera object can be changed and used again for the next move. Following is
    // asked for only together with a unit.
    if (toUnit) {
        event->setTargetUnit(camera->getTargetUnit());
    } else {
        event->setTargetX(camera->getTargetX());
        event->setTargetY(camera->getTargetY());
    }
    event->setMoveSpeed(camera->getMoveSpeed());
    event->setFollowUnit(follow);
    addStoryEvent(event, false);
}

void ScriptAPI::cameraMoveToPoint(SCamera* camera) {
    cameraEvent(camera, false, false);
}

void ScriptAPI::cameraMoveToUnit(SCamera* camera) {
    cameraEvent(camera, true, false);
}

void ScriptAPI::cameraFollowUnit(SCamera* camera) {
    cameraEvent(camera, true, true);
}

void ScriptAPI::cameraRestore() {
    addStoryEvent(new SECameraRestore, true);
}

void ScriptAPI::startTriggerZone(STriggerZone* zone) {
    auto* event = new SETriggerZone;
    // The event keeps a pointer to the zone, which therefore has to outlive it; the destructor
    // releases the events before the objects for this reason. The zone must not be null, as it is
    // read on the next line.
    event->setSTriggerZone(zone);
    event->setCloseTouchMove(zone->getCloseTouchMove());
    addStoryEvent(event, true);
}

void ScriptAPI::unitAddSkill(SUnit* unit, SSkill* skill, int8_t slot) {
    auto* event = new SEAddSkill;
    event->setSUnit(unit);
    event->setSSkill(skill);
    event->setSkillType(slot);
    addStoryEvent(event, false);
}

void ScriptAPI::unitPlaySkill(SUnit* caster, SUnit* target, SSkill* skill) {
    auto* event = new SEPlaySkill;
    event->setPlaySkill(skill);
    event->setSTarget(target);
    event->setSPlayer(caster);
    addStoryEvent(event, false);
}

void ScriptAPI::unitSetValue(SUnit* unit, int8_t kind, int value) {
    auto* event = new SESetValue;
    event->setSUnit(unit);
    event->setType(kind);
    // A number and a text go into separate fields, and the overload decides which one is filled.
    // The kind is set the same way in both.
    event->setNValue(value);
    addStoryEvent(event, false);
}

void ScriptAPI::unitSetValue(SUnit* unit, int8_t kind, std::string value) {
    auto* event = new SESetValue;
    event->setSUnit(unit);
    event->setType(kind);
    event->setCValue(std::move(value));
    addStoryEvent(event, false);
}

void ScriptAPI::unitAddEffect(SUnit* unit, int res, int sound, bool action) {
    auto* event = new SEUnitAddEffect;
    event->setSUnit(unit);
    event->setRes(res);
    event->setSound(sound);
    event->setAction(action);
    // The script waits for this one, while the calls for skills, values and avatars let it run on.
    addStoryEvent(event, true);
}

void ScriptAPI::unitChangeAvatar(SUnit* unit, int part, int resourceId, int param, int horseEffectId) {
    auto* event = new SEUnitChangeAvatar;
    event->setSUnit(unit);
    event->setAvatarType(part);
    event->setResId(resourceId);
    event->setParam(param);
    event->setHorseEffectId(horseEffectId);
    addStoryEvent(event, false);
}

}  // namespace velora
