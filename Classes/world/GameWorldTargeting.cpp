/*
 * Picks units out of the world's list for touches, lookups by template and the hero's aim. The
 * searches walk `allSprite_` past its first entry, the hero, and filter with the small predicates
 * at the top; `nearest` does the comparing for most that rank by distance. The getters return a
 * unit or null and leave the aim alone, while the `changeTarget` methods pass their find to the
 * hero's `setAim`. `changeMoveTarget` sits on top: it keeps or drops the present aim by distance
 * and lock, then tries enemies before NPCs and materials.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "Classes/app/MainController.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/kinds/InteractMetiral.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/GameWorld.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

using engine::Point;
using Units = std::span<const engine::Ref<Unit>>;

/// Places in the order of picking, by touch priority: hostile players, monsters, materials, NPCs, other players,
/// mercenaries and two spare classes.
using PickOrder = std::array<uint8_t, 8>;
// The index is the unit's class and the value its place, the lowest being picked first: here
// materials (0), NPCs (1), monsters (2), then hostile players (3).
constexpr PickOrder kPeacefulTap{3, 2, 0, 1, 4, 5, 0, 0};
constexpr PickOrder kPeacefulAutomatic{3, 1, 0, 2, 4, 5, 0, 0};
constexpr PickOrder kFightingTap{2, 3, 0, 1, 4, 5, 0, 0};
constexpr PickOrder kFightingAutomatic{1, 2, 0, 3, 4, 5, 0, 0};

/// How far a target may be left behind, and how near a new one must be, in pixels.
constexpr uint32_t kLockedEnemyRange = 30 * tiles::kSize;
constexpr uint32_t kLockedFriendRange = 12 * tiles::kSize;
constexpr uint32_t kPassingRange = 3 * tiles::kSize;

/// All but the hero.
Units others(Units units) {
    // The hero must stay first in the list. An empty list is returned as it is, since `subspan(1)`
    // on it would be undefined.
    return units.empty() ? units : units.subspan(1);
}

/// The unit for which `measure` gives the least; it gives nothing for those that do not count. Ties go to the first.
template <class Measure>
Unit* nearest(Units units, Measure measure) {
    Unit* best = nullptr;
    std::optional<double> least;
    for (Unit* unit : others(units)) {
        const std::optional<double> distance = measure(*unit);
        if (distance && (!least || *distance < *least)) {
            best = unit;
            least = distance;
        }
    }
    return best;
}

// A null `from` makes no unit count, so the result is null. A unit exactly at `range` still
// counts.
template <class Matches>
Unit* nearestWithin(Units units, const Unit* from, uint32_t range, Matches matches) {
    return nearest(units, [&](const Unit& unit) -> std::optional<double> {
        if (!from || !matches(unit)) {
            return std::nullopt;
        }
        const uint32_t distance = GameWorld::getDistance(from, &unit);
        return distance <= range ? std::optional<double>(distance) : std::nullopt;
    });
}

// Squared distances sort as the distances do: offsets (3, 4) and (6, 0) give 25 and 36. No range
// limits the search.
template <class Matches>
Unit* nearestToHero(Units units, Matches matches) {
    return nearest(units, [&](const Unit& unit) -> std::optional<double> {
        const Point offset = tiles::whole(units.front()->getPosition() - unit.getPosition());
        return matches(unit) ? std::optional<double>(offset.x * offset.x + offset.y * offset.y) : std::nullopt;
    });
}

template <class Kind>
bool hasTemplate(const Unit& unit, uint32_t templateId) {
    const auto* kind = dynamic_cast<const Kind*>(&unit);
    return kind && kind->getModeId() == templateId;
}

// `withRobots` matters for `kFighters` alone, and a kind outside the three cases lets every unit
// through.
bool isOfKind(const Unit& unit, int8_t kind, bool withRobots) {
    const bool monster = EntityId::isMonster(unit.getUnitId());
    const bool player = unit.getUnitType() == EntityId::kPlayer;
    switch (kind) {
        case GameWorld::kMonsters:
            return monster;
        case GameWorld::kPlayers:
            return player;
        case GameWorld::kFighters:
            return monster || player || (withRobots && unit.getUnitType() == EntityId::kRobot);
        default:
            return true;
    }
}

// Null both for the dead and for what is no `UnitSprite`, so `isCorpse` is not its opposite: a
// unit of another class is neither.
const UnitSprite* asLiving(const Unit& unit) {
    const auto* sprite = dynamic_cast<const UnitSprite*>(&unit);
    return sprite && !sprite->getDead() ? sprite : nullptr;
}

bool isAttackable(const Unit& unit) {
    const UnitSprite* sprite = asLiving(unit);
    return sprite && sprite->isEnemy() && sprite->canPK();
}

bool isCorpse(const Unit& unit) {
    const auto* sprite = dynamic_cast<const UnitSprite*>(&unit);
    return sprite && sprite->getDead();
}

// The box's origin is relative to the unit and lies one height above that of the result. A unit at
// (100, 200) with origin (-20, 60) and size 40 by 60 gives a rectangle from (80, 200).
engine::Rect touchArea(const Unit& unit) {
    const engine::Rect box = unit.getUnitTouch();
    return {unit.getPosition() + box.origin - Point(0, box.size.height), box.size};
}

// Without a target the present aim stays, and the false result lets a caller try another search.
bool aimAt(User* hero, Unit* target) {
    if (target) {
        hero->setAim(target);
    }
    return target != nullptr;
}

}  // namespace

// An empty `area` tests the exact point; otherwise a box centred on `center` is tested against
// each touch area. Automatic picks pass over the hero's side, which a tap can still reach.
Unit* GameWorld::checkTouchUnit(int8_t pickMode, const Point& center, const engine::Size& area) const {
    const auto isOnHerosSide = [this](const Unit& unit) {
        return unit.getUnitTouchPriority() == kFriendlyPlayerTouch || unit.getUnitId() == user->getUnitId() ||
               (userMercenaryId_ != 0 && unit.getUnitId() == userMercenaryId_) ||
               (unit.getUnitType() == EntityId::kRobot && !unit.isEnemy());
    };
    const bool atPoint = area == engine::Size();
    const engine::Rect box(center - Point(area.width, area.height) / 2, area);

    Unit* best = nullptr;
    std::pair<int, float> bestRank;
    for (Unit* unit : others(allSprite_)) {
        if (!unit->getCanTouch() || (pickMode == kPickAutomatically && isOnHerosSide(*unit)) || isCorpse(*unit) ||
            !(atPoint ? unit->inRect(center) : box.intersectsRect(touchArea(*unit)))) {
            continue;
        }
        // A boss that passed the filters ends the search at once, whatever was best so far.
        if (const auto* monster = dynamic_cast<Monster*>(unit); monster && monster->checkIsBoss()) {
            return unit;
        }
        // The place decides first and the second number only breaks ties, lower being better.
        // Hence the negated z-order: 7 and 4 become -7 and -4, and 7 wins.
        const std::pair rank(
            getSelectOrderPriority(pickMode, MainController::userData->getCanPK(), user->canPK(), unit),
            atPoint ? -static_cast<float>(unit->getZOrder()) : getDistance(center, unit));
        // On a full tie the later unit replaces the earlier, unlike in `nearest`.
        if (!best || rank <= bestRank) {
            best = unit;
            bestRank = rank;
        }
    }
    return best;
}

// Goes by the raw touch priority, lowest first, then by the higher z-order. Unlike
// `checkTouchUnit` it uses no pick order, keeps corpses and does not favour bosses.
Unit* GameWorld::checkTouchUnitByPoint(const Point& point) const {
    const auto rank = [](const Unit* unit) { return std::pair(unit->getUnitTouchPriority(), -unit->getZOrder()); };
    Unit* best = nullptr;
    for (Unit* unit : others(allSprite_)) {
        if (unit->getCanTouch() && unit->inRect(point) && (!best || rank(unit) <= rank(best))) {
            best = unit;
        }
    }
    return best;
}

// Fighting needs both flags; only then is a hostile player who cannot be fought ranked as a
// friendly one. One who can be has index 0, so an automatic pick gives him place 1.
int GameWorld::getSelectOrderPriority(int8_t pickMode, bool mapCanPK, bool playerCanPK, Unit* unit) {
    const bool fighting = mapCanPK && playerCanPK;
    int priority = unit->getUnitTouchPriority();
    if (const auto* sprite = dynamic_cast<UnitSprite*>(unit);
        fighting && priority == kHostilePlayerTouch && sprite && !sprite->canPK()) {
        priority = kFriendlyPlayerTouch;
    }
    const PickOrder& order = pickMode == kPickAutomatically ? (fighting ? kFightingAutomatic : kPeacefulAutomatic)
                                                            : (fighting ? kFightingTap : kPeacefulTap);
    const int index = priority - kHostilePlayerTouch;
    // A priority outside the table gets 8, behind every place in it, as those reach only 5.
    return index >= 0 && index < std::ssize(order) ? order[index] : static_cast<int>(order.size());
}

uint32_t GameWorld::getDistance(const Unit* a, const Unit* b) {
    return static_cast<uint32_t>(tiles::wholeDistance(a->getPosition(), b->getPosition()));
}

float GameWorld::getDistance(Point point, const Unit* unit) {
    return static_cast<float>(tiles::wholeDistance(point, unit->getPosition()));
}

// The longer axis decides: a way of (-5, 3) gives `kLeft`. Equal lengths fall to the vertical
// axis, and equal points give `kDown`.
int16_t GameWorld::getDirToAim(const Point& from, const Point& to) {
    enum : int16_t { kUp, kLeft, kDown, kRight };
    const Point way = tiles::whole(to) - tiles::whole(from);
    if (std::abs(way.x) > std::abs(way.y)) {
        return way.x < 0 ? kLeft : kRight;
    }
    return way.y < 0 ? kUp : kDown;
}

// Of several units with the template, the nearest to the hero is returned. Only materials have to
// be visible, and dead monsters count too.
Unit* GameWorld::getSpFromTemId(uint32_t templateId) const {
    return nearestToHero(allSprite_, [=](const Unit& unit) {
        return hasTemplate<Npc>(unit, templateId) || hasTemplate<Monster>(unit, templateId) ||
               (hasTemplate<InteractMetiral>(unit, templateId) && unit.isVisible());
    });
}

Unit* GameWorld::getSpNearNpc() const {
    return nearestToHero(allSprite_, [](const Unit& unit) { return dynamic_cast<const Npc*>(&unit) != nullptr; });
}

Unit* GameWorld::getTargetToNearEnemy(Unit* from, uint32_t range, int8_t kind) const {
    return nearestWithin(allSprite_, from, range,
                         [=](const Unit& unit) { return isOfKind(unit, kind, true) && isAttackable(unit); });
}

// Unlike `getTargetToNearEnemy`, this does not count robots among `kFighters`. A null `from`
// leaves the list empty and gives null.
Unit* GameWorld::getRandomTargetToNearEnemy(Unit* from, uint32_t range, int8_t kind) const {
    std::vector<Unit*> enemies;
    for (Unit* unit : others(allSprite_)) {
        if (from && isOfKind(*unit, kind, false) && isAttackable(*unit) && getDistance(from, unit) <= range) {
            enemies.push_back(unit);
        }
    }
    return enemies.empty() ? nullptr : enemies[vl::getRandomI(0, static_cast<int>(enemies.size()))];
}

// Returns the first match in the list's order, which need not be the nearest. Units of class
// `Player` are left out whatever `kind` asks.
Unit* GameWorld::getTargetToNearFriend(Unit* from, uint32_t range, int8_t kind) const {
    for (Unit* unit : others(allSprite_)) {
        if (from && asLiving(*unit) && !unit->isEnemy() && isOfKind(*unit, kind, true) &&
            !dynamic_cast<Player*>(unit) && getDistance(from, unit) <= range) {
            return unit;
        }
    }
    return nullptr;
}

Unit* GameWorld::getTargetToNearMaterial(uint32_t range) const {
    return nearestWithin(allSprite_, user, range, [](const Unit& unit) {
        return unit.getUnitType() == EntityId::kMaterial && unit.isVisible();
    });
}

// Materials count here as well as NPCs, so `changeTargetToNearNpc` can aim at either.
Unit* GameWorld::getTargetToNearNPC(uint32_t range) const {
    return nearestWithin(allSprite_, user, range, [](const Unit& unit) {
        return (unit.getUnitType() == EntityId::kNpc || unit.getUnitType() == EntityId::kMaterial) && unit.isVisible();
    });
}

// `from` only steers the search; the aim that changes is the hero's, whoever `from` is.
bool GameWorld::changeTargetToNearEnemy(Unit* from, uint32_t range, int8_t kind) {
    return aimAt(user, getTargetToNearEnemy(from, range, kind));
}

bool GameWorld::changeTargetToNearFriend(Unit* from, uint32_t range, int8_t kind) {
    return aimAt(user, getTargetToNearFriend(from, range, kind));
}

// Only the nearest find is considered: if it has the chatter template, the aim stays and the
// result is false, even with another NPC in range.
bool GameWorld::changeTargetToNearNpc(uint32_t range) {
    Unit* found = getTargetToNearNPC(range);
    return found && !hasTemplate<Npc>(*found, Npc::kChatterTemplate) && aimAt(user, found);
}

bool GameWorld::changeTargetToNearMaterial(uint32_t range) {
    return aimAt(user, getTargetToNearMaterial(range));
}

void GameWorld::changeMoveTarget() {
    if (user->isFollowTarget()) {
        return;
    }
    if (const Unit* aim = user->getAim()) {
        const uint32_t lockedRange = aim->isEnemy() ? kLockedEnemyRange : kLockedFriendRange;
        // At 20 tiles a locked enemy is kept (limit 30), while a locked friend (12) or an unlocked
        // aim (3) is dropped. After a drop the search below still runs.
        if (getDistance(user, aim) > (user->getIsLocked() ? lockedRange : kPassingRange)) {
            user->removeAim();
        } else if (user->getIsLocked() || (aim->isEnemy() && asLiving(*aim))) {
            // An unlocked friend or corpse in range does not return here: it may be replaced, but
            // stays the aim if nothing is found.
            return;
        }
    }
    // Once an enemy is aimed at, `||` skips the NPC search. The new aim is left unlocked, so the
    // short range applies to it next time.
    if (changeTargetToNearEnemy(user, kPassingRange, kFighters) || changeTargetToNearNpc(kPassingRange)) {
        user->setIsLocked(false);
    }
}

}  // namespace velora
