// One step of an AI's attack: whom, with what, and from where.

#include "Classes/battle/records/Fast.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/motion/Paths.h"
#include "Classes/units/motion/Tiles.h"
#include "platform/engine/base/Random.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

using engine::Point;

constexpr float kPauseAfterCast = 1.1f;
/// A unit stands this far inside its skill's reach; in formation, this far.
constexpr int kReachMargin = 16;
constexpr int kFormationMargin = 64;
constexpr int kSmallestFormation = 96;
constexpr int kFormationTries = 10;
constexpr float kFormationStep = 5;
/// Nearer to the hero than this, a unit makes room once before it casts.
constexpr int kCrowdingDistance = 96;

// A wounded unit whose skill reaches far may step back from a near target.
constexpr int kRetreatSkillRange = 8;
constexpr int kRetreatDistance = 192;
constexpr float kRetreatHealth = 0.35f;
constexpr int kRetreatPercent = 50;

/// Unlike a heading, with y pointing down.
float bearing(Point from, Point to) {
    return -tiles::heading(from, to);
}

}  // namespace

void UnitSprite::aiAttackEnemy(int16_t camp) {
    if (!settleAim(camp) || !getAim() || !actList_.empty() || aiSkillDelay_ > 0 || skilling_) {
        return;
    }
    if (const auto* target = dynamic_cast<const UnitSprite*>(getAim());
        target && EntityId::isMonster(target->getUnitId()) && target->getDead()) {
        return;
    }
    SkillFast* skill = selectSkill(getAim());
    if (!skill) {
        return;
    }
    if (const std::optional<Point> place = chooseAttackPoint(*skill, getAim()->getPosition())) {
        if (!isFireAction() || forceWait()) {
            doMoveTo(*place);
        }
    } else if (doSkillFast(skill) == kSkillUsed) {
        aiSkillDelay_ = kPauseAfterCast;
        kiteCount_ = 0;
        standSprite();
        setDirectionToTarget();
    }
}

/// Makes the aim and the enemy target agree. False if the aim is nothing to attack.
bool UnitSprite::settleAim(int16_t camp) {
    User* hero = User::getInstance();
    const auto* aimed = dynamic_cast<const UnitSprite*>(getAim());
    const bool foeAimed = aimed && isEnemy(aimed);
    // An aim that is no foe and that the player did not pick (the unit itself after a heal that the server shows as a
    // cast on it, a townsman it was left on) gives way to the enemy the search found: kept, it would have the search
    // find that enemy and this step forget it again, for as long as the fight is on. A friend the player picked
    // stays his aim, and the fight waits.
    const bool picked = this == hero && getAimId() == hero->getSelectAim();
    const bool givesWay = getAim() && !foeAimed && !picked;
    if (aiEnemyId_ != 0 && (!getAim() || givesWay || (camp != kNoCamp && getAimId() != aiEnemyId_))) {
        Unit* enemy = findUnit(aiEnemyId_);
        if (hasFallen(enemy)) {
            // The fight looks for a living foe instead.
            aiEnemyId_ = 0;
            return false;
        }
        if (enemy) {
            setAim(enemy);
            if (this == hero) {
                hero->setIsLocked(true);
            }
        } else if (givesWay) {
            aiEnemyId_ = 0;
            return false;
        }
        return true;
    }
    if (!getAim()) {
        return true;
    }
    if (!foeAimed) {
        aiEnemyId_ = 0;
        return false;
    }

    const uint64_t chosenId = hero ? hero->getSelectAim() : 0;
    const bool playerDecides = getAimId() != aiEnemyId_ && (chosenId == getAimId() || chosenId == aiEnemyId_);
    if (Unit* chosen = playerDecides ? findUnit(chosenId) : nullptr) {
        aiEnemyId_ = chosenId;
        setAim(chosen);
        MercenaryUnit* mercenary = this == hero ? hero->getCurMercenaryUnit() : nullptr;
        if (mercenary && mercenary->isAIRunning()) {
            mercenary->setAIEnemyId(chosenId);
            mercenary->setAim(chosen);
        }
    }
    return true;
}

