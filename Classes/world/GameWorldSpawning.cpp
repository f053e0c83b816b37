/*
 * Turns enter-view messages, and the message that creates the hero's own mercenary, into units
 * standing in the world. Where a kind of unit has a template or record, that is looked up first
 * and the message is dropped before a new unit is made if it is missing; traps and materials are
 * built from the message alone. The shared templates then copy message and template onto the unit,
 * and addSp puts it into the unit container. A unit gets its id before it is queued for delayed
 * loading. The world and the hero also remember which mercenary and pet are the hero's own.
 */
#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/battle/effects/SpecialSkillEffects.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/records/MercenaryUnitMessages.h"
#include "Classes/net/world/UnitTemplates.h"
#include "Classes/net/world/ViewMessages.h"
#include "Classes/pets/PetSprite.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "Classes/units/avatars/MonsterSprite.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/kinds/InteractMetiral.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/kinds/Pet.h"
#include "Classes/units/kinds/Robot.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/units/single/SinglePlayer.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldNotifications.h"
#include "ui/controls/SimpleAnimat.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

/// How dear a model is to the resource cache.
constexpr float kMonsterMemoryLevel = 80;
constexpr float kCompanionMemoryLevel = 100;

constexpr const char* kBirthEffect = "uieffect/effect_monsterbirth/output/effect.xml";
constexpr const char* kBirthSprite = "monsterbirth";
constexpr int kBirthZOrder = 11111;

// Value for the peace flag, given to units that are friendly whatever the message says: gathering
// materials and the hero's own mercenary.
constexpr uint8_t kFriendly = 1;
constexpr uint8_t kMercenaryFighting = 1;
/// The AI of a mercenary that only keeps up with its master.
constexpr uint8_t kFollowingAI = 4;

// The message gives its position as a tile, and the unit is put at the centre of that tile. The
// explicit casts are there because brace initialisation refuses an implicit narrowing conversion.
template <class Message>
engine::Point entryPoint(const Message& message) {
    return tiles::centreOf({static_cast<int16_t>(message.getX()), static_cast<int16_t>(message.getY())});
}

/// Takes over what the message says of any unit that fights, and ties the unit to the world.
template <class Message>
void describeFighter(UnitSprite& unit, const Message& message, GameWorld& world) {
    unit.setUId(message.getUnitId());
    unit.setPosition(entryPoint(message));
    unit.getRoleShow()->changeDir(message.getDirection());
    // Message fields may be wider than the unit's, so they are clamped rather than cut: a speed of
    // 40000 becomes 32767 instead of wrapping to a negative number.
    unit.setMoveSpeed(vl::clampTo<int16_t>(message.getSpeed()));
    unit.setLevel(message.getLv());
    unit.setHP(vl::clampTo<int32_t>(message.getHp()));
    unit.setMaxHP(vl::clampTo<int32_t>(message.getMaxHp()));
    unit.setMP(vl::clampTo<int32_t>(message.getMp()));
    unit.setMaxMP(vl::clampTo<int32_t>(message.getMaxMp()));
    unit.setTouchListner(&world);
    unit.setAddSpriteListner(&world);
    // In spite of its name, getIsEnemy is passed on unchanged as the peace flag, the same field
    // that takes kFriendly.
    GameWorld::setSide(unit, message.getIsEnemy());
}

// Works for players and robots alike, as long as the message has getModeId and getFlag besides
// what describeFighter reads. The touch kind is chosen last because isEnemy is to be asked only
// after describeFighter has set the side.
template <class Message>
void describePlayer(Player& player, const Message& message, GameWorld& world) {
    player.setRoleId(message.getModeId());
    player.setPVPFlag(message.getFlag());
    describeFighter(player, message, world);
    player.setUnitTouch(true, player.isEnemy() ? GameWorld::kHostilePlayerTouch : GameWorld::kFriendlyPlayerTouch);
}

