/*
 * Moves the world's units frame by frame and queues the orders that they walk by. `playerMove`
 * passes each unit to `stepUnit`, which picks the step for the hero, another player, a creature or
 * a projectile; the new position then goes through the map, which may hold a walker back. The
 * `add...Move` methods and `spActAddMove` end in `addMove`, which appends to a unit's action list
 * and leaves its position alone.
 */
#include <algorithm>
#include <array>

#include "Classes/battle/effects/FlySkill.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"

namespace velora {
namespace {

using engine::Point;

/// A longer frame moves a unit no further than this many seconds' worth.
constexpr float kLongestStep = 0.2f;

// What one of the four directions means. Tile rows grow downward, so up is {0, -1}, while headings
// are degrees that run counter-clockwise from the right.
struct Facing {
    int16_t heading;
    Point ahead;  ///< the next tile
    Point side;   ///< the side that is tried first for sliding past it
};
/// Up, left, down, right.
constexpr std::array<Facing, 4> kFacings{{
    {90, {0, -1}, {1, 0}},
    {180, {-1, 0}, {0, 1}},
    {270, {0, 1}, {1, 0}},
    {0, {1, 0}, {0, 1}},
}};

// Null for any direction but 0 to 3, so both callers test the result.
const Facing* facingOf(int16_t direction) {
    return direction >= 0 && direction < std::ssize(kFacings) ? &kFacings[direction] : nullptr;
}

/// Where a player who walks straight into a wall goes instead, to get round its corner.
Point slide(const GameMap& map, const UnitSprite& walker, float seconds) {
    const Point position = walker.getPosition();
    const auto isBlocked = [&, here = tiles::at(position)](Point offset) {
        return map.isBlock(static_cast<int>(here.x + offset.x), static_cast<int>(here.y + offset.y));
    };
    const Facing* facing = facingOf(walker.getDirection());
    // With the tile ahead open, something other than a wall in front stopped the walker, and a
    // sidestep would not help.
    if (!facing || !isBlocked(facing->ahead)) {
        return position;
    }
    // No more than one tile, since only the tile directly beside the walker is checked below.
    const float step = std::min<float>(walker.getMoveData()->speed * seconds, tiles::kSize);
    for (const Point side : {facing->side, facing->side * -1}) {
        // The tile beside and the one diagonally ahead must both be open, or the sidestep would
        // just lead along the wall. Facing up at (5, 5) with (5, 4) blocked, it tries (6, 5) with
        // (6, 4), then (4, 5) with (4, 4).
        if (!isBlocked(side) && !isBlocked(side + facing->ahead)) {
            return position + side * step;
        }
    }
    return position;
}

/// The next step, which ends on the unit's move-to point when that is within it.
Point nextPoint(UnitSprite& walker, float seconds) {
    MoveData* data = walker.getMoveData();
    const Point position = walker.getPosition();
    if (walker.getMoveToX() != UnitSprite::kNoMoveTo) {
        const Point goal(walker.getMoveToX(), walker.getMoveToY());
        const float step = data->speed * seconds;
        data->heading = tiles::heading(position, goal);
        // Ends exactly on the goal, or the walker would overshoot and turn back again and again.
        // At speed 200 a frame of 0.05 s covers 10, so a goal 6 across and 8 down is reached at
        // once.
        if (std::abs(goal.x - position.x) < step && std::abs(goal.y - position.y) < step) {
            return goal;
        }
    }
    return GameWorld::unitMove(data, position, seconds);
}

void stepPlayer(GameMap& map, UnitSprite& walker, float seconds) {
    const Point position = walker.getPosition();
    Point next = map.moveTo(position, nextPoint(walker, seconds));
    // The map returned the starting point although the walker has speed, so it is blocked and
    // tries to slide round.
    if (walker.getMoveData()->speed != 0 && next == position) {
        next = slide(map, walker, seconds);
    }
    map.setSpiritPosition(&walker, next);
}

void stepHero(GameWorld& world, User& hero, float seconds) {
    if (!hero.getMoveData()->moving) {
        // `autoSelectTarget` is set while the hero walks by hand and cleared here, so the target
        // is chosen once more on the first frame at rest and not on each one after it.
        if (!hero.isAIRunning() && hero.autoSelectTarget) {
            world.changeMoveTarget();
            hero.autoSelectTarget = false;
        }
        return;
    }
    if (!hero.canMove()) {
        hero.getMoveData()->moving = false;
        return;
    }
    if (!hero.isAIRunning()) {
        hero.autoSelectTarget = true;
        world.changeMoveTarget();
    }
    stepPlayer(*world.gameMap, hero, seconds);
    hero.move(seconds);
}

// Unlike players, creatures neither slide round corners nor head for a move-to point; they follow
// their velocity as far as the map lets them.
void stepCreature(GameMap& map, UnitSprite& walker, float seconds) {
    const Point position = walker.getPosition();
    map.setSpiritPosition(&walker, map.moveTo(position, GameWorld::unitMove(walker.getMoveData(), position, seconds)));
    if (auto* mercenary = dynamic_cast<MercenaryUnit*>(&walker)) {
        mercenary->move(seconds);
    }
}

void stepProjectile(GameMap& map, FlySkill& projectile, float seconds) {
    const Point next = GameWorld::unitMove(projectile.getMoveData(), projectile.getPosition(), seconds);
    // When `checkMove` reports true the effect takes the place of the step, and the projectile is
    // not moved to `next`.
    if (projectile.checkMove(next)) {
        projectile.doEffect();
    } else {
        map.setSpiritPosition(&projectile, next);
    }
}

void stepUnit(GameWorld& world, Unit& unit, float seconds) {
    const uint64_t id = unit.getUnitId();
    const uint8_t type = unit.getUnitType();
    if (type == EntityId::kProjectile) {
        if (auto* projectile = dynamic_cast<FlySkill*>(&unit)) {
            stepProjectile(*world.gameMap, *projectile, seconds);
        }
        return;
    }
    const bool walksLikePlayer = EntityId::isPlayer(id) || type == EntityId::kRobot;
    // Comes before the test for movement below, because `stepHero` also has work to do while the
    // hero stands still.
    if (walksLikePlayer && &unit == world.user) {
        stepHero(world, *world.user, seconds);
        return;
    }
    auto* walker = unit.isSprite() || type == EntityId::kPet ? dynamic_cast<UnitSprite*>(&unit) : nullptr;
    if (walker && walker->getMoveData()->moving) {
        (walksLikePlayer ? stepPlayer : stepCreature)(*world.gameMap, *walker, seconds);
    }
}

void setServerTile(UnitSprite& sprite, Point point) {
    const Point tile = tiles::at(point);
    sprite.setSeverPos(static_cast<int>(tile.x), static_cast<int>(tile.y));
}

}  // namespace

Point GameWorld::unitMove(const MoveData* data, Point position, float seconds) {
    if (!data->moving) {
        return position;
    }
    // With a velocity of 100, a frame of 0.5 s moves the unit by 20 rather than 50, so a stall
    // does not fling it across the map.
    return position + Point(data->velocityX, data->velocityY) * std::min(seconds, kLongestStep);
}

int16_t GameWorld::dirctionToDegree(int16_t direction) {
    const Facing* facing = facingOf(direction);
    // An unknown direction gives 0, the same as right.
    return facing ? facing->heading : int16_t{0};
}

void GameWorld::playerMove(float seconds) {
    // Downward, so that a projectile may remove itself and the hero moves last.
    for (size_t i = allSprite_.size(); i-- > 0;) {
        // Tested again because one step may remove several units and leave `i` past the end. The
        // reference taken below keeps the unit alive if its own step removes it from the list.
        if (i < allSprite_.size()) {
            const engine::Ref<Unit> unit = allSprite_[i];
            stepUnit(*this, *unit, seconds);
        }
    }
}

void GameWorld::addMove(Unit* unit, int8_t action, Point target, int16_t direction, int16_t speed, int32_t heading) {
    auto* sprite = dynamic_cast<UnitSprite*>(unit);
    if (!sprite) {
        return;
    }
    switch (sprite->getUnitType()) {
        case EntityId::kPlayer:
        case EntityId::kRobot:
            // Direction 1 without a heading becomes 180; a heading that was given is kept.
            heading = heading == kNoHeading ? dirctionToDegree(direction) : heading;
            break;
        case EntityId::kMonster:
        case EntityId::kBoss:
            // For these two the centre of the first tile is taken off the target before its tile
            // is found. `addPlayerMove` sets a player's tile from the target as it is.
            setServerTile(*sprite, target - tiles::centreOf({}));
            break;
        case EntityId::kMercenary:
        case EntityId::kPet:
            break;
        default:
            return;
    }
    // The speed takes effect at once, even while earlier orders are still waiting in the list.
    sprite->getMoveData()->setSpeed(speed);
    sprite->getActList().push_back(
        {.kind = action, .point = target, .direction = direction, .speed = speed, .angle = heading});
}

void GameWorld::addPlayerMove(uint8_t action, Point target, int16_t direction, uint32_t roleId, int16_t speed,
                              int16_t heading) {
    if (Player* player = getPlayerFromRoleId(roleId)) {
        setServerTile(*player, target);
        addMove(player, static_cast<int8_t>(action), target, direction, speed, heading);
    }
}

void GameWorld::addRobotMove(uint8_t action, Point target, int16_t direction, uint64_t unitId, int16_t speed) {
    // If no unit is found and the pointer is null, the cast in `addMove` yields null too and the
    // order is dropped.
    addMove(getSpFromId(unitId), static_cast<int8_t>(action), target, direction, speed, dirctionToDegree(direction));
}

void GameWorld::spActAddMove(uint8_t action, Point target, int16_t direction, uint64_t unitId, int16_t speed,
                             int16_t heading) {
    auto* sprite = findUnit<UnitSprite>(unitId);
    if (!sprite) {
        return;
    }
    if (EntityId::isType(unitId, EntityId::kRobot)) {
        const Point tile = sprite->getCurrentPoint();
        // A robot on a tile where it may not stand could not walk off it, so its waiting orders
        // are dropped and it is put straight on the target.
        if (!sprite->canMoveToGrid(static_cast<int>(tile.x), static_cast<int>(tile.y))) {
            sprite->removeActList();
            sprite->setPosition(target);
            return;
        }
    } else if (!EntityId::isType(unitId, EntityId::kMercenary)) {
        // A mercenary keeps the heading passed in, as does a robot on an open tile; for all others
        // the direction decides.
        heading = dirctionToDegree(direction);
    }
    addMove(sprite, static_cast<int8_t>(action), target, direction, speed, heading);
}

}  // namespace velora
