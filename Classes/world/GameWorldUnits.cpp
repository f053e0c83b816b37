/*
 * Creates the hero and keeps the units in his view in one owning list, ordered roughly by their
 * distance from him. Units enter through addSp, which also puts them on the map and, when the list
 * is over its limit, sends a far one out through spRemove and removeSp. Lookups walk that list and
 * return plain pointers, null when nothing matches. The looks and kinds of units live apart from
 * it, in size-limited queues of the user record. Sprites that wait for loading are queued by unit
 * id and taken up a few steps at a time.
 */
#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/net/role/PersonalAttributeNetMsg.h"
#include "Classes/net/role/TitleMessages.h"
#include "Classes/net/world/UnitTemplates.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/kinds/Pet.h"
#include "Classes/units/kinds/Player.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/units/single/SingleUser.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldNotifications.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/CameraFocusData.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/base/Log.h"

namespace velora {
namespace {

constexpr uint8_t kHeroCamp = 1;
constexpr const char* kBattleCry = "012";

// These choose which key the player queue is searched by, so each must go with an id of its own
// sort.
constexpr size_t kByRoleId = 0;
constexpr size_t kByUnitId = 1;

/// The first of the owning pointers whose object matches.
template <class Owners, class Matches>
auto* findFirst(const Owners& owners, Matches matches) {
    // Each owner is dereferenced unchecked, so the container must hold no null. The pointer
    // returned does not keep the object alive.
    const auto found = std::ranges::find_if(owners, [&](const auto& owner) { return matches(*owner); });
    return found == owners.end() ? nullptr : found->get();
}

/// Appends the kind of an NPC or a monster to the record's queue of that kind. A unit reads its kind as it enters the
/// view, and never again: beyond the most kept the oldest go.
template <class Info>
void addKind(InfoQueue<Info>& (UserData::*queue)(), std::unique_ptr<Info> info, size_t most) {
    // The getter comes in as a member pointer, which lets NPCs and monsters share these steps. The
    // predicate below spares no entry from the limit.
    if (!info) {
        return;
    }
    InfoQueue<Info>& kinds = (MainController::userData->*queue)();
    kinds.push_back(std::move(info));
    kinds.keepAtMost(most, [](const Info&) { return false; });
}

User* createHero(UserData& record) {
    // The networked hero is used only when no story runs and synchronisation is not low. Either
    // other case gives a SingleUser, but only a story also applies the single data to it.
    if (!record.isStoryDoing() && !record.getIsLowSynchro()) {
        User* hero = User::initUser();
        record.loadUserData(hero);
        return hero;
    }
    SingleUser* hero = SingleUser::initSingleUser();
    record.loadUserData(hero);
    if (record.isStoryDoing()) {
        hero->setSingleData();
    }
    return hero;
}

// The default equipment is set first, from gender and profession, then the record's equipment is
// handed over as fashion. The copy into worn is not bounds-checked, so the record's array must not
// be longer than it.
void dressHero(User& hero, UserData& record) {
    hero.setShadowId(record.getShadowId());
    if (const auto& attributes = record.getPersonalAttribute(); attributes && attributes->getTitleListNetMsg()) {
        hero.setTitle(attributes->getTitleListNetMsg()->getCurTitle(false));
    }
    PlayerSprite* avatar = hero.getPlayerSprite();
    PlayerSprite::Equipment worn;
    std::ranges::copy(record.getEquipArray(), worn.begin());
    avatar->setDefaultEquip(hero.getGender(), hero.getPro());
    avatar->setFashion(worn);
    // The avatar's own array is copied into a temporary, so the setter never reads from the array
    // it may be writing.
    avatar->setEquipArray(PlayerSprite::Equipment(avatar->getEquipArray()));
}

}  // namespace

// The user field is set before anything else because addSp relies on it: the list recognises the
// hero by that pointer and measures distances from him. His position must also be set before
// addSp, which places the sprite by it.
void GameWorld::addUser() {
    UserData& record = *MainController::userData;
    user = createHero(record);
    dressHero(*user, record);
    changePlayerHorse(user, record.getHorseId(), record.getHorseOffset(), record.getHorseEffectId());
    PlayerSprite* avatar = user->getPlayerSprite();
    avatar->setAction(avatar->getAction());
    user->resetZorder();
    avatar->setFrame();

    // Makes the world the listener for the end of a run, handing the hero's present run data back
    // unchanged.
    user->setAutoRunTargetLiser(this, user->getAutoRunData(), 0);
    user->setRoleId(MainController::getInstance()->getAccountData()->getRoleId());
    const Point born = tiles::whole(tiles::centreOf(record.getBornPosition()));
    user->setPosition(born);
    user->changeDir(record.getBornDirection());
    user->setAddSpriteListner(this);
    user->setAICamp(kHeroCamp);
    user->setLegionName(record.getLegionName());
    user->setShowName(GameSetData::getInstance()->isPlayerInfo());

    addSp(user, true, true, kUnitContainer);
    if (record.isStoryDoing()) {
        gameMap->setCamera(user->getPosition());
    }
    gameMap->setSpiritPosition(user, born);
    if (record.getMapType() == kMapTypeArena || record.getMapType() == kMapTypeBattlefield) {
        SoundController::getInstance()->playTalkSoundEffect(kBattleCry);
    }
}

// The second argument is ignored. With inView false the unit goes on the map but not into the
// list, so neither the lookups by id nor the distance pass will find it.
void GameWorld::addSp(Unit* unit, bool, bool inView, int container) {
    if (!unit) {
        return;
    }
    if (inView) {
        addToAllSprite(unit);
    }
    gameMap->addSprite(unit, container);
    gameMap->setSpiritPosition(unit, unit->getPosition());
    // One unit at most leaves per call, and it may be the one just added, so a caller must not
    // assume its unit is still in view afterwards.
    if (allSprite_.size() > kMostUnitsInView) {
        // The list is sorted only a pass a frame, so the farthest is looked for.
        const auto farthest = std::ranges::max_element(
            allSprite_, {}, [this](const Unit* other) { return keptInFullView(other) ? -1.0f : other->getDistance(); });
        // Units to keep count as -1, below any real distance. If every unit is to be kept, the
        // maximum is itself such a unit, and this second test stops its removal.
        if (!keptInFullView(*farthest)) {
            spRemove((*farthest)->getUnitId());
        }
    }
}

bool GameWorld::keptInFullView(const Unit* unit) const {
    if (unit == user) {
        return true;
    }
    if (!user) {
        return false;
    }
    // What the hero fights, and what fights it.
    if (unit == user->getAim() || std::ranges::count(user->getAimYouList(), unit) != 0) {
        return true;
    }
    // A mercenary is settled here by its master alone: another player's is not tried as a pet or
    // team mate further down.
    if (const auto* mercenary = dynamic_cast<const MercenaryUnit*>(unit)) {
        return mercenary->getMasterId() == user->getRoleId();
    }
    if (const auto* pet = dynamic_cast<const Pet*>(unit)) {
        return pet->isMine();
    }
    const auto* player = dynamic_cast<const Player*>(unit);
    return player && player->getTeamMate();
}

// Adding a unit twice changes nothing. Equal distances keep their order of arrival: with 0, 40 and
// 90 in the list, a new unit at 40 goes in just before the 90.
void GameWorld::addToAllSprite(Unit* unit) {
    if (checkUnitExist(unit)) {
        return;
    }
    countDistance(unit);
    // The hero goes first even if another unit stands on its very spot.
    const auto place = std::ranges::find_if(
        allSprite_, [&](const Unit* other) { return unit == user || other->getDistance() > unit->getDistance(); });
    allSprite_.emplace(place, unit);
}

void GameWorld::removeSp(Unit* unit) {
    if (!unit) {
        engine::log("can't find this unit");
        return;
    }
    // The list may hold the last reference to the unit, so this one keeps it alive until the
    // camera check at the end.
    const engine::Ref<Unit> keep = unit;
    NotificationSpLeaveView::create(unit)->post();
    unit->removeAllAimYou();
    if (CCellWorld* scenery = gameMap->getMap()) {
        scenery->removeWorldChild(unit);
    }
    std::erase(allSprite_, unit);
    // Without this the camera would go on focusing on a unit that has left the world.
    if (cameraFocus_ && cameraFocus_->getFocusUnit() == unit) {
        cameraFocus_->setNoFocus();
    }
}

// Removal by id also does the bookkeeping that removeSp does not do itself: the nation counter for
// players, and the hero's battle entry for his own mercenary, which is set to 0.
void GameWorld::spRemove(uint64_t unitId) {
    Unit* unit = getSpFromId(unitId);
    // The hero is the first unit for as long as the world stands: a server that says it left the view is wrong.
    if (!unit || unit == user) {
        return;
    }
    if (const auto* player = dynamic_cast<Player*>(unit); player && EntityId::isType(unitId, EntityId::kPlayer)) {
        removeNationCounter(static_cast<int8_t>(player->getNation()));
    }
    if (const auto* mercenary = dynamic_cast<MercenaryUnit*>(unit);
        mercenary && mercenary->getMasterId() == user->getRoleId()) {
        user->setMercenaryBattle(unitId, 0);
    }
    removeSp(unit);
}

// Before there is a hero the unit keeps whatever distance it had.
void GameWorld::countDistance(Unit* unit) {
    if (user) {
        unit->setDistance(unit->getPosition().distanceTo(user->getPosition()));
    }
}

// One forward bubble pass, not a full sort: a far unit can travel to the end at once, while a near
// one moves up one place per pass. Distances 0, 50, 30, 10 become 0, 30, 10, 50, and the next pass
// gives 0, 10, 30, 50. The strict comparison keeps the hero, at distance 0, in front.
void GameWorld::sortAllsprite(float) {
    if (allSprite_.size() <= 2) {
        return;
    }
    for (size_t i = 1; i < allSprite_.size(); ++i) {
        countDistance(allSprite_[i]);
        if (allSprite_[i]->getDistance() < allSprite_[i - 1]->getDistance()) {
            allSprite_[i].swap(allSprite_[i - 1]);
        }
    }
}

bool GameWorld::checkUnitExist(const Unit* unit) const {
    // Compares the object itself, not its unit id, so two objects with the same id count as
    // different units.
    return std::ranges::find(allSprite_, unit, &engine::Ref<Unit>::get) != allSprite_.end();
}

Unit* GameWorld::getSpFromId(uint64_t unitId) const {
    return findFirst(allSprite_, [&](const Unit& unit) { return unit.getUnitId() == unitId; });
}

Player* GameWorld::getPlayerFromRoleId(uint32_t roleId) const {
    // The downcast is sound because the predicate accepts only units that passed the dynamic cast
    // to Player; a null result stays null.
    return static_cast<Player*>(findFirst(allSprite_, [&](const Unit& unit) {
        const auto* player = EntityId::isPlayer(unit.getUnitId()) ? dynamic_cast<const Player*>(&unit) : nullptr;
        return player && player->getRoleId() == roleId;
    }));
}

MercenaryUnit* GameWorld::getMercenaryUnitByMercenaryId(uint64_t mercenaryId) const {
    return static_cast<MercenaryUnit*>(findFirst(allSprite_, [&](const Unit& unit) {
        const auto* mercenary = dynamic_cast<const MercenaryUnit*>(&unit);
        return mercenary && mercenary->getMercenaryId() == mercenaryId;
    }));
}

PlayerInfo* GameWorld::getPlayerModeByRoleId(uint32_t roleId) const {
    // The record belongs to the queue, which may drop it when later looks arrive, so look it up
    // again instead of storing the pointer.
    return MainController::userData->getPlayerInfo().find(roleId, kByRoleId);
}

PlayerInfo* GameWorld::getPlayerModeByUnitId(uint64_t unitId) const {
    return MainController::userData->getPlayerInfo().find(unitId, kByUnitId);
}

NpcInfo* GameWorld::getNpcMode(uint32_t templateId) const {
    return MainController::userData->getNpcInfo().find(templateId);
}

MonsterInfo* GameWorld::getMonsterMode(uint32_t templateId) const {
    return MainController::userData->getMonsterInfo().find(templateId);
}

MercenaryShowInfo* GameWorld::getMercenaryModeByMercenaryId(uint64_t mercenaryId) const {
    return MainController::userData->getMercenaryShowInfo().find(mercenaryId);
}

void GameWorld::addPlayerInfo(std::unique_ptr<PlayerInfo> info) {
    if (!info) {
        return;
    }
    auto& looks = MainController::userData->getPlayerInfo();
    looks.push_back(std::move(info));
    // The look of a player or a robot in view stays: what changes of him later is told to his record too.
    looks.keepAtMost(kMostPlayerLooks, [&](const PlayerInfo& look) {
        // A unit id of 0 is not looked up, so such a look is kept only through its role id.
        return getPlayerFromRoleId(look.getRoleId()) || (look.getUnitId() != 0 && getSpFromId(look.getUnitId()));
    });
}

void GameWorld::addMercenaryInfo(std::unique_ptr<MercenaryShowInfo> info) {
    if (!info) {
        return;
    }
    auto& looks = MainController::userData->getMercenaryShowInfo();
    looks.push_back(std::move(info));
    // Every player's mercenary has a look of its own. That of a mercenary whose master is in view, the hero among
    // them, stays: its weapon is told to the record while it walks beside him.
    looks.keepAtMost(kMostMercenaryLooks,
                     [&](const MercenaryShowInfo& look) { return getPlayerFromRoleId(look.getMasterId()) != nullptr; });
}

void GameWorld::addNpcInfo(std::unique_ptr<NpcInfo> info) {
    addKind(&UserData::getNpcInfo, std::move(info), kMostNpcKinds);
}

void GameWorld::addMonsterInfo(std::unique_ptr<MonsterInfo> info) {
    addKind(&UserData::getMonsterInfo, std::move(info), kMostMonsterKinds);
}

void GameWorld::addToDelayLoadQueue(UnitSprite* sprite, bool hide) {
    // A sprite already queued is left entirely alone, so a second call with hide set does not hide
    // it.
    if (!sprite || !sprite->getRoleShow() ||
        std::ranges::find(delayLoadQueue_, sprite->getUnitId()) != delayLoadQueue_.end()) {
        return;
    }
    // The id is stored, not the pointer, so a sprite removed while it waits is simply not found
    // later.
    delayLoadQueue_.push_back(sprite->getUnitId());
    sprite->setDelayLoad(true);
    sprite->getRoleShow()->setDelayLoad(true);
    if (hide) {
        sprite->setVisible(false);
    }
}

// Ids whose sprite is gone are dropped until one is found, and that one gets the call's single
// loading attempt. With 7, 8 and 9 queued and 7 gone, 7 is dropped, 8 is tried and 9 waits.
void GameWorld::tryToLoadSprite() {
    while (!delayLoadQueue_.empty()) {
        auto* sprite = findUnit<UnitSprite>(delayLoadQueue_.front());
        // A sprite that answers kLoadAgain stays at the front and is tried again on the next call,
        // holding back those behind it.
        if (!sprite || sprite->loadSprite() != UnitSprite::kLoadAgain) {
            delayLoadQueue_.pop_front();
        }
        if (sprite) {
            return;
        }
    }
}

bool GameWorld::canViewOtherRoleDetail() {
    const UserData& record = *MainController::userData;
    const uint8_t type = record.getMapType();
    // A major city allows the view whatever its map type; the types are weighed only elsewhere.
    return record.getIsMajorCity() ||
           !(isDuelMap(type) || isMassBattleMap(type) || type == kMapTypeUndercity || type == kMapTypeRunbusiness);
}

}  // namespace velora