/// The unit must have its id, under which it is queued for loading.
void dressPlayer(Player& player, const PlayerInfo& info, GameWorld& world) {
    world.addToDelayLoadQueue(&player, true);
    player.setUnitName(info.getName());
    player.setNation(info.getNation());
    player.setTitle(info.getFirstTitle());
    player.setLegionName(info.getLegionName());
    player.setGender(info.getSex());
    player.setPro(info.getPro());
    PlayerSprite* avatar = player.getPlayerSprite();
    // The default outfit is picked by gender and profession, so both must be set on the player
    // before this. It also has to precede the loop below, whose equipment is laid over it slot by
    // slot.
    avatar->setDefaultEquip(player.getGender(), player.getPro());
    player.setShowName(GameSetData::getInstance()->isPlayerInfo());
    // The position in the list is the equipment slot, so the third entry goes to slot 2. An empty
    // list leaves the default outfit.
    for (int16_t slot = 0; slot < std::ssize(info.getDis()); ++slot) {
        avatar->changeEquip(slot, static_cast<uint32_t>(info.getDis()[slot]), true);
    }
    world.changePlayerHorse(&player, info.getHorse(), info.getHorseOffset(), info.getHorseEffectId());
}

/// Sets off a unit that entered the view on the move.
template <class Message>
void resumeWalk(UnitSprite& unit, const Message& message, int16_t heading, GameWorld& world) {
    // Speed 0 means the unit is standing, and no move is queued. Otherwise the move is given the
    // entry tile, where the unit already stands, plus direction, speed and heading.
    if (message.getSpeed() != 0) {
        world.addMove(&unit, ActPack::kMove, entryPoint(message), message.getDirection(),
                      vl::clampTo<int16_t>(message.getSpeed()), heading);
    }
}

// Last step for players and robots, after describing and dressing. The player joins the world
// first, then walks on, and dies last, so a player who enters dead is already in the container
// when toDeath runs. Under low synchronisation the walk is left out.
template <class Message>
void admitPlayer(Player& player, const Message& message, int16_t heading, GameWorld& world) {
    world.addSp(&player, true, true, GameWorld::kUnitContainer);
    if (!MainController::userData->getIsLowSynchro()) {
        resumeWalk(player, message, heading, world);
    }
    if (message.getDeath()) {
        player.toDeath();
    }
}

void showBirth(Monster& monster) {
    // When the effect can't be created the monster simply appears without it. Otherwise the effect
    // is attached as a child of the monster, with a high z-order to draw over its other children.
    if (auto* effect = ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(true), kBirthEffect,
                                                                kBirthSprite)) {
        effect->setAnimateWithIndex(0);
        effect->play(false);
        monster.addChild(effect, kBirthZOrder);
    }
}

// The model index must fit in 16 bits, since the cast keeps no more than that.
void showMercenary(MercenaryUnit& unit, uint32_t model) {
    unit.getMercenaryrSprite()->setShow(0, static_cast<uint16_t>(model), false, true, kCompanionMemoryLevel);
}

/// `Look` is the template of anybody's mercenary, or the base record of the hero's own.
template <class Look>
void dressMercenary(MercenaryUnit& unit, const Look& look) {
    // Sex and profession are put on the avatar before the model is shown. The weapon itself is not
    // set here: callers add it afterwards, from the template or from the base record.
    MercenarySprite* avatar = unit.getMercenaryrSprite();
    avatar->setGen(look.getSex());
    avatar->setPro(look.getPro());
    showMercenary(unit, look.getShowIndex());
    avatar->addWeaponEffect();
    unit.setHeadId(look.getHeadId());
    unit.setUnitName(look.getName());
}

// Copies the roster record onto a unit, new or already in the world. Both the base and the
// attribute part must exist, as they are dereferenced unchecked, and the unit must already carry
// its mercenary id, by which teachRosterSkills finds the record.
void refreshMercenary(MercenaryUnit& unit, MercenaryInfo& info) {
    const auto& base = *info.getMercenaryBaseInfo();
    const auto& attributes = *info.getMercenaryAttribute();
    unit.setUnitName(base.getName());
    unit.setLevel(base.getLevel());
    unit.setExp(attributes.getExp());
    unit.setExpMax(attributes.getMaxExp());
    unit.setHP(vl::clampTo<int32_t>(attributes.getHP()));
    unit.setMaxHP(vl::clampTo<int32_t>(attributes.getMaxHP()));
    unit.setMP(vl::clampTo<int32_t>(attributes.getMP()));
    unit.setMaxMP(vl::clampTo<int32_t>(attributes.getMaxMP()));
    unit.setMoveSpeed(vl::clampTo<int16_t>(attributes.getMoveSpeed()));
    showMercenary(unit, base.getShowIndex());
    unit.getMercenaryrSprite()->addWeapon(base.getWeaponRes());
    GameWorld::teachRosterSkills(unit);
}

}  // namespace

