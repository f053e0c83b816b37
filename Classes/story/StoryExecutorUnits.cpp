// The handlers of the events that make units and act on them. Every unit that a story makes is simulated here.

#include "Classes/battle/effects/SkillElement.h"
#include "Classes/battle/local/SingleAPCPlayer.h"
#include "Classes/mercenaries/SingleMercenary.h"
#include "Classes/net/standalone/SingleAttribute.h"
#include "Classes/pets/PetSprite.h"
#include "Classes/player/EntityId.h"
#include "Classes/player/hero/User.h"
#include "Classes/story/StoryExecutor.h"
#include "Classes/story/nodes/SFWait.h"
#include "Classes/story/records/StoryUnitEvents.h"
#include "Classes/story/script/SSkill.h"
#include "Classes/story/script/ScriptObjects.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "Classes/units/avatars/MonsterSprite.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "Classes/units/kinds/Pet.h"
#include "Classes/units/kinds/Player.h"
#include "Classes/units/single/SingleMonster.h"
#include "Classes/units/single/SingleUser.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/base/Log.h"
#include "ui/controls/SimpleAnimat.h"

namespace velora {
namespace {

// An int here, so tile sums are done in whole numbers and cast to float at the end, both in
// tileCentre and in doPlayRepelEffect.
constexpr int kTile = 32;
// Each kind of story unit has its own band of temporary ids, so a monster and a pet may both have
// the number 5 in a story: they become 1005 and 7005. Bosses share the band of the monsters and
// differ by type alone. The narrowest gap is 1000, between pets and players, so pet numbers up to
// 999 stay inside their band.
constexpr uint32_t kMonsterIdOffset = 1000;
constexpr uint32_t kMercenaryIdOffset = 5000;
constexpr uint32_t kPetIdOffset = 7000;
constexpr uint32_t kApcPlayerIdOffset = 8000;
constexpr int kUnitContainer = 3;
constexpr int kEffectLayer = 4;
// Given to bosses alone, in doMonsterBorn; other monsters keep the limit they were made with.
constexpr int kBossDeathSeconds = 9999;
constexpr int kPetSpeed = 300;
constexpr float kLookMemory = 100;
/// A direction above this keeps the unit's facing.
constexpr int kLastDirection = 3;
// Despite the name, the effect belongs to doUnitChangeAvatar, which plays it when the horse's
// resource id is 0; doMonsterBorn does not use it.
constexpr const char* kBirthEffect = "uieffect/effect_monsterbirth/output/effect.xml";
constexpr const char* kBirthAnimation = "monsterbirth";

// Whole-number arithmetic first, then the cast: tile (3, 2) gives 3 * 32 + 16 = 112 and 2 * 32 +
// 16 = 80.
engine::Point tileCentre(int x, int y) {
    return {static_cast<float>(x * kTile + kTile / 2), static_cast<float>(y * kTile + kTile / 2)};
}

// Moves the story's number into the band of its kind, builds an id from it and then stamps the
// type into that id. A monster numbered 7 goes in as 1007. The callers store the result both in
// the story's record and in the unit, and the two must stay equal for later events to reach the
// unit.
uint64_t storyUnitId(int tempId, uint32_t offset, uint8_t type) {
    uint64_t id = EntityId::createFromTempId(static_cast<uint32_t>(tempId) + offset);
    EntityId::setType(id, type);
    return id;
}

// The place in the list is what gives a number its meaning, so the order must be kept. The factor
// fills two places, the fifth and the sixth; the monsters pass 1000 and the pets 200.
SingleAttackAttribute attackOf(int minimum, int maximum, int hpFactor) {
    SingleAttackAttribute attribute;
    attribute.values = {minimum, maximum, 0, 0, hpFactor, hpFactor, 0, 0, 0, 0};
    return attribute;
}

// Directions 0 to 3 turn the unit; others, such as -1 or 4, leave it as it stands, which lets a
// story give an action without a turn. The unit itself must not be null, and one without a role
// show is left alone.
void turn(UnitSprite* unit, int direction) {
    if (direction >= 0 && direction <= kLastDirection && unit->getRoleShow()) {
        unit->getRoleShow()->changeDir(static_cast<int16_t>(direction));
    }
}

}  // namespace

// Copies the story's record into a new monster, enters it in the world and then places it. Without
// a record or a world the event is finished at once, so the story is not held up.
void StoryExecutor::doMonsterBorn(StoryEvent* event) {
    auto* born = dynamic_cast<SEMonsterBorn*>(event);
    GameWorld* world = getGameWorld();
    SUnitMonster* data = born ? born->getMonsterData() : nullptr;
    if (!data || !world) {
        event->setEventFinish(true);
        return;
    }
    // The dragon has a class of its own, and its resource id is the only thing that selects it.
    SingleMonster* monster = data->getResourceId() == SingleMonsterDragon::kShowId
                                 ? SingleMonsterDragon::initSingleMonsterDragon()
                                 : SingleMonster::initSingleMonster();
    const uint64_t id =
        storyUnitId(data->getTempId(), kMonsterIdOffset, data->getBoss() ? EntityId::kBoss : EntityId::kMonster);
    // Written back to the record so that later events can name this monster; doTeachAttack, for
    // one, reads a unit's id from its record.
    data->setUnitId(id);
    monster->setUId(id);
    monster->setUnitName(data->getName());
    if (MonsterSprite* sprite = monster->getMonsterSprite()) {
        sprite->setShow(data->getResourceId(), true, false, kLookMemory);
    }
    monster->getMoveData()->setSpeed(data->getSpeed());
    monster->setLevel(static_cast<uint16_t>(data->getLv()));
    // Current and greatest values come from the same field, so the monster starts with full HP and
    // MP.
    monster->setHP(data->getHpValue());
    monster->setMaxHP(data->getHpValue());
    monster->setMP(data->getMpValue());
    monster->setMaxMP(data->getMpValue());
    monster->setMonsterH(data->getMonsterH());
    // An enemy goes to side 0, any other monster to side 1.
    GameWorld::setSide(*monster, data->getEnemyFlag() ? 0 : 1);
    monster->setAttackRange(data->getAttackRange());
    monster->setSingleAttackAttribute(attackOf(data->getAttactMin(), data->getAttactMax(), 1000));
    if (data->getBoss()) {
        monster->setDeathTimeMax(kBossDeathSeconds);
    }
    // Both listeners are in place before the monster enters the world and is given its data.
    monster->setTouchListner(world);
    monster->setAddSpriteListner(world);
    world->addSp(monster, true, true, kUnitContainer);
    // Comes after addSp here, whereas doPlayerCreate and doMercenaryCreate call initData before
    // it.
    monster->initData(born->getBornX(), born->getBornY(), born->getDirection(), data->getCanReborn(), 0, 0);
    // A monster born hidden is already in the world with all its values and merely has alpha 0; a
    // later kShow action in doUnitActoin can bring it into view.
    if (!born->getShow()) {
        monster->setAlpha(0);
    }
    event->setEventFinish(true);
}

// Makes a computer-run player. Profession, sex, place and direction come from the event, while the
// name and number come from the unit's record, which gets the new id back.
void StoryExecutor::doPlayerCreate(StoryEvent* event) {
    auto* create = dynamic_cast<SEPlayerCreate*>(event);
    GameWorld* world = getGameWorld();
    SUnitPlayer* data = create ? create->getPlayerData() : nullptr;
    if (data && world) {
        SingleAPCPlayer* player = SingleAPCPlayer::initSingleAPCPlayer();
        // The id carries the robot type, which sets this unit apart from a real player although it
        // is built as one.
        const uint64_t id = storyUnitId(data->getTempId(), kApcPlayerIdOffset, EntityId::kRobot);
        data->setUnitId(id);
        player->setUId(id);
        player->setUnitName(data->getName());
        player->initData(create->getPro(), create->getSex(), create->getBornX(), create->getBornY(),
                         static_cast<char>(create->getDirection()));
        world->addSp(player, true, true, kUnitContainer);
    }
    event->setEventFinish(true);
}

// Works in both directions: the record supplies the resource id, and the finished mercenary
// supplies the id, profession and profession name that are written back into the record.
void StoryExecutor::doMercenaryCreate(StoryEvent* event) {
    auto* get = dynamic_cast<SEMercenaryGet*>(event);
    GameWorld* world = getGameWorld();
    SUnitMercenary* data = get ? get->getMercenaryData() : nullptr;
    if (data && world) {
        SingleMercenary* mercenary = SingleMercenary::initSingleMercenary();
        const uint64_t id = storyUnitId(data->getTempId(), kMercenaryIdOffset, EntityId::kMercenary);
        data->setUnitId(id);
        mercenary->setUId(id);
        mercenary->initData(data->getResourceId(), get->getBornX(), get->getBornY(), get->getDirection());
        if (MercenarySprite* sprite = mercenary->getMercenaryrSprite()) {
            // Read only after initData, which is where the resource id reaches the mercenary;
            // earlier there would be nothing of this mercenary to read.
            data->setPro(static_cast<int>(sprite->getPro()));
        }
        data->setMerProName(mercenary->getDataProName());
        world->addSp(mercenary, true, true, kUnitContainer);
        // Set after addSp, so the flag is 0 whatever entering the world did to it.
        mercenary->setPVPFlag(0);
    }
    event->setEventFinish(true);
}

void StoryExecutor::doPetCreate(StoryEvent* event) {
    auto* create = dynamic_cast<SEPetCreate*>(event);
    GameWorld* world = getGameWorld();
    SUnitPet* data = create ? create->getPetData() : nullptr;
    if (data && world) {
        Pet* pet = Pet::initPet();
        const uint64_t id = storyUnitId(data->getTempId(), kPetIdOffset, EntityId::kPet);
        data->setUnitId(id);
        pet->setUId(id);
        if (PetSprite* sprite = pet->getPetSprite()) {
            sprite->setShow(static_cast<uint16_t>(data->getResourceId()), false, true, kLookMemory);
        }
        pet->setPosition(tileCentre(create->getBornX(), create->getBornY()));
        // The sign is turned round: an offset of 20 in the story is stored as -20.
        pet->setOffPosionY(-create->getOffsetY());
        pet->setMoveSpeed(kPetSpeed);
        pet->setMine(false);
        // A pet that already has attack values keeps them. Otherwise it gets an attack of 10 to
        // 100 with a factor of 200, so that it enters the world with some.
        if (!pet->getSingleAttackAttribute()) {
            pet->setSingleAttackAttribute(attackOf(10, 100, 200));
        }
        world->addSp(pet, true, true, kUnitContainer);
    }
    event->setEventFinish(true);
}

// The two axes are set separately, so a story that wants to keep the proportions has to give the
// same number twice. A unit that is not found is passed over.
void StoryExecutor::doMonsterScale(StoryEvent* event) {
    auto* scale = dynamic_cast<SEMonsterScale*>(event);
    if (UnitSprite* unit = scale ? findUnit(scale->getMonsterData()) : nullptr) {
        unit->setScaleX(scale->getScaleX());
        unit->setScaleY(scale->getScaleY());
    }
    event->setEventFinish(true);
}

// Puts the unit on the target tile in one step and finishes the event at once, where doMoveTo
// leaves the event to a node.
void StoryExecutor::doJumpTo(StoryEvent* event) {
    auto* jump = dynamic_cast<SEMoveTo*>(event);
    GameWorld* world = getGameWorld();
    Unit* unit = jump && world ? world->getSpFromId(jump->getTargetUnitId()) : nullptr;
    if (unit) {
        const engine::Point target = tileCentre(jump->getTargetX(), jump->getTargetY());
        if (auto* player = dynamic_cast<Player*>(unit)) {
            // Players go through the world's own move call, which also takes the direction; other
            // units are set down directly and so have to be turned separately below.
            world->addPlayerMove(3, target, jump->getDirection(), player->getRoleId(), player->getMoveSpeed(), 1000);
        } else {
            world->setPosition(unit, target);
            // The world finds units as Unit, but only a UnitSprite has a role show to turn, hence
            // the second cast.
            if (auto* sprite = dynamic_cast<UnitSprite*>(unit); sprite && sprite->getRoleShow()) {
                sprite->getRoleShow()->changeDir(jump->getDirection());
            }
        }
    }
    event->setEventFinish(true);
}

void StoryExecutor::doUnitActoin(StoryEvent* event) {
    auto* action = dynamic_cast<SEUnitAction*>(event);
    UnitSprite* unit = action ? findUnit(action->getUnit()) : nullptr;
    if (!unit) {
        event->setEventFinish(true);
        return;
    }
    // Turned before the action starts, so an attack or a death is played in the new direction. An
    // action that the switch does not know still turns the unit and finishes.
    turn(unit, action->getDirection());
    switch (action->getAction()) {
        case SEUnitAction::kAttack:
            unit->toAttack();
            break;
        case SEUnitAction::kDeath:
            unit->toDeath();
            break;
        case SEUnitAction::kShow:
        case SEUnitAction::kHide:
            // With a time above 0 the event is handed to a fade node, and the early return keeps
            // it from being finished twice over. With 0 or less the alpha is set at once, to 1 for
            // kShow and 0 for kHide.
            if (action->getTime() > 0) {
                doFactoryAction(SFUnitAlpha::createSFUnitAlpha(getGameWorld(), event), event, 0);
                return;  // the fade finishes the event
            }
            unit->setAlpha(action->getAction() == SEUnitAction::kShow ? 1 : 0);
            break;
        case SEUnitAction::kRemove:
            // The unit pointer is not used after this call, and must not be, since the world may
            // have held the last reference.
            getGameWorld()->removeSp(unit);
            break;
        case SEUnitAction::kBorn:
            unit->toBorn();
            break;
        default:
            break;
    }
    event->setEventFinish(true);
}

// One event changes one value: the type chooses the setter and the same number serves them all,
// except the name, which is text. Raising both HP and its maximum therefore takes two events.
// Unknown types and missing units change nothing, and the event still finishes.
void StoryExecutor::doUnitSetValue(StoryEvent* event) {
    auto* value = dynamic_cast<SESetValue*>(event);
    UnitSprite* unit = value ? findUnit(value->getSUnit()) : nullptr;
    if (unit) {
        const int number = value->getNValue();
        switch (value->getType()) {
            case SUnit::kHp:
                unit->setHP(number);
                break;
            case SUnit::kMaxHp:
                unit->setMaxHP(number);
                break;
            case SUnit::kMp:
                unit->setMP(number);
                break;
            case SUnit::kMaxMp:
                unit->setMaxMP(number);
                break;
            case SUnit::kDirection:
                if (unit->getRoleShow()) {
                    unit->getRoleShow()->changeDir(static_cast<int16_t>(number));
                }
                break;
            case SUnit::kFacePicture:
                unit->addFacePic(number);
                break;
            case SUnit::kAICamp:
                // Only the low eight bits are kept, so the story should stay within 0 to 255; 300
                // would arrive as 44.
                unit->setAICamp(static_cast<uint8_t>(number));
                break;
            case SUnit::kAIId:
                unit->setSpriteAIById(static_cast<uint8_t>(number));
                break;
            case SUnit::kName:
                unit->setUnitName(value->getCValue());
                // The new name is stored first, then the child under tag 19 is dropped, and only
                // then is the name shown, so what appears is made from the new text.
                unit->removeChildByTag(19, true);
                unit->setShowName(true);
                break;
            case SUnit::kMoveSpeed:
                unit->setMoveSpeed(number);
                break;
            case SUnit::kLockedDirection:
                // Every number but 0 locks the direction, so 2 locks it too; kKeepLoaded below is
                // stricter and takes only 1 as yes.
                unit->setLockedDir(number != 0);
                break;
            case SUnit::kAttackRange:
                unit->setAttackRange(static_cast<int16_t>(number));
                break;
            case SUnit::kKeepLoaded:
                // Monsters alone have this setting; for other units the event passes without
                // effect.
                if (auto* monster = dynamic_cast<SingleMonster*>(unit)) {
                    monster->setLoadNeedKeep(number == 1);
                }
                break;
            default:
                break;
        }
    }
    event->setEventFinish(true);
}

// Works on units that are players and have a player sprite. The avatar type either names the
// horse, which has a call of its own with three values, or is passed to changeEquip as the place
// of the equipment.
void StoryExecutor::doUnitChangeAvatar(StoryEvent* event) {
    auto* change = dynamic_cast<SEUnitChangeAvatar*>(event);
    auto* player = change ? dynamic_cast<Player*>(findUnit(change->getSUnit())) : nullptr;
    PlayerSprite* sprite = player ? player->getPlayerSprite() : nullptr;
    if (sprite) {
        if (change->getAvatarType() == SEUnitChangeAvatar::kHorse) {
            sprite->changeHorse(static_cast<uint16_t>(change->getResId()), static_cast<int16_t>(change->getParam()),
                                static_cast<uint32_t>(change->getHorseEffectId()), false);
            // Resource id 0 puts the player on no horse, and the change is covered by a short
            // animation.
            if (change->getResId() == 0) {
                ui::SimpleAnimat* birth = ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(true),
                                                                                   kBirthEffect, kBirthAnimation);
                if (birth) {
                    birth->setAnimateWithIndex(0);
                    // The animation becomes a child of the sprite, so this is the sprite's own
                    // origin and the effect moves along with the player.
                    birth->setPosition({0, 0});
                    birth->play(true);
                    sprite->addChild(birth);
                }
            }
        } else {
            sprite->changeEquip(static_cast<int16_t>(change->getAvatarType()),
                                static_cast<uint32_t>(change->getResId()), true);
        }
    }
    event->setEventFinish(true);
}

