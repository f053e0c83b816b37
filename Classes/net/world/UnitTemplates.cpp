/*
 * Decodes the templates that give units their looks. A message's read makes a fresh info object
 * and hands it the package, and the info pops its fields in wire order; a robot message first
 * carries a byte that picks the monster or the player layout. Values that are not stored are still
 * popped or skipped, because a field starts where the one before it ended.
 */
#include "Classes/net/world/UnitTemplates.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<NPCInfoNetMsg, MonsterInfoNetMsg, PlayerInfoNetMsg, RobotInfoNetMsg, MercenaryInfoNetMsg> kPushed;

constexpr uint32_t kFirstMercenaryLook = 5000;
constexpr uint8_t kMonsterRobot = 0;
constexpr uint8_t kPlayerRobot = 1;

}  // namespace

void NpcInfo::read(NetPackage* package) {
    templateId_ = package->popU32();
    scaleValue_ = package->popU16();
    anim_ = package->popU16();
    shadowId_ = package->popU16();
    name_ = package->popString();
    title_ = package->popString();
}

void MonsterInfo::read(NetPackage* package) {
    templateId_ = package->popU32();
    package->skip(2);
    templateType_ = package->popAnByte();
    name_ = package->popString();
    scaleValue_ = package->popU16();
    anim_ = package->popU16();
    shadowId_ = package->popU16();
    package->popString();
    element_ = package->popU32();
    deadEffect_ = package->popAnByte();
}

// Fills only these five fields; the mount, avatar parts, scale and shadow keep their defaults, and
// unitId_ stays 0.
void PlayerInfo::readPlayer(NetPackage* package) {
    roleId_ = package->popU32();
    name_ = package->popString();
    nation_ = package->popAnByte();
    pro_ = package->popAnByte();
    sex_ = package->popAnByte();
}

void PlayerInfo::readRobot(NetPackage* package) {
    unitId_ = package->popUnitId();
    name_ = package->popString();
    nation_ = package->popAnByte();
    pro_ = package->popAnByte();
    sex_ = package->popAnByte();
    element_ = package->popU32();
    // One byte gives the number of slot and part pairs that follow.
    for (auto left = package->popCount<uint8_t>(); left > 0; --left) {
        // Both values are popped before the slot is checked, so a slot of 19 or more is dropped
        // without shifting the fields behind it.
        const uint8_t slot = package->popAnByte();
        const int16_t part = package->popI16();
        if (slot < kAvatarSlots) {
            avatarParts_[slot] = part;
        }
    }
    horse_ = package->popU16();
    horseOffset_ = package->popI16();
    horseEffectId_ = package->popU32();
    shadowId_ = package->popU16();
}

void MercenaryShowInfo::read(NetPackage* package) {
    mercenaryId_ = package->popU64();
    name_ = package->popString();
    nation_ = package->popAnByte();
    pro_ = package->popAnByte();
    sex_ = package->popAnByte();
    headId_ = package->popU32();
    // Head 12 gives look 5012.
    showIndex_ = kFirstMercenaryLook + headId_;
    package->skip(4);
    // Four bytes are popped, but only the low 16 bits are kept.
    weaponIndex_ = static_cast<uint16_t>(package->popU32());
    masterId_ = package->popU32();
}

void NPCInfoNetMsg::read(NetPackage* package) {
    info_ = std::make_unique<NpcInfo>();
    info_->read(package);
}

void MonsterInfoNetMsg::read(NetPackage* package) {
    info_ = std::make_unique<MonsterInfo>();
    info_->read(package);
}

void PlayerInfoNetMsg::read(NetPackage* package) {
    info_ = std::make_unique<PlayerInfo>();
    info_->readPlayer(package);
}

void RobotInfoNetMsg::read(NetPackage* package) {
    const uint8_t kind = package->popAnByte();
    // A kind other than these two leaves both infos null and the rest of the body unread.
    if (kind == kMonsterRobot) {
        monsterInfo_ = std::make_unique<MonsterInfo>();
        monsterInfo_->read(package);
    } else if (kind == kPlayerRobot) {
        info_ = std::make_unique<PlayerInfo>();
        info_->readRobot(package);
    }
}

void MercenaryInfoNetMsg::read(NetPackage* package) {
    info_ = std::make_unique<MercenaryShowInfo>();
    info_->read(package);
}

}  // namespace velora