// Sets the flag before asking isEnemy, so the camp follows the new side: 100 for an enemy, 0 for
// anyone else. Units that are not a UnitSprite get the flag but no AI camp.
void GameWorld::setSide(Unit& unit, uint8_t peaceFlag) {
    constexpr uint8_t kHostileCamp = 100;
    unit.setPeaceFlag(peaceFlag);
    if (dynamic_cast<UnitSprite*>(&unit)) {
        unit.setAICamp(unit.isEnemy() ? kHostileCamp : 0);
    }
}

// Finds the roster record by the unit's own mercenary id; a mercenary outside the roster is left
// without these skills.
void GameWorld::teachRosterSkills(MercenaryUnit& unit) {
    MercenaryData* data = MercenaryList::getInstance()->getMercenaryDataByID(unit.getMercenaryId());
    if (!data) {
        return;
    }
    for (const auto& [slot, fast] : data->getMercenaryInfo()->getMercenarySkill()->getAllSkillFast()) {
        // Quick slots can hold things other than skills, and the cast skips those. The unit gets a
        // bare pointer, while the slot in the record goes on owning the skill.
        if (auto* skill = dynamic_cast<SkillFast*>(fast.get())) {
            unit.addAISkill(skill);
        }
    }
}

void GameWorld::addNPC(UnitEnterViewNetMsg* message) {
    const NpcInfo* info = getNpcMode(message->getModeId());
    // An id already present in the world is ignored too, so a repeated message doesn't produce a
    // second NPC.
    if (!info || getSpFromId(message->getUnitId())) {
        return;
    }
    Npc* npc = Npc::initNpc();
    npc->setShadowId(info->getShadowId());
    npc->setPosition(entryPoint(*message));
    npc->setModeId(message->getModeId());
    npc->setNpcName(info->getName());
    npc->setUId(message->getUnitId());
    // The flag is set directly instead of through setSide, so no AI camp is assigned here.
    npc->setPeaceFlag(message->getIsEnemy());
    npc->setShow(info->getAnim(), true);
    npc->setTitle(info->getTitle());
    npc->setShowName(true);
    npc->setLevel(message->getLv());
    npc->setHP(vl::clampTo<int32_t>(message->getHp()));
    npc->setMaxHP(vl::clampTo<int32_t>(message->getMaxHp()));
    npc->setSpriteScale(info->getScaleValue());
    npc->setTouchListner(this);
    addSp(npc, true, true, kUnitContainer);
}

void GameWorld::addMonster(UnitEnterViewNetMsg* message) {
    const MonsterInfo* info = getMonsterMode(message->getModeId());
    if (!info) {
        return;
    }
    Monster* monster = Monster::initMonster();
    monster->setShadowId(info->getShadowId());
    monster->setEleType(static_cast<uint8_t>(info->getElement()));
    describeFighter(*monster, *message, *this);
    monster->setModeId(message->getModeId());
    monster->setTemplateType(info->getTemplateType());
    monster->setUnitName(info->getName());
    monster->getMonsterSprite()->setDeadEffect(info->getDeadEffect());
    addToDelayLoadQueue(monster, true);
    monster->getMonsterSprite()->setShow(info->getAnim(), true, false, kMonsterMemoryLevel);
    // Monsters start walking before they join the container, the reverse of admitPlayer. The
    // heading is passed as 0.
    resumeWalk(*monster, *message, 0, *this);
    monster->setSpriteScale(info->getScaleValue());
    addSp(monster, true, true, kUnitContainer);
    monster->showHP();
    if (message->getDeath()) {
        monster->toDeath();
    }
    if (message->getfristShow() != 0) {
        showBirth(*monster);
    }
}

