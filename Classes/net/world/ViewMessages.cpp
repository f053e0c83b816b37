/*
 * Decodes the messages that bring units and players into view. A unit's body opens with its id,
 * position and direction, and the type held in the id picks the reader for the rest; pets and
 * mercenaries share the fighter layout and add a tail of their own. Players have one fixed layout.
 * The readers must pop in wire order, since a field is found only by consuming those before it.
 */
#include "Classes/net/world/ViewMessages.h"

#include "Classes/net/PushedMessages.h"
#include "Classes/player/EntityId.h"

namespace velora {
namespace {

const PushedMessages<UnitEnterViewNetMsg, PlayerEnterViewNetMsg, UnitOutViewNetMsg, UnitDeadNetMsg> kPushed;

}  // namespace

void UnitEnterViewNetMsg::read(NetPackage* package) {
    unitId_ = package->popUnitId();
    x_ = package->popU16();
    y_ = package->popU16();
    direction_ = package->popAnByte();
    // Needs unitId_ to have been read already. A type without a case keeps just the id, position
    // and direction, and its other fields stay at their defaults.
    switch (EntityId::getType(unitId_)) {
        case EntityId::kNpc:
            readNpc(package);
            break;
        case EntityId::kMonster:
        case EntityId::kBoss:
        case EntityId::kRobot:
            readFighter(package);
            break;
        case EntityId::kPet:
            readPet(package);
            break;
        case EntityId::kMercenary:
            readMercenary(package);
            break;
        case EntityId::kTrap:
            sound_ = package->popU16();
            animation_ = package->popU16();
            ownerUnitId_ = package->popUnitId();
            break;
        case EntityId::kMaterial:
            readMaterial(package);
            break;
        default:
            break;
    }
}

void UnitEnterViewNetMsg::readNpc(NetPackage* package) {
    modeId_ = package->popU32();
    isEnemy_ = package->popAnByte();
    lv_ = package->popAnByte();
    hp_ = package->popU32();
    // An NPC sends a single hit point value, so 500 is stored as 500 of 500.
    maxHp_ = hp_;
}

void UnitEnterViewNetMsg::readFighter(NetPackage* package) {
    modeId_ = package->popU32();
    lv_ = package->popAnByte();
    flag_ = package->popU16();
    hp_ = package->popU32();
    maxHp_ = package->popU32();
    mp_ = package->popU32();
    maxMp_ = package->popU32();
    speed_ = package->popU16();
    isEnemy_ = package->popAnByte();
    death_ = package->popFlag();
    firstShow_ = package->popAnByte();
}

void UnitEnterViewNetMsg::readPet(NetPackage* package) {
    // The pet's own fields follow the shared ones, so this call has to come first.
    readFighter(package);
    package->skip(1);
    package->popString();
    package->popString();
    package->skip(2);
    // Reached only after a byte, two strings and two more bytes have been consumed.
    isMine = package->popFlag();
    package->skip(8);
    z_ = package->popU16();
}

void UnitEnterViewNetMsg::readMercenary(NetPackage* package) {
    readFighter(package);
    nation_ = package->popAnByte();
    masterName_ = package->popString();
    name_ = package->popString();
    mercenaryId_ = package->popU64();
    pvpFlag_ = package->popU16();
}

void UnitEnterViewNetMsg::readMaterial(NetPackage* package) {
    name_ = package->popString();
    sound_ = package->popU16();
    animation_ = package->popU16();
    description_ = package->popString();
    time_ = package->popU16();
    package->skip(4);
    // A material's template id comes last, not directly after the direction as for NPCs and
    // fighters.
    modeId_ = package->popU32();
}

void PlayerEnterViewNetMsg::read(NetPackage* package) {
    unitId_ = package->popUnitId();
    x_ = package->popU16();
    y_ = package->popU16();
    direction_ = package->popAnByte();
    modeId_ = package->popU32();
    lv_ = package->popAnByte();
    flag_ = package->popU16();
    hp_ = package->popU32();
    maxHp_ = package->popU32();
    mp_ = package->popU32();
    maxMp_ = package->popU32();
    speed_ = package->popU16();
    isEnemy_ = package->popAnByte();
    // Here the layout parts from readFighter: a degree precedes the death flag, and the friend
    // flag stands where fighters send firstShow_.
    degree_ = package->popU16();
    death_ = package->popFlag();
    isFriendEnemy_ = package->popFlag();
}

}  // namespace velora
