// What a unit tells its AI, and how it finds the AI's targets.

#include "Classes/app/MainController.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/UnitListeners.h"
#include "Classes/units/ai/SpriteAI.h"
#include "Classes/units/motion/Paths.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/MapType.h"
#include "Classes/world/map/GameMap.h"

namespace velora {
namespace {

using engine::Point;

/// Only the hero sets out on a longer walk to a target, in pixels.
constexpr uint32_t kLongestChase = 640;

// A null pointer or a unit of another class fails the cast and gives false, so callers pass an aim
// or a lookup result without a check of their own.
bool isOpenToAttack(const Unit* unit) {
    const auto* sprite = dynamic_cast<const UnitSprite*>(unit);
    return sprite && sprite->isLive() && sprite->canPK();
}

}  // namespace

void UnitSprite::setSpriteAI(std::unique_ptr<SpriteAI> ai) {
    spriteAI_ = std::move(ai);
}

// The old AI and both recorded targets go first, even if nothing replaces them: id 0 or a unit
// that is not alive ends up without an AI. Unlike `setSpriteAI`, this also makes the unit the
// listener of the new AI.
void UnitSprite::setSpriteAIById(uint8_t id) {
    releaseAIData();
    if (id != 0 && isLive()) {
        spriteAI_ = std::make_unique<SpriteAI>();
        spriteAI_->initAIData(id);
        spriteAI_->setAIActionListener(this);
    }
}

void UnitSprite::releaseAIData() {
    spriteAI_.reset();
    aiEnemyId_ = aiFriendId_ = 0;
}

// The AI stops before the unit is halted. The recorded targets stay, so they are still there after
// `resumeAI`.
void UnitSprite::pauseAI() {
    if (spriteAI_) {
        spriteAI_->stopAI();
        standSprite();
    }
}

void UnitSprite::resumeAI() {
    if (spriteAI_) {
        spriteAI_->resumeAI();
    }
}

bool UnitSprite::isAIRunning() const {
    return spriteAI_ && spriteAI_->isAIRunning();
}

// `kSelf` has no recorded id and gives 0, which `findUnit` turns into null. Questions about the
// unit itself therefore get the answers for a missing target.
uint64_t UnitSprite::targetId(uint8_t kind) const {
    return kind == kEnemy ? aiEnemyId_ : kind == kFriend ? aiFriendId_ : 0;
}

// Targets are kept as ids and looked up again for each question, so no pointer to another unit is
// held between updates. The id 0 means no target and is not looked up.
Unit* UnitSprite::findUnit(uint64_t unitId) const {
    const UnitWorld* world = getWorld();
    return world && unitId != 0 ? world->getSpFromId(unitId) : nullptr;
}

Point UnitSprite::getCurrentPoint() const {
    return tiles::at(getPosition());
}

// In pixels, unlike `getCurrentPoint`, which gives a tile. The AI reads (0, 0) as having no
// target.
Point UnitSprite::getTargetPoint(uint8_t kind) const {
    const Unit* target = findUnit(targetId(kind));
    return target ? target->getPosition() : Point();
}

int32_t UnitSprite::getTargetHP(uint8_t kind) const {
    const auto* target = dynamic_cast<const UnitSprite*>(findUnit(targetId(kind)));
    return target ? target->getHP() : 0;
}

bool UnitSprite::aiTargetCanPK() const {
    return isOpenToAttack(findUnit(aiEnemyId_));
}

// A missing target counts as out of range, which is what makes `AIConditionTargetOut` hold for a
// unit without one.
bool UnitSprite::isTargetInRange(uint8_t kind, uint16_t range) const {
    const Unit* target = findUnit(targetId(kind));
    return target && isInRange(getPosition(), target->getPosition(), range);
}

// Without a world or a map every tile counts as blocked.
bool UnitSprite::canMoveToGrid(int column, int row) const {
    const UnitWorld* world = getWorld();
    const GameMap* map = world ? world->getGameMap() : nullptr;
    return map && !map->isBlock(column, row);
}

void UnitSprite::standSprite() {
    removeActList();
    stopMoving();
}

void UnitSprite::moveSprite(Point target, uint8_t direction, bool findPath) {
    // During a fire action the order is dropped, not queued, unless `forceWait()` allows it; the
    // AI has to give it again.
    if (isFireAction() && !forceWait()) {
        return;
    }
    // The path finder gets only the target; `direction` matters for the straight walk alone.
    if (findPath) {
        doMoveTo(target);
        return;
    }
    removeActList();
    if (UnitWorld* world = getWorld()) {
        world->addMove(this, ActPack::kMove, target, direction, moveData_.speed, 0);
        world->addMove(this, ActPack::kStopAtEnd, target, direction, moveData_.speed, 0);
    }
}

/// The unit's aim, as far as the player's choice of a target lets it stand.
Unit* UnitSprite::preferredTarget() const {
    const User* hero = User::getInstance();
    if (!hero) {
        return getAim();
    }
    // The hero's aim counts only while it is also the unit the player selected. The hero then
    // offers its aim or nothing, and a search falls back to the nearest unit.
    const bool confirmed = hero->getAimId() == hero->getSelectAim();
    if (this == hero) {
        return confirmed ? getAim() : nullptr;
    }
    // A mercenary takes over the hero's aim only if that aim is confirmed, alive and open to
    // attack; otherwise it keeps its own, like other units.
    const bool joinsHero = getUnitType() == EntityId::kMercenary && confirmed && isOpenToAttack(hero->getAim());
    return joinsHero ? hero->getAim() : getAim();
}

bool UnitSprite::searchTarget(uint8_t kind, uint16_t range, int16_t camp) {
    // With a camp given, the camp alone decides between friend and enemy, and `kind` is not looked
    // at.
    if (camp != kNoCamp) {
        return searchByCamp(range, static_cast<uint8_t>(camp));
    }
    // A preferred target is taken whatever its distance; `range` limits only the search for the
    // nearest unit.
    const Unit* found = kind == kEnemy ? preferredTarget() : nullptr;
    if (!found) {
        found = getNearAITargetByType(range, kind);
    }
    // The side is checked again because a preferred target is not chosen by side. On a mismatch
    // the search fails and the id recorded earlier stays.
    if (!found || kind != (campEquals(found->getAICamp()) ? kFriend : kEnemy)) {
        return false;
    }
    (kind == kEnemy ? aiEnemyId_ : aiFriendId_) = found->getUnitId();
    return true;
}

bool UnitSprite::searchByCamp(uint16_t range, uint8_t camp) {
    const bool ownSide = campEquals(camp);
    const Unit* found = nullptr;
    // A remainder means that one particular camp is wanted, and the preferred target has no say.
    // Without one, the camp stands for its whole side.
    if (camp % kCampsPerSide != 0) {
        found = getAITargetByCampId(range, camp);
    } else {
        found = ownSide ? nullptr : preferredTarget();
        found = found ? found : getNearAITargetByCamp(range, camp);
    }
    // The id goes into the friend or the enemy slot by the side of the camp asked for, and only if
    // the found unit is on that side too.
    if (found && campEquals(found->getAICamp()) == ownSide) {
        (ownSide ? aiFriendId_ : aiEnemyId_) = found->getUnitId();
    }
    return found != nullptr;
}

std::vector<UnitSprite*> UnitSprite::livingCandidates() const {
    std::vector<UnitSprite*> candidates;
    const UnitWorld* world = getWorld();
    if (!world) {
        return candidates;
    }
    // On a common map players and mercenaries are left out, so the searches for the nearest unit
    // cannot pick them there.
    const bool peaceful = MainController::userData->getMapType() == kMapTypeCommon;
    for (Unit* unit : world->getAllSprite()) {
        auto* sprite = dynamic_cast<UnitSprite*>(unit);
        if (!sprite || sprite == this || !sprite->isSprite() || !sprite->isLive()) {
            continue;
        }
        const uint8_t type = sprite->getUnitType();
        if (!peaceful || (type != EntityId::kPlayer && type != EntityId::kMercenary)) {
            candidates.push_back(sprite);
        }
    }
    return candidates;
}

// `range` shrinks to the length of the best unit so far: with 600 at the start, units at 500, 300
// and 300 leave the first of those at 300. A length equal to the range is already too far. `kSelf`
// matches no unit.
UnitSprite* UnitSprite::getNearAITargetByType(uint32_t range, uint8_t kind) const {
    UnitSprite* nearest = nullptr;
    for (UnitSprite* unit : livingCandidates()) {
        const bool friendly = campEquals(unit->getAICamp());
        if (!(kind == kFriend && friendly) && !(kind == kEnemy && !friendly && unit->canPK())) {
            continue;
        }
        // `getWorld()` needs no check here, because `livingCandidates` is empty without a world.
        // Outside a mini world the length is that of the walk, so a unit behind a wall counts as
        // farther than the straight line suggests.
        const bool byPath = !getWorld()->isMiniWorld();
        const auto length =
            static_cast<uint32_t>(byPath ? std::ssize(paths::find(getPosition(), unit->getPosition())) * tiles::kSize
                                         : tiles::wholeDistance(getPosition(), unit->getPosition()));
        if (length < range && (!byPath || length <= kLongestChase || soundOn_)) {
            range = length;
            nearest = unit;
        }
    }
    return nearest;
}

// Measures the straight distance in every world, with no limit on the walk. Units of another side
// must be open to attack; those of the unit's own side need not be.
UnitSprite* UnitSprite::getNearAITargetByCamp(uint32_t range, uint8_t camp) const {
    UnitSprite* nearest = nullptr;
    for (UnitSprite* unit : livingCandidates()) {
        const auto distance = static_cast<uint32_t>(tiles::wholeDistance(getPosition(), unit->getPosition()));
        if (unit->campEquals(camp) && (campEquals(camp) || unit->canPK()) && distance < range) {
            range = distance;
            nearest = unit;
        }
    }
    return nearest;
}

// The first unit of the camp in the world's order decides. If it is out of range the result is
// null, and later units of that camp are not tried.
UnitSprite* UnitSprite::getAITargetByCampId(uint32_t range, uint8_t camp) const {
    if (const UnitWorld* world = getWorld()) {
        for (Unit* unit : world->getAllSprite()) {
            if (auto* sprite = dynamic_cast<UnitSprite*>(unit); sprite && sprite->getAICamp() == camp) {
                return isInRange(getPosition(), sprite->getPosition(), range) ? sprite : nullptr;
            }
        }
    }
    return nullptr;
}

void UnitSprite::removeTarget(uint8_t kind) {
    if (!haveTarget(kind)) {
        return;
    }
    // The aim is dropped only if it is this very target, and the comparison has to come before the
    // id is cleared. Testing the aim first keeps two nulls from counting as a match.
    if (getAim() && findUnit(targetId(kind)) == getAim()) {
        removeAim();
    }
    (kind == kEnemy ? aiEnemyId_ : aiFriendId_) = 0;
}

bool UnitSprite::lockAttackEnemy(uint8_t kind) {
    const UnitSprite* victim = nullptr;
    if (kind == kSelf) {
        victim = this;
    } else if (kind == kFriend) {
        victim = dynamic_cast<const UnitSprite*>(findUnit(aiFriendId_));
    }
    // The victim is asked, so a friend's attacker is judged by who is an enemy of the friend.
    // Without an attacker the enemy target recorded before stays.
    const UnitSprite* attacker = victim ? victim->getAttackEnemy() : nullptr;
    if (attacker) {
        aiEnemyId_ = attacker->getUnitId();
    }
    return attacker != nullptr;
}

UnitSprite* UnitSprite::getAttackEnemy() const {
    for (Unit* aimer : getAimYouList()) {
        auto* sprite = dynamic_cast<UnitSprite*>(aimer);
        if (sprite && sprite->isSprite() && isEnemy(sprite) && sprite->isLive()) {
            return sprite;
        }
    }
    return nullptr;
}

}  // namespace velora