void GameWorld::addRobot(UnitEnterViewNetMsg* message) {
    // A robot can look like a player or a monster. The player record, found by unit id, wins over
    // the monster template, found by mode id; with neither, nothing is created.
    const PlayerInfo* asPlayer = getPlayerModeByUnitId(message->getUnitId());
    const MonsterInfo* asMonster = getMonsterMode(message->getModeId());
    if (!asPlayer && !asMonster) {
        return;
    }
    Robot* robot = Robot::initRobot();
    describePlayer(*robot, *message, *this);
    if (asPlayer) {
        MainController::userData->setRobotId(message->getUnitId());
        robot->setEleType(static_cast<uint8_t>(asPlayer->getElement()));
        dressPlayer(*robot, *asPlayer, *this);
    } else {
        robot->setUnitName(asMonster->getName());
        // The monster look bypasses dressPlayer, so this robot gets no equipment or mount and is
        // not put in the delayed loading queue here.
        robot->reset();
        robot->setShowName(GameSetData::getInstance()->isPlayerInfo());
        robot->changeToMonsterAvatar(asMonster->getAnim());
    }
    // The heading in degrees is worked out from the direction, whereas addPlayer takes it from the
    // message.
    admitPlayer(*robot, *message, dirctionToDegree(message->getDirection()), *this);
}

void GameWorld::addPlayer(PlayerEnterViewNetMsg* message) {
    const PlayerInfo* info = getPlayerModeByRoleId(message->getModeId());
    // The nation check comes second because it reads the record; a refusal drops the player before
    // anything is created.
    if (!info || !checkNationCounter(static_cast<int8_t>(info->getNation()), true)) {
        return;
    }
    // The same low synchronisation setting that selects SinglePlayer here also keeps admitPlayer
    // from starting the walk.
    Player* player =
        MainController::userData->getIsLowSynchro() ? SinglePlayer::initSinglePlayer() : Player::initPlayer();
    describePlayer(*player, *message, *this);
    player->setShowKillingCount(info->getShowKillingCount());
    player->setIsScaleKillingCount(info->getIsScaleKillingCount());
    player->setEleType(info->getEleType());
    player->setIsFriendEmemy(message->getIsFriendEmeny());
    dressPlayer(*player, *info, *this);
    admitPlayer(*player, *message, static_cast<int16_t>(message->getDegree()), *this);
}

void GameWorld::addTrip(UnitEnterViewNetMsg* message) {
    // A trap with owner id 0 may be hidden altogether. If it is shown, its sound is cleared in the
    // message itself, and setShow below then reads that 0.
    if (message->getOwnerUnitId() == 0) {
        if (isCanHideSkillUnit(0)) {
            return;
        }
        message->setSound(0);
    }
    TripSkillEffect* trap = TripSkillEffect::initSkillElement(0, nullptr, this, false);
    // The trap type is written into a local copy of the id. The trap is therefore registered under
    // the altered id, while the message keeps the one it arrived with.
    uint64_t id = message->getUnitId();
    EntityId::setType(id, EntityId::kTrap);
    trap->setUId(id);
    trap->setIsBuff(true);
    trap->setShow(message->getSound(), message->getAnimi());
    trap->setPosition(entryPoint(*message));
    addSp(trap, true, true, kUnitContainer);
}

void GameWorld::addMaterial(UnitEnterViewNetMsg* message) {
    InteractMetiral* material = InteractMetiral::initInteractMetiral();
    material->setPosition(entryPoint(*message));
    material->setUId(message->getUnitId());
    material->setInteractName(message->getName());
    material->setShow(message->getAnimi());
    material->setInteractDis(message->getDis());
    material->setModeId(message->getModeId());
    material->setInteractTime(message->getTime());
    material->setTouchListner(this);
    material->setAddSpriteListner(this);
    material->setPeaceFlag(kFriendly);
    addSp(material, true, true, kUnitContainer);
}

void GameWorld::addMercenary(UnitEnterViewNetMsg* message) {
    const MercenaryShowInfo* info = getMercenaryModeByMercenaryId(message->getMercenaryId());
    // With mercenaries switched off, one still gets through: that whose master's role id equals
    // the hero's.
    if (!info || (!isShowMercenary() && info->getMasterId() != user->getRoleId())) {
        return;
    }
    auto* unit = findUnit<MercenaryUnit>(message->getMercenaryId());
    if (!unit) {
        unit = MercenaryUnit::initMercenary();
    }
    unit->setMasterId(info->getMasterId());
    unit->setModeId(message->getModeId());
    unit->setPVPFlag(message->getPvpFlag());
    describeFighter(*unit, *message, *this);
    addToDelayLoadQueue(unit, true);
    dressMercenary(*unit, *info);
    unit->getMercenaryrSprite()->addWeapon(info->getWeaponIndex());
    resumeWalk(*unit, *message, 0, *this);
    addSp(unit, true, true, kUnitContainer);
    unit->setShowName(GameSetData::getInstance()->isShowRoleMercenaryName());
    if (message->getDeath()) {
        unit->toDeath();
    }
}

