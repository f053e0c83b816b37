/*
 * Carries the calls of a mini-world script over to the world. A call builds an event on the
 * script's thread and gives it to handOver; LuaExecutor::update later plays it on the main thread
 * through runScriptApi of the object that owns it, which picks the MiniWorldLuaExecutor method by
 * the event's type. Units, the camera and the map hand over an event in their constructors, so the
 * world hears of them before their later calls. Two calls make the script wait: isBuffEnded until
 * the queue is empty, and changeMap until the map's flag is up. getPro goes past the queue and
 * asks the world directly.
 */
#include "Classes/story/miniworld/script/MiniLuaObjects.h"

#include <memory>

#include "Classes/app/Session.h"
#include "Classes/player/EntityId.h"
#include "Classes/story/miniworld/script/MiniWorldLuaExecutor.h"

namespace velora {
namespace {

// Added to the counter, which stands at 1 for the first unit, so unit numbers begin at 65536.
constexpr int32_t kFirstIdNumber = 0xFFFF;
constexpr int16_t kPlayerType = 17;
constexpr int16_t kMonsterType = EntityId::kMonster;
constexpr int16_t kTripType = 4;

}  // namespace

// Units.

std::atomic<int32_t>& MiniLuaUnit::s_idIndex() {
    return *RunSession::hold<std::atomic<int32_t>>(RunStore::miniUnits, [] { return new std::atomic<int32_t>(0); });
}

// The atomic increment gives two threads different numbers. For the first unit the counter goes
// from 0 to 1 and the number is 1 + 65535 = 65536; setType then writes the type into the same id,
// so a player, a monster and a trap can be told apart by id alone.
uint64_t MiniLuaUnit::generateId(int16_t type) {
    const int32_t number = ++s_idIndex() + kFirstIdNumber;
    auto id = static_cast<uint64_t>(static_cast<int64_t>(number));
    EntityId::setType(id, static_cast<uint8_t>(type));
    return id;
}

// The id is set in the initialiser list because the main thread may play the event as soon as it
// is handed over. For the same reason handOver comes last: nothing that the world reads may be set
// after it.
MiniLuaUnit::MiniLuaUnit(MiniWorldLuaExecutor* executor) : ScriptApiData(executor), unitId_(generateId(kPlayerType)) {
    handOver(std::make_unique<CreateUserEvent>());
}

MiniLuaUnit::MiniLuaUnit(MiniWorldLuaExecutor* executor, int resourceId, int x, int y, int8_t direction, bool canReborn,
                         bool show)
    : ScriptApiData(executor), unitId_(generateId(kMonsterType)) {
    handOver(std::make_unique<CreateMonsterEvent>(resourceId, x, y, direction, canReborn, show));
}

MiniLuaUnit::MiniLuaUnit(MiniWorldLuaExecutor* executor, int lookA, int lookB, int x, int y)
    : ScriptApiData(executor), unitId_(generateId(kTripType)) {
    handOver(std::make_unique<CreatetSkillTripEvent>(lookA, lookB, x, y));
}

// Every constructor takes a MiniWorldLuaExecutor, which is what makes the downcast valid. A null
// executor stays null.
MiniWorldLuaExecutor* MiniLuaUnit::miniExecutor() const {
    return static_cast<MiniWorldLuaExecutor*>(getExecutor());
}

// Called by LuaExecutor::update on the main thread with the list lock held. The lock is not
// recursive, so a world method called from here must not hand over an event or take the lock
// itself. The executor is not tested for null, since an event gets here only through an executor's
// queue.
void MiniLuaUnit::runScriptApi(Event* event) {
    MiniWorldLuaExecutor* world = miniExecutor();
    switch (event->type) {
        case kMoveTo:
            // Started once, then tested every frame until the world finishes it.
            if (event->state == Event::kNew) {
                // Set before the call, so that a move which the world ends at once within doMoveTo
                // is not put back to started.
                event->state = Event::kStarted;
                world->doMoveTo(event);
            } else {
                world->checkMoveToFinish(event);
            }
            // Leaves without finishCallBack, so the event stays in the queue and comes back next
            // frame. Events queued behind it are still played in the same pass: a long move holds
            // up none of them.
            return;
        case kCreateUser:
            world->createUser(event);
            break;
        case kCreateMonster:
            world->createMonster(event);
            break;
        case kCreateTrip:
            world->createTripEffect(event);
            break;
        case kDead:
            world->doDeadAct(event);
            break;
        case kAddFastSkill:
            world->addFastSkill(event);
            break;
        case kAddAttackSkill:
            world->addAttackSkill(event);
            break;
        // Seven types share one world method, which has to look at the type again to know which
        // value is meant.
        case kSetHp:
        case kSetMaxHp:
        case kSetMp:
        case kSetMaxMp:
        case kSetDirection:
        case kSetAICamp:
        case kSetAIId:
            world->setUnitValue(event);
            break;
        case kAddEffect:
            world->addUnitEffect(event);
            break;
        case kChangeClothes:
            world->changeClothes(event);
            break;
        case kChangePants:
            world->changePants(event);
            break;
        case kChangeHair:
            world->changeHair(event);
            break;
        case kChangeHead:
            world->changeHead(event);
            break;
        case kChangeFace:
            world->changeFace(event);
            break;
        case kChangeBack:
            world->changeBack(event);
            break;
        case kChangeHorse:
            world->changeHorse(event);
            break;
        case kChangeWeapon:
            world->changeWeapon(event);
            break;
        case kUnitRemove:
            world->doUnitRemove(event);
            break;
        case kDoFastSkill:
            world->doFastSkill(event);
            break;
        case kSetAim:
            world->setAim(event);
            break;
        // The world writes its answer into the event, and it has to do so before the event ends
        // below, since the script reads it once the queue has run empty.
        case kIsBuffEnded:
            world->isBuffEnded(event);
            break;
        default:
            break;  // recorded, and nothing in the world changes
    }
    // Lets update drop the event after this pass. An event left unfinished would be played again
    // next frame and would keep pauseThreadUntilEventFinish waiting.
    event->finishCallBack();
}

// Returns at once; the script goes on while the unit walks, unless it asks to wait for the queue.
void MiniLuaUnit::moveTo(int x, int y, int8_t direction) {
    handOver(std::make_unique<MoveToEvent>(x, y, direction));
}

void MiniLuaUnit::jumpTo(int x, int y, int8_t direction) {
    handOver(std::make_unique<JumpToEvent>(x, y, direction));
}

void MiniLuaUnit::doAttackAction(int8_t direction) {
    handOver(std::make_unique<AttackEvent>(direction));
}

void MiniLuaUnit::doDeadAction(int8_t direction) {
    handOver(std::make_unique<DeadEvent>(direction));
}

void MiniLuaUnit::setVisible(bool visible, float time) {
    handOver(std::make_unique<VisibleEvent>(visible, time));
}

void MiniLuaUnit::doFastSkill(ScriptSkillInterface* skill) {
    handOver(std::make_unique<DoFastSkilEvent>(skill));
}

void MiniLuaUnit::addFastSkill(ScriptSkillInterface* skill, int8_t slot) {
    // The slot is stored before the event is handed over, so that the main thread finds it when it
    // plays the event. The cast gives null for a null skill or one of another class; the event
    // then goes out all the same, with the slot in it.
    if (auto* mini = dynamic_cast<MiniLuaSkill*>(skill)) {
        mini->setSkillId(slot);
    }
    handOver(std::make_unique<AddFastSkillEvent>(skill, slot));
}

void MiniLuaUnit::addAttackSkill(ScriptSkillInterface* skill) {
    if (auto* mini = dynamic_cast<MiniLuaSkill*>(skill)) {
        // The attack skill has no slot argument: its slot is fixed, and the event does not carry
        // it.
        mini->setSkillId(kAttackSkillSlot);
    }
    handOver(std::make_unique<AddAttackSkillEvent>(skill));
}

void MiniLuaUnit::setValue(int32_t type, int value) {
    handOver(std::make_unique<SetVEvent>(type, value));
}

void MiniLuaUnit::addFacePic(int picture) {
    handOver(std::make_unique<AddFacePicEvent>(picture));
}

void MiniLuaUnit::change(int32_t type, int value) {
    handOver(std::make_unique<ChangeAttEvent>(type, value));
}

void MiniLuaUnit::changeHorse(int id, int param) {
    handOver(std::make_unique<ChangeHorseEvent>(id, param));
}

void MiniLuaUnit::changeWeapon(int id, int param) {
    handOver(std::make_unique<ChangeWeaponEvent>(id, param));
}

void MiniLuaUnit::addEffect(int first, int second, bool attack) {
    handOver(std::make_unique<AddEffectEvent>(first, second, attack));
}

void MiniLuaUnit::unitRemove() {
    handOver(std::make_unique<UnitRemoveEvent>());
}

void MiniLuaUnit::setUnitName(std::string name) {
    handOver(std::make_unique<SetNameEvent>(std::move(name)));
}

// Does not wait for the queue, so events handed over just before may not have been played yet.
int MiniLuaUnit::getPro() {
    return miniExecutor() ? miniExecutor()->getPro(unitId_) : 1;
}

void MiniLuaUnit::setAim(ScriptUnitInterface* target) {
    handOver(std::make_unique<SetAimEvent>(target));
}

bool MiniLuaUnit::isBuffEnded(ScriptSkillInterface* skill) {
    // The pointer stays good after the hand-over because the unit's own record owns the event; the
    // queue holds a bare pointer.
    const IsBuffEndedEvent* event = handOver(std::make_unique<IsBuffEndedEvent>(skill));
    if (getExecutor() && getExecutor()->isRun()) {
        // Waits for the whole queue and not just for this event, so a move of another unit that is
        // still under way delays the answer. If the script is stopped meanwhile, the wait ends and
        // the result is whatever the event holds, false by default.
        getExecutor()->pauseThreadUntilEventFinish();
    }
    return event->result;
}

// Skills.

MiniLuaSkill::MiniLuaSkill(MiniWorldLuaExecutor* executor) : ScriptApiData(executor) {}

// Takes no lock. Within runScriptApi the list lock is already held; elsewhere on the main thread
// the caller takes it with lockList, since the script may be adding to the list. After setCD(3)
// and setCD(5) the event with 3 is returned. The caller casts the result to the class that belongs
// to the type.
const ScriptApiData::Event* MiniLuaSkill::getSkillEvent(int type) const {
    for (const auto& event : getEventList()) {
        if (event->type == type) {
            return event.get();
        }
    }
    return nullptr;
}

// The camera.

MiniLuaCamera::MiniLuaCamera(MiniWorldLuaExecutor* executor) : ScriptApiData(executor) {
    handOver(std::make_unique<CreateCameraEvent>());
}

MiniWorldLuaExecutor* MiniLuaCamera::miniExecutor() const {
    return static_cast<MiniWorldLuaExecutor*>(getExecutor());
}

void MiniLuaCamera::runScriptApi(Event* event) {
    switch (event->type) {
        case kMoveToPoint:
            miniExecutor()->cameraMoveToPoint(event);
            break;
        case kMoveToUnit:
            miniExecutor()->cameraMoveToUnit(event);
            break;
        case kFollowUnit:
            miniExecutor()->cameraFollowUnit(event);
            break;
        default:
            break;
    }
    // Ends the event as soon as the world's method returns, whatever its type; unlike a unit's
    // moveTo, a camera move is not tested again each frame.
    event->finishCallBack();
}

void MiniLuaCamera::moveToPoint(float x, float y, float speed) {
    handOver(std::make_unique<MoveToPointEvent>(x, y, speed));
}

void MiniLuaCamera::moveToUnit(ScriptUnitInterface* unit, float speed) {
    handOver(std::make_unique<MoveToUnitEvent>(unit, speed));
}

void MiniLuaCamera::followUnit(ScriptUnitInterface* unit, float speed) {
    handOver(std::make_unique<FollowUnitEvent>(unit, speed));
}

void MiniLuaCamera::restoreCamera() {
    handOver(std::make_unique<RestoreEvent>());
}

// The map.

MiniLuaMap::MiniLuaMap(MiniWorldLuaExecutor* executor, int sceneId, int bornX, int bornY) : ScriptApiData(executor) {
    // Queued ahead of any changeMap on this object, and update plays in order, so the world knows
    // the scene before it is told to load it.
    handOver(std::make_unique<MapEventSetSceneMap>(sceneId, bornX, bornY));
}

MiniWorldLuaExecutor* MiniLuaMap::miniExecutor() const {
    return static_cast<MiniWorldLuaExecutor*>(getExecutor());
}

void MiniLuaMap::runScriptApi(Event* event) {
    switch (event->type) {
        case kSetSceneMap:
            miniExecutor()->setSceneMap(event);
            break;
        case kChangeMap:
            miniExecutor()->doChangeMap(event);
            break;
        case kSetVisible:
            miniExecutor()->setMapVisible(event);
            break;
        case kSetScale:
            miniExecutor()->setMapScale(event);
            break;
        default:
            break;
    }
    event->finishCallBack();
}

void MiniLuaMap::changeMap() {
    const MapEventChangeMap* event = handOver(std::make_unique<MapEventChangeMap>());
    if (getExecutor() && getExecutor()->isRun()) {
        // Waits for the flag and not for the end of the event: runScriptApi ends the event when
        // doChangeMap returns, while done may be set later. Other events may still be queued when
        // the script goes on. A stop also ends the wait, with done still false.
        getExecutor()->pauseThreadUntil(event->done);
    }
}

void MiniLuaMap::setTerrianBlock(int x, int y, int w, int h) {
    handOver(std::make_unique<MapEventTerrianBlock>(x, y, w, h));
}

void MiniLuaMap::addPortalEffect(int x, int y, std::string first, std::string second, int value) {
    handOver(std::make_unique<MapEventAddPortalEffect>(x, y, value, std::move(first), std::move(second)));
}

void MiniLuaMap::setVisible(bool visible) {
    handOver(std::make_unique<MapEventSetVisible>(visible));
}

void MiniLuaMap::setScale(float scale) {
    handOver(std::make_unique<MapEventSetScale>(scale));
}

}  // namespace velora
