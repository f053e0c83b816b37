/*
 * Keeps the mini world's unit list, creates the user and monsters, and moves units and camera. A
 * created sprite takes the id of its script unit, and later events find it again through that id.
 * playerMove advances the list by one time step and leaves collision and sliding to moveWalker.
 * Scripted walks and frame waits come in pairs, a handler that starts the action and a check that
 * calls finishCallBack once it is done. Removed units leave an empty entry behind, so indexes stay
 * valid during a walk through the list.
 */
#include <algorithm>
#include <cmath>

#include "Classes/app/MainController.h"
#include "Classes/battle/effects/FlySkill.h"
#include "Classes/net/standalone/SingleAttribute.h"
#include "Classes/player/EntityId.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/miniworld/MiniWorld.h"
#include "Classes/story/miniworld/script/MiniLuaObjects.h"
#include "Classes/story/miniworld/script/MiniWorldScriptAPI.h"
#include "Classes/units/avatars/MonsterSprite.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/motion/FollowTarget.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/units/single/SingleMonster.h"
#include "Classes/units/single/SingleUser.h"
#include "Classes/world/map/CameraFocusData.h"
#include "Classes/world/map/GameMap.h"

namespace velora {
namespace {

using engine::Point;

// Longest time, in seconds, that unitMove lets a single step cover.
constexpr float kLongestStep = 0.2f;
constexpr int kUnitLayer = 3;
constexpr float kAutoRunRange = 16;
constexpr float kUserFollowSpeed = 150;
constexpr float kMonsterScale = 100;
// Marks an angle that wasn't given; addMove replaces it for players and robots.
constexpr int32_t kAnyAngle = 1000;
/// Fifth and sixth of the local attack values.
constexpr SingleAttackAttribute kMonsterAttack{{0, 0, 0, 0, 1000, 1000, 0, 0, 0, 0}};
constexpr uint8_t kHostile = 0;

// Turns cell coordinates into the world position of the cell's middle, cut to whole units. Both
// are plain Points, so callers must keep track of which kind they hold.
Point cellCentre(Point cell) {
    return {std::trunc(cell.x * MiniWorld::kCell + MiniWorld::kCell / 2),
            std::trunc(cell.y * MiniWorld::kCell + MiniWorld::kCell / 2)};
}

Point cellCentre(int x, int y) {
    return cellCentre(Point(static_cast<float>(x), static_cast<float>(y)));
}

/// Of the script unit in the event, or 0.
uint64_t scriptUnitId(const ScriptUnitInterface* unit) {
    const auto* mini = dynamic_cast<const MiniLuaUnit*>(unit);
    return mini ? mini->getUnitId() : 0;
}

// Unchecked, so the caller must know the event's kind. doMoveTo and checkMoveToFinish both read
// the same MoveToEvent this way.
template <class Kind>
const Kind& as(const ScriptApiData::Event* event) {
    return *static_cast<const Kind*>(event);
}

/// Up, left, down, right: the cell ahead, and the side that is tried first to slide past it.
struct Facing {
    Point ahead;
    Point side;
};
// Indexed by the unit's direction, so the order must not change. y grows downwards: direction 0
// looks at {0, -1} and tries the right side first, then the left.
constexpr Facing kFacings[] = {{{0, -1}, {1, 0}}, {{-1, 0}, {0, 1}}, {{0, 1}, {1, 0}}, {{1, 0}, {0, 1}}};

}  // namespace

// Look-ups.

Unit* MiniWorld::findSpriteByUnitId(uint64_t unitId) const {
    // The null test is needed because removed units leave empty entries. If two units shared an
    // id, the earlier one would be returned.
    const auto found =
        std::ranges::find_if(units_, [unitId](const auto& unit) { return unit && unit->getUnitId() == unitId; });
    return found != units_.end() ? found->get() : nullptr;
}

// Null means no event, an owner that isn't a MiniLuaUnit, an id not in the list, or a unit that
// isn't a UnitSprite. Handlers treat all four alike.
UnitSprite* MiniWorld::getSpriteByEvent(const Event* event) const {
    const auto* unit = event ? dynamic_cast<const MiniLuaUnit*>(event->owner) : nullptr;
    return unit ? dynamic_cast<UnitSprite*>(findSpriteByUnitId(unit->getUnitId())) : nullptr;
}

// Adding and placing.

void MiniWorld::countDistance(Unit* unit) const {
    // Measured once, from where both units stand now, so the unit should be placed before it is
    // added. Without a user the stored distance is left alone.
    if (user_) {
        unit->setDistance(unit->getPosition().distanceTo(user_->getPosition()));
    }
}

// Appending can move the list's storage, so no iterator or reference into units_ may be held
// across this call. Duplicates aren't checked: a unit added twice would be stepped twice by
// playerMove.
void MiniWorld::addToAllSprite(Unit* unit) {
    countDistance(unit);
    units_.emplace_back(unit);
    unit->setAddSpriteListner(this);
}

// Entries are emptied and not erased, so positions don't shift under playerMove, which walks by
// index. The list's size therefore doesn't shrink.
void MiniWorld::removeToAllSpirte(Unit* unit) {
    for (auto& entry : units_) {
        if (entry.get() == unit) {
            entry.reset();
        }
    }
}

// `inView` decides whether the unit joins units_, and so whether it is stepped and found by id.
// `container` is the map layer. The unnamed flag has no effect.
void MiniWorld::addSp(Unit* unit, bool, bool inView, int container) {
    if (!unit) {
        return;
    }
    if (inView) {
        addToAllSprite(unit);
    }
    if (map_) {
        map_->addSprite(unit, container);
        // Hands the map the position the unit already has, so callers set it before calling addSp.
        map_->setSpiritPosition(unit, unit->getPosition());
    }
}

// Takes a world position, while setUnitPosition takes a cell. The unit is set directly only when
// there is no map.
void MiniWorld::setPosition(Unit* unit, Point position) {
    if (map_) {
        map_->setSpiritPosition(unit, position);
    } else {
        unit->setPosition(position);
    }
}

void MiniWorld::setUnitPosition(Unit* unit, Point cell, bool moveCamera) {
    if (!unit) {
        return;
    }
    // Written to the unit itself, not through the map. addUserToMap passes the result on to the
    // map afterwards.
    unit->setPosition(cellCentre(cell));
    if (moveCamera) {
        setMapCamera(unit->getPosition());
    }
}

void MiniWorld::setUserPosition(Point cell, bool moveCamera) {
    setUnitPosition(user_, cell, moveCamera);
}

// Queues a step in the unit's action list instead of moving it at once, though the new speed
// applies immediately. Types not listed in the switch are ignored.
void MiniWorld::addMove(Unit* unit, int8_t kind, Point point, int16_t direction, int16_t speed, int32_t angle) {
    auto* walker = dynamic_cast<UnitSprite*>(unit);
    if (!walker) {
        return;
    }
    switch (walker->getUnitType()) {
        case EntityId::kPlayer:
        case EntityId::kRobot:
            // Direction 1 without an angle becomes 180. An angle that was given is kept, and
            // monsters, mercenaries and pets keep even the marker value.
            if (angle == kAnyAngle) {
                angle = dirctionToDegree(direction);
            }
            break;
        case EntityId::kMonster:
        case EntityId::kBoss:
        case EntityId::kMercenary:
        case EntityId::kPet:
            break;
        default:
            return;  // the mini world's own player among them
    }
    walker->setMoveSpeed(speed);
    walker->getActList().push_back(
        {.kind = kind, .point = point, .direction = direction, .speed = speed, .angle = angle});
}

// Degrees run counterclockwise from the right: up is 90, left 180, down 270. Right, and any value
// outside 0 to 2, gives 0.
int32_t MiniWorld::dirctionToDegree(int direction) {
    switch (direction) {
        case 0:
            return 90;
        case 1:
            return 180;
        case 2:
            return 270;
        default:
            return 0;
    }
}

// The player's settings.

void MiniWorld::setUserPro(uint8_t profession) {
    // Stored as well as applied, so the setting works before the user exists: addUserToMap reads
    // the stored value. Nation and gender follow the same pattern.
    userPro_ = profession;
    if (user_) {
        user_->setPro(profession);
    }
}

void MiniWorld::setUserNation(uint8_t nation) {
    if (user_) {
        user_->setNation(nation);
    }
    userNation_ = nation;
}

void MiniWorld::setUserGender(uint8_t gender) {
    if (user_) {
        user_->setGender(gender);
    }
    userGender_ = gender;
}

// Any unit other than the user, or a missing user, is reported as profession 1.
int MiniWorld::getPro(uint64_t unitId) {
    return user_ && user_->getUnitId() == unitId ? user_->getPro() : 1;
}

// Making units.

void MiniWorld::createUser(Event* event) {
    // user_ may not exist until this call returns, so the script's id can only be put on it
    // afterwards. From then on script events find the user by that id.
    addUserToMap(userStartCell_);
    if (const auto* unit = dynamic_cast<const MiniLuaUnit*>(event->owner); unit && user_) {
        user_->setUId(unit->getUnitId());
    }
}

void MiniWorld::addUserToMap(Point cell) {
    if (!user_ || findSpriteByUnitId(user_->getUnitId()) == user_.get()) {
        SingleUser* user = SingleUser::initSingleUser();
        user->setAllFast(&MainController::userData->getAllFast());
        user->setGender(userGender_);
        user->setNation(userNation_);
        user->changePro(userPro_);
        // Set before addToAllSprite, which measures the distance to user_; the new user is thus
        // measured against itself and gets 0.
        user_ = user;
        if (map_) {
            map_->addSprite(user, kUnitLayer);
        }
        addToAllSprite(user);
        // With the automatic camera off, the focus stays where the script left it.
        if (autoCamera_ && cameraFocus_) {
            cameraFocus_->setFocusUnit(user);
        }
    }
    // Runs whether or not a user was just made, so the call also serves to move an existing one.
    setUserPosition(cell, autoCamera_);
    if (map_) {
        map_->setSpiritPosition(user_, user_->getPosition());
    }
}

void MiniWorld::createMonster(Event* event) {
    const auto& made = as<MiniLuaUnit::CreateMonsterEvent>(event);
    SingleMonster* monster = SingleMonster::initSingleMonster();
    monster->setSingleAttackAttribute(kMonsterAttack);
    monster->getMonsterSprite()->setShow(static_cast<uint16_t>(made.resourceId), true, false, kMonsterScale);
    if (const auto* unit = dynamic_cast<const MiniLuaUnit*>(event->owner)) {
        // The id must be in place before script events can find the monster through units_.
        monster->setUId(unit->getUnitId());
    }
    monster->setPeaceFlag(kHostile);
    // The monster is placed before it joins the map and the list, so its distance to the user is
    // taken from its real cell. The camera stays put.
    setUnitPosition(monster, {static_cast<float>(made.x), static_cast<float>(made.y)}, false);
    if (map_) {
        map_->addSprite(monster, kUnitLayer);
    }
    addToAllSprite(monster);
    monster->initData(made.x, made.y, made.direction, made.canReborn, 0, 0);
    if (user_) {
        // The user aims at the newest monster: after three creations in a row the third is the
        // aim.
        user_->setAim(monster);
    }
}

// Values and looks.

void MiniWorld::setUnitValue(Event* event) {
    UnitSprite* unit = getSpriteByEvent(event);
    if (!unit) {
        return;
    }
    // All types handled below share one event layout with a single value, and event->type decides
    // where it goes. Unknown types change nothing.
    const int value = as<MiniLuaUnit::SetVEvent>(event).value;
    switch (event->type) {
        case MiniLuaUnit::kSetHp:
            unit->setHP(value);
            break;
        case MiniLuaUnit::kSetMaxHp:
            unit->setMaxHP(value);
            break;
        case MiniLuaUnit::kSetMp:
            unit->setMP(value);
            break;
        case MiniLuaUnit::kSetMaxMp:
            unit->setMaxMP(value);
            break;
        case MiniLuaUnit::kSetDirection:
            // The direction belongs to the role show, which a unit may lack; the change is then
            // dropped.
            if (unit->getRoleShow()) {
                unit->getRoleShow()->changeDir(static_cast<int16_t>(value));
            }
            break;
        case MiniLuaUnit::kSetAICamp:
            unit->setAICamp(static_cast<uint8_t>(value));
            break;
        case MiniLuaUnit::kSetAIId:
            unit->setSpriteAIById(static_cast<uint8_t>(value));
            break;
        default:
            break;
    }
}

// Works for a Player with a sprite; a monster or an unknown unit is passed over. The handlers
// below differ only in the slot they name.
void MiniWorld::changeLook(Event* event, int slot) {
    auto* player = dynamic_cast<Player*>(getSpriteByEvent(event));
    if (player && player->getPlayerSprite()) {
        player->getPlayerSprite()->changeEquip(
            static_cast<int16_t>(slot), static_cast<uint32_t>(as<MiniLuaUnit::ChangeAttEvent>(event).value), true);
    }
}

void MiniWorld::changeWeapon(Event* event) {
    changeLook(event, PlayerSprite::kWeaponSlot);
}
void MiniWorld::changeHair(Event* event) {
    // The plain slot numbers, from 13 here to 18 in changeHead, go to changeEquip unchanged and
    // have to agree with its slots.
    changeLook(event, 13);
}
void MiniWorld::changeFace(Event* event) {
    changeLook(event, 14);
}
void MiniWorld::changeClothes(Event* event) {
    changeLook(event, 15);
}
void MiniWorld::changePants(Event* event) {
    changeLook(event, 16);
}
void MiniWorld::changeBack(Event* event) {
    changeLook(event, 17);
}
void MiniWorld::changeHead(Event* event) {
    changeLook(event, 18);
}

void MiniWorld::changeHorse(Event* event) {
    auto* player = dynamic_cast<Player*>(getSpriteByEvent(event));
    if (player && player->getPlayerSprite()) {
        const auto& horse = as<MiniLuaUnit::ChangeHorseEvent>(event);
        player->getPlayerSprite()->changeHorse(static_cast<uint16_t>(horse.value), static_cast<int16_t>(horse.second),
                                               0, false);
    }
}

// Movement.

Point MiniWorld::unitMove(const MoveData* data, Point point, float dt) {
    // Limits the jump after a long frame: at a velocity of 100, a dt of 0.5 is cut to 0.2 and
    // moves the point by 20, not 50. The result is returned, and the unit itself isn't touched.
    dt = std::min(dt, kLongestStep);
    if (!data->moving) {
        return point;
    }
    if (data->velocityX != 0) {
        point.x += data->velocityX * dt;
    }
    if (data->velocityY != 0) {
        point.y += data->velocityY * dt;
    }
    return point;
}

void MiniWorld::playerMove(float dt) {
    // Hits and projectiles add units meanwhile: the list is walked by index, and each unit kept for its step.
    for (size_t index = 0; index < units_.size(); ++index) {
        const engine::Ref<Unit> unit = units_[index];
        if (!unit) {
            continue;
        }
        const uint8_t type = unit->getUnitType();
        if (type == EntityId::kProjectile) {
            auto* projectile = dynamic_cast<FlySkill*>(unit.get());
            if (!projectile) {
                continue;
            }
            const Point next = unitMove(projectile->getMoveData(), projectile->getPosition(), dt);
            // A projectile whose check succeeds plays its effect and isn't moved to `next`;
            // otherwise it simply advances.
            if (projectile->checkMove(next)) {
                projectile->doEffect();
            } else {
                setPosition(projectile, next);
            }
            continue;
        }
        auto* walker = dynamic_cast<UnitSprite*>(unit.get());
        if (!walker) {
            continue;
        }
        // True implies that user_ is set, so the branches below may use it without a further test.
        const bool isUser = walker == user_.get();
        if (type == EntityId::kPlayer || type == EntityId::kSecondPlayer || type == EntityId::kRobot) {
            if (!walker->getMoveData()->moving) {
                if (isUser) {
                    user_->setIsOnTheMove(false);
                }
                continue;
            }
            // A user who may not move loses the moving flag, so the next pass takes the standing
            // branch above and clears the on-the-move state as well.
            if (isUser && !user_->canMove()) {
                walker->getMoveData()->moving = false;
                continue;
            }
            if (isUser) {
                user_->setIsOnTheMove(true);
            }
            // Players and robots slide around obstacles and can head for a set point; the monster
            // branch passes false and gets neither. The user's own move follows the displacement
            // and sees the new position.
            moveWalker(*walker, dt, true);
            if (isUser) {
                user_->move(dt);
            }
        } else if (type == EntityId::kMonster || type == EntityId::kBoss || type == EntityId::kMercenary) {
            if (walker->getMoveData()->moving) {
                moveWalker(*walker, dt, false);
                if (auto* mercenary = dynamic_cast<MercenaryUnit*>(walker)) {
                    mercenary->move(dt);
                }
            }
        }
    }
}

// Works in three stages: propose a point from the velocity, let the map limit it, and, if the
// walker is stuck, try a step sideways.
void MiniWorld::moveWalker(UnitSprite& walker, float dt, bool slides) {
    MoveData* data = walker.getMoveData();
    const Point position = walker.getPosition();
    const float step = data->speed * dt;
    Point proposed = unitMove(data, position, dt);
    if (slides && walker.getMoveToX() != UnitSprite::kNoMoveTo) {
        const Point target(walker.getMoveToX(), walker.getMoveToY());
        // The hero's heading follows every unit that walks to a point, not only the hero.
        if (user_) {
            user_->getMoveData()->heading = tiles::heading(position, target);
        }
        // Within one step on both axes the walker lands exactly on its target and doesn't
        // overshoot: with a step of 4, a target 3 away in x and 0 in y is reached now.
        if (std::abs(target.x - position.x) < step && std::abs(target.y - position.y) < step) {
            proposed = target;
        }
    }
    Point next = map_ ? map_->moveTo(position, proposed) : proposed;
    // An unchanged position means that the map refused the whole step. A partial move is accepted
    // without sliding.
    if (slides && map_ && data->speed != 0 && next == position) {
        const int16_t direction = walker.getDirection();
        // The direction is used as an index into kFacings, so anything outside 0 to 3 must be kept
        // out.
        if (direction >= 0 && direction < 4) {
            const Facing& facing = kFacings[direction];
            const Point cell(std::trunc(position.x / kCell), std::trunc(position.y / kCell));
            const auto blocked = [&](Point offset) {
                return map_->isBlock(static_cast<int>(cell.x + offset.x), static_cast<int>(cell.y + offset.y));
            };
            // Limited to one cell, because only the neighbouring cells are tested before the
            // sideways step.
            const float slide = std::min(step, kCell);
            if (blocked(facing.ahead)) {
                for (const Point side : {facing.side, facing.side * -1}) {
                    // The side cell and the one diagonally ahead must both be free, so that
                    // sliding leads past the obstacle. Facing up in cell (5,5) with (5,4) blocked,
                    // it tries (6,5) with (6,4), then (4,5) with (4,4).
                    if (!blocked(side) && !blocked(side + facing.ahead)) {
                        next = position + side * slide;
                        break;
                    }
                }
            }
        }
    }
    setPosition(&walker, next);
}

// Scripted moves.

std::unique_ptr<FollowTarget> MiniWorld::caculateAutoRun(Point from, Point to) const {
    // Null tells the caller that there is no user or that it can't be controlled just now.
    if (!user_ || !user_->canControl()) {
        return nullptr;
    }
    auto run = std::make_unique<FollowTarget>(nullptr, kAutoRunRange);
    FollowTarget::caculateAutoRunRoots(run->roots, from, to);
    // The first root is dropped only when others follow, so a route with a single root isn't left
    // empty.
    if (run->roots.size() > 1) {
        run->roots.pop_front();
    }
    return run;
}

void MiniWorld::doMoveTo(Event* event) {
    const auto& move = as<MiniLuaUnit::MoveToEvent>(event);
    UnitSprite* unit = getSpriteByEvent(event);
    if (!unit) {
        return;
    }
    // The script gives a cell; walking needs the world position of its middle.
    const Point target = cellCentre(move.x, move.y);
    if (unit == user_.get()) {
        user_->cancelAutoRun();
        auto run = caculateAutoRun(user_->getPosition(), target);
        if (user_->getFollow()) {
            user_->cancelFollowAndSkill(false);
        }
        // `run` is null when the user can't be controlled, and then no new run is set up. The old
        // run and follow have been cancelled either way.
        user_->setAutoRun(std::move(run));
    } else if (unit->getActList().empty()) {
        unit->doMoveTo(target);
    }
}

bool MiniWorld::isNearBy(Point a, Point b) {
    const auto dx = static_cast<int>(a.x - b.x);
    const auto dy = static_cast<int>(a.y - b.y);
    return dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2;
}

void MiniWorld::checkMoveToFinish(Event* event) {
    const auto& move = as<MiniLuaUnit::MoveToEvent>(event);
    UnitSprite* unit = getSpriteByEvent(event);
    if (!unit) {
        return;
    }
    // Kept in cells, since the comparisons below are made in cells and not in world units.
    const Point target(static_cast<float>(move.x), static_cast<float>(move.y));
    if (unit == user_.get()) {
        // While the run lasts the event stays open, even if the user is already close.
        if (user_->getAutoRun()) {
            return;
        }
        // Not cut to whole cells. With the user at 7.5 and a target of 5 the difference is 2.5,
        // which isNearBy accepts.
        const Point cell(user_->getPosition().x / kCell, user_->getPosition().y / kCell);
        if (isNearBy(cell, target)) {
            user_->removeAim();
            user_->getRoleShow()->changeDir(move.direction);
            event->finishCallBack();
        }
        return;
    }
    const Point cell(std::trunc(unit->getPosition().x / kCell), std::trunc(unit->getPosition().y / kCell));
    // Other units must stand in the very cell. Their position is truncated first, as 4.5 would
    // never equal the script's whole number 4.
    if (cell == target) {
        if (unit->getRoleShow()) {
            unit->getRoleShow()->changeDir(move.direction);
        }
        event->finishCallBack();
    }
}

// Frame waits.

void MiniWorld::doWaitFrame(Event*) {
    // Restarts the one counter that frame waits share, so a second wait begun before the first has
    // ended would restart that one too.
    waitFrame_ = 0;
}

void MiniWorld::checkWaitFrameFinish(Event* event) {
    // A wait of 0 frames ends at the first check. The event is finished before the counter is set
    // to -1.
    if (waitFrame_ >= as<MiniWorldScriptAPI::WaitFrameEvent>(event).frames) {
        event->finishCallBack();
        waitFrame_ = -1;
    }
}

// The camera.

void MiniWorld::setMapCamera(Point point) {
    // Remembered even without a map, so the last requested point isn't lost.
    mapCamera_ = point;
    if (map_) {
        map_->setCamera(point);
    }
}

void MiniWorld::doCameraFollow(float dt) {
    if (!autoCamera_ || !map_ || !cameraFocus_ || !user_) {
        return;
    }
    cameraFocus_->doCameraFollow(dt);
    // Once the camera is done with another unit, it returns to the user at a fixed speed. When the
    // user is already the focus nothing is reset.
    if (cameraFocus_->isDone(dt) && cameraFocus_->getFocusUnit() != user_.get()) {
        cameraFocus_->setFocusUnit(user_);
        cameraFocus_->setFollowSpeed(kUserFollowSpeed);
    }
}

void MiniWorld::cameraMoveToPoint(Event* event) {
    const auto& move = as<MiniLuaCamera::MoveToPointEvent>(event);
    // Switches off doCameraFollow, which would otherwise go on moving the camera. It stays off
    // until cameraFollowUnit turns it on again.
    autoCamera_ = false;
    setMapCamera({std::trunc(move.x * kCell + kCell / 2), std::trunc(move.y * kCell + kCell / 2)});
}

void MiniWorld::cameraMoveToUnit(Event* event) {
    autoCamera_ = false;
    const uint64_t id = scriptUnitId(as<MiniLuaCamera::MoveToUnitEvent>(event).unit);
    // An id of 0 stands for no script unit. The camera then keeps its place, though automatic
    // following is already off.
    if (Unit* unit = id != 0 ? findSpriteByUnitId(id) : nullptr) {
        setMapCamera(unit->getPosition());
    }
}

void MiniWorld::cameraFollowUnit(Event* event) {
    // Following resumes even if the event names no usable unit; the focus then stays as it was.
    autoCamera_ = true;
    const ScriptUnitInterface* unit = as<MiniLuaCamera::FollowUnitEvent>(event).unit;
    if (dynamic_cast<const MiniLuaUnit*>(unit) && cameraFocus_) {
        cameraFocus_->setFocusUnit(findSpriteByUnitId(scriptUnitId(unit)));
    }
}

}  // namespace velora