// Creates the hero's mercenary or brings an existing one up to date. A new unit needs a roster
// record; an existing one without a record keeps its values and is only marked in the last line.
void GameWorld::createMercenary(MercenaryCreateNetMsg* message) {
    const uint64_t unitId = message->getUnitId();
    MercenaryData* data = MercenaryList::getInstance()->getMercenaryDataByID(message->getMercenaryId());
    auto* unit = findUnit<MercenaryUnit>(unitId);
    if (!unit) {
        if (!data) {
            return;
        }
        const auto& base = *data->getMercenaryInfo()->getMercenaryBaseInfo();
        unit = MercenaryUnit::initMercenary();
        unit->setUId(unitId);
        unit->setMasterId(user->getRoleId());
        unit->setTouchListner(this);
        dressMercenary(*unit, base);
        // A dead mercenary is still created, but hidden, laid down and given no AI. A living one
        // in the fighting state acts by its own action mode and becomes userMercenaryId_; in any
        // other state it just follows its master.
        const bool dead = base.getDeathState() != 0;
        unit->setDead(dead);
        unit->setVisible(!dead);
        if (dead) {
            unit->getMercenaryrSprite()->toDead();
        } else if (base.getMercenaryState() == kMercenaryFighting) {
            unit->setSpriteAIById(base.getActionMode());
            userMercenaryId_ = unitId;
        } else {
            unit->setSpriteAIById(kFollowingAI);
        }
        setSide(*unit, kFriendly);
        unit->setPosition(tiles::centreOf({message->getPosX(), message->getPosY()}));
        unit->setMercenaryId(message->getMercenaryId());
        unit->setLevel(base.getLevel());
        unit->setAddSpriteListner(this);
        user->setMercenaryUnitId(unitId);
        addSp(unit, true, true, kUnitContainer);
        unit->setShowName(GameSetData::getInstance()->isShowRoleMercenaryName());
        // Posted once the unit is in the world, but before the refresh below, so health, mana,
        // speed and skills are not yet filled in at this point.
        NotificationCreateMercenary::create(unit)->post();
    }
    if (data) {
        // The id has to be set before the refresh, which uses it to look up the skills.
        unit->setMercenaryId(message->getMercenaryId());
        refreshMercenary(*unit, *data->getMercenaryInfo());
    }
    user->setMercenaryBattle(unitId, 1);
}

void GameWorld::addPet(UnitEnterViewNetMsg* message) {
    const MonsterInfo* info = getMonsterMode(message->getModeId());
    // Pets are not created on mass battle maps or in the arena, not even the hero's own.
    if (!info || isMassBattleMap(MainController::userData->getMapType()) ||
        MainController::userData->getMapType() == kMapTypeArena) {
        return;
    }
    // A positive display limit overrides the player's setting and counts as showing only the
    // hero's own pet.
    const int shown = displayLimit() > 0 ? GameSetData::kShowOwn : GameSetData::getInstance()->getPetShowLevel();
    if (!message->isMine && (shown == GameSetData::kShowNobody || shown == GameSetData::kShowOwn)) {
        return;
    }
    Pet* pet = Pet::initPet();
    pet->setUId(message->getUnitId());
    addToDelayLoadQueue(pet, true);
    pet->getPetSprite()->setShow(info->getAnim(), false, true, kCompanionMemoryLevel);
    pet->setPosition(entryPoint(*message));
    pet->setOffPosionY(-message->getZ());
    pet->setMine(message->isMine);
    // The hero's pet is created even when no pets are to be shown, and is merely flagged for
    // hiding. With limit 0 and kShowNobody, another player's pet has already returned above, while
    // the hero's reaches this line and gets true.
    pet->setNeedHidePet(shown == GameSetData::kShowNobody || MainController::userData->isStoryMode());
    addSp(pet, true, true, kUnitContainer);
    if (message->isMine) {
        userPetId_ = pet->getUnitId();
    }
}

}  // namespace velora