// The world's own hero learns a skill through addSkill, which also takes the skill type. Both
// tests are needed: the class provides the call, and the comparison makes sure that this is the
// hero and not another SingleUser. Everyone else gets the bare skill data, and the type is
// dropped.
void StoryExecutor::doUnitAddSkill(StoryEvent* event) {
    auto* add = dynamic_cast<SEAddSkill*>(event);
    GameWorld* world = getGameWorld();
    UnitSprite* unit = add ? findUnit(add->getSUnit()) : nullptr;
    if (unit && add->getSSkill() && world) {
        if (auto* hero = dynamic_cast<SingleUser*>(unit); hero && unit == world->user.get()) {
            hero->addSkill(add->getSSkill(), static_cast<uint8_t>(add->getSkillType()));
        } else {
            unit->addSkillData(add->getSSkill());
        }
    }
    event->setEventFinish(true);
}

// Needs a caster, a target and a skill; if one of them is missing, nothing is cast and the story
// goes on.
void StoryExecutor::doUnitPlaySkill(StoryEvent* event) {
    auto* play = dynamic_cast<SEPlaySkill*>(event);
    UnitSprite* caster = play && play->getSPlayer() ? findUnit(play->getSPlayer()) : nullptr;
    UnitSprite* target = caster ? findUnit(play->getSTarget()) : nullptr;
    if (caster && target && play->getPlaySkill()) {
        // The aim is set before the skill starts, so the skill finds its target.
        caster->setAim(target);
        // The caster must already hold the skill, for instance through an earlier doUnitAddSkill
        // event; without a shortcut for its id there is nothing to play.
        if (SkillFast* shortcut = caster->getSkillFast(static_cast<int>(play->getPlaySkill()->getId()))) {
            auto* monster = dynamic_cast<SingleMonster*>(caster);
            // An action id of 0 means that the skill names no action. A monster with another id
            // starts that action first, and the skill itself follows in either case.
            if (play->getPlaySkill()->getSkillByActionId() != 0 && monster) {
                monster->toAttackByAction(play->getPlaySkill()->getSkillByActionId());
            }
            caster->doSkillFast(shortcut);
        }
    }
    event->setEventFinish(true);
}