/// Where to go before using the skill; nothing if it can be used from here.
std::optional<Point> UnitSprite::chooseAttackPoint(const SkillFast& skill, Point target) {
    const int reach = skill.getTargetRange() * tiles::kSize;
    if (reach == 0) {
        return std::nullopt;
    }
    const User* hero = User::getInstance();
    const bool escorts = hero && this != hero;
    const int distance = tiles::wholeDistance(getPosition(), target);
    const bool crowding = escorts && isInRange(getPosition(), hero->getPosition(), kCrowdingDistance);

    if (distance > reach - kReachMargin || (crowding && kiteCount_ == 0)) {
        kiteCount_ += crowding ? 1 : 0;
        if (const std::optional<float> degree = escorts ? chooseFormationDegree(target, reach) : std::nullopt) {
            if (const std::optional<Point> place = findFormationPoint(target, reach - kFormationMargin, *degree)) {
                return place;
            }
        }
        return getVaildAtkPoint(target, reach - kReachMargin);
    }
    if (this != hero && kiteCount_ == 0 && skill.getTargetRange() >= kRetreatSkillRange &&
        distance < kRetreatDistance && static_cast<float>(hp_) <= static_cast<float>(maxHp_) * kRetreatHealth &&
        vl::getRandomI(0, 100) < kRetreatPercent) {
        ++kiteCount_;
        return getVaildAtkPoint(target, kRetreatDistance);
    }
    return std::nullopt;
}

/// The unit's place on a circle around the target, beside the hero's.
std::optional<float> UnitSprite::chooseFormationDegree(Point target, int reach) const {
    const User* hero = User::getInstance();
    const float heroDegree = bearing(target, hero->getPosition());
    const int place = hero->getMercenaryBattleIndex(getUnitId()) + 1;
    const int jitter = engine::Random::below(5);
    const auto beside = static_cast<float>(jitter + 25);

    switch (hero->getMercenaryBattle().size()) {
        case 2:
            return place % 2 == 0 ? heroDegree + beside : heroDegree - beside;
        case 3: {
            const auto turn = static_cast<float>(jitter - 5 + place * 60);
            return heroDegree < bearing(target, getPosition()) ? heroDegree + turn : heroDegree - turn;
        }
        default:
            if ((hero->getPositionX() > target.x) != (getPositionX() > target.x) &&
                tiles::wholeDistance(getPosition(), hero->getPosition()) > reach) {
                return std::nullopt;
            }
            return getMercenaryDegree(target, static_cast<float>(reach - kFormationMargin), heroDegree + beside,
                                      heroDegree - beside);
    }
}

std::optional<Point> UnitSprite::findFormationPoint(Point target, int radius, float degree) const {
    const int half = std::max(radius / 2, kSmallestFormation);
    const int quarter = std::max(half / 2, kSmallestFormation);
    for (int tries = 0; tries < kFormationTries; ++tries) {
        for (const int distance : {radius, half, quarter}) {
            if (const Point place = getMercenaryFixPosition(target, static_cast<float>(distance), degree);
                canStandAt(place)) {
                return place;
            }
        }
        degree = getMercenaryFixDegree(degree, kFormationStep);
    }
    return std::nullopt;
}

Point UnitSprite::getMercenaryFixPosition(Point centre, float radius, float degree) {
    return centre + tiles::whole(tiles::along(degree, radius));
}

/// Of two places on the circle, the one nearer to the unit.
float UnitSprite::getMercenaryDegree(Point centre, float radius, float first, float second) const {
    const auto distanceAt = [&](float degree) {
        return tiles::wholeDistance(getPosition(), getMercenaryFixPosition(centre, radius, degree));
    };
    return distanceAt(second) < distanceAt(first) ? second : first;
}

float UnitSprite::getMercenaryFixDegree(float degree, float step) const {
    return User::getInstance()->getPositionY() < getPositionY() ? degree + step : degree - step;
}

bool UnitSprite::canStandAt(Point position) const {
    const Point tile = tiles::at(position);
    return canMoveToGrid(static_cast<int>(tile.x), static_cast<int>(tile.y));
}

Point UnitSprite::getVaildAtkPoint(Point target, uint32_t reach) const {
    constexpr float kPathMargin = 20;
    constexpr int kBackSteps = 10;

    const Point here = getPosition();
    const float distance = here == target ? 1 : here.distanceTo(target);
    const auto wanted = static_cast<float>(reach);
    if (reach == 0 || distance == wanted) {
        return target;
    }
    if (distance > wanted) {
        // Where the target cannot be reached, the path's end is as near as the unit gets.
        const std::vector<Point> path = paths::find(here, target);
        for (const Point& step : path) {
            if (wanted < kPathMargin || step.distanceTo(target) < wanted - kPathMargin) {
                return step;
            }
        }
        return path.empty() ? here : path.back();
    }
    const Point back = (target - here) * ((distance - wanted) / distance);
    for (int step = kBackSteps; step > 0; --step) {
        if (const Point place = here + back * static_cast<float>(step) / kBackSteps; canStandAt(place)) {
            return place;
        }
    }
    return here;
}

}  // namespace velora