// Despite its name, this teaches no skill: it reads an SEUnitAddEffect and puts a SkillElement on
// the map. The unit is optional and lends the element its place and direction; without one, the
// default point and direction 0 are used.
void StoryExecutor::doAddSkill(StoryEvent* event) {
    engine::log("StoryExecutor::doAddSkill-------111-");
    auto* effect = dynamic_cast<SEUnitAddEffect*>(event);
    engine::Point position;
    int16_t direction = 0;
    UnitSprite* unit = effect ? findUnit(effect->getSUnit()) : nullptr;
    engine::log("StoryExecutor::doAddSkill-------2222-");
    if (unit) {
        // Copied once, because the element is added to the map and not to the unit; it stays where
        // the unit stood even if the unit moves on.
        position = unit->getPosition();
        direction = unit->getDirection();
        engine::log("StoryExecutor::doAddSkill-------3333-");
        if (effect->getAction()) {
            unit->toAttack();
        }
    }
    GameWorld* world = getGameWorld();
    if (effect && world && world->getGameMap()) {
        SkillElement* element = SkillElement::initSkillElement(static_cast<unsigned>(direction), nullptr, nullptr);
        element->setIsBuff(false);
        element->setShow(static_cast<uint16_t>(effect->getSound()), static_cast<uint16_t>(effect->getRes()));
        element->setPosition(position);
        world->getGameMap()->addSprite(element, kEffectLayer);
    }
    event->setEventFinish(true);
}

// Pushes a unit along the x axis only, against its facing for a positive distance and along it for
// a negative one. Half a tile is always added in the direction of the push. Facing right with
// distance 2 gives -32 * 2 - 16 = -80, and with -2 gives 64 + 16 = 80; facing left, the signs are
// reversed.
void StoryExecutor::doPlayRepelEffect(StoryEvent* event) {
    auto* repel = dynamic_cast<SEPlayRepelEffect*>(event);
    GameWorld* world = getGameWorld();
    auto* unit = repel && world ? world->findUnit<UnitSprite>(repel->getUnitId()) : nullptr;
    if (unit) {
        const int distance = repel->getRepelDis();
        const int16_t direction = unit->getDirection();
        // Stays 0 for a direction outside the four tested below, and the unit then keeps its
        // place.
        float shift = 0;
        if (direction == SpriteBase::kUpRight || direction == SpriteBase::kDownRight) {
            shift = static_cast<float>(distance > 0 ? -kTile * distance - kTile / 2 : -kTile * distance + kTile / 2);
        } else if (direction == SpriteBase::kUpLeft || direction == SpriteBase::kDownLeft) {
            shift = static_cast<float>(distance > 0 ? kTile * distance + kTile / 2 : kTile * distance - kTile / 2);
        }
        const engine::Point from = unit->getPosition();
        const engine::Point to(from.x + shift, from.y);
        // Made while the unit still stands at the old point; the unit itself is moved only
        // afterwards.
        unit->createIncidentalImage(from, to);
        world->setPosition(unit, to);
    }
    event->setEventFinish(true);
}

void StoryExecutor::doRemoveAllMonster(StoryEvent* event) {
    engine::log("doRemoveAllMonster--------- ------1");
    GameWorld* world = getGameWorld();
    if (world) {
        // A copy of the list, since removeSp changes the world's own while the loop runs; the
        // references in the copy also keep every unit alive until the loop is over.
        const std::vector<engine::Ref<Unit>> units = world->getAllSprite();
        for (auto each = units.rbegin(); each != units.rend(); ++each) {
            auto* monster = dynamic_cast<SingleMonster*>(each->get());
            // Takes enemies, living or dead, and the dead of either side. A living monster that is
            // no enemy stays, as do units that are not a SingleMonster.
            if (monster && (monster->isEnemy(nullptr) || !monster->isLive())) {
                world->removeSp(monster);
            }
        }
    }
    engine::log("doRemoveAllMonster---------------2");
    event->setEventFinish(true);
}

}  // namespace velora
