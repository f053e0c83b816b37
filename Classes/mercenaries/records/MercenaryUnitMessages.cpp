/*
 * Turns the bodies of the server's mercenary messages into values and builds the bodies of the two
 * requests for moving and attacking. One group of messages keeps what it reads in its own fields
 * for whoever receives it. The other group, built on MercenaryUpdateNetMsg, looks up the roster
 * entry by the leading id and writes the rest straight into that entry. Reading is purely
 * positional, so the order and width of the pops are the format: moving or widening one call
 * shifts every value after it.
 */
#include "Classes/mercenaries/records/MercenaryUnitMessages.h"

#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

// MercenaryMoveNetMsg and MercenaryAttackNetMsg stay out of this list: the first has no response
// code, and the second is read as the answer to its own request.
const PushedMessages<MercenaryCreateNetMsg, MercenaryRemoveNetMsg, MercenaryMoveErrorNetMsg, MercenaryLevelUpNetMsg,
                     MercenaryExpNetMsg, MercenaryOwnWeaponChangedNoticeNetMsg, MercenaryOtherWeaponChangedNoticeNetMsg,
                     MercenaryDamagedNoticeNetMsg, MercenaryAttributeChgNetMsg, MercenarySkillChgNetMsg,
                     MercenaryFastCDNetMsg, MercenaryFastUpdateNetMsg, MercenaryStateUpdateNetMsg,
                     MercenaryExploreUpdateNetMsg, MercenaryReliveNoticeNetMsg>
    kPushed;

/// The codes of a state update, which are not the states themselves.
enum StateChange : uint16_t { kRevived = 0, kDied = 1, kSummoned = 2, kFreed = 3, kSentOnDuty = 4 };

}  // namespace

void MercenaryCreateNetMsg::read(NetPackage* package) {
    mercenaryId_ = package->popU64();
    unitId_ = package->popU64();
    posX_ = package->popU16();
    posY_ = package->popU16();
}

void MercenaryRemoveNetMsg::read(NetPackage* package) {
    mercenaryId_ = package->popU64();
    unitId_ = package->popU64();
}

void MercenaryMoveErrorNetMsg::read(NetPackage* package) {
    mercenaryId_ = package->popU64();
    unitId_ = package->popU64();
    x_ = package->popU16();
    y_ = package->popU16();
    dir_ = package->popAnByte();
}

void MercenaryLevelUpNetMsg::read(NetPackage* package) {
    // The body takes 41 bytes: 8 for the id, 1 for the level, 24 for six 32-bit values and 8 for
    // four 16-bit ones.
    mercenaryId_ = package->popU64();
    level_ = package->popAnByte();
    hp_ = package->popU32();
    maxHp_ = package->popU32();
    mp_ = package->popU32();
    maxMp_ = package->popU32();
    exp_ = package->popU32();
    maxExp_ = package->popU32();
    strengthAdd_ = package->popU16();
    skillAdd_ = package->popU16();
    speedAdd_ = package->popU16();
    enduranceAdd_ = package->popU16();
}

void MercenaryExpNetMsg::read(NetPackage* package) {
    mercenaryId_ = package->popU64();
    expOb_ = package->popU32();
    exp_ = package->popU32();
}

void MercenaryOwnWeaponChangedNoticeNetMsg::read(NetPackage* package) {
    mercenaryId_ = package->popU64();
    // Both values travel as 32 bits although their fields hold 64. Popping by the width of the
    // field would swallow animId_ together with resourceId_.
    resourceId_ = package->popU32();
    animId_ = package->popU32();
}

void MercenaryOtherWeaponChangedNoticeNetMsg::read(NetPackage* package) {
    mercenaryId_ = package->popU64();
    mercenaryUnitId_ = package->popU64();
    resourceId_ = package->popU32();
    animId_ = package->popU32();
}

void MercenaryUpdateNetMsg::read(NetPackage* package) {
    mercenaryId_ = package->popU64();
    // An id that is not in the roster skips update(), so the rest of the body stays unread.
    if (const MercenaryData* entry = MercenaryList::getInstance()->getMercenaryDataByID(mercenaryId_)) {
        update(package, *entry->getMercenaryInfo());
    }
}

void MercenaryAttributeChgNetMsg::update(NetPackage* package, MercenaryInfo& mercenary) {
    mercenary.getMercenaryAttribute()->read(package);
}

void MercenarySkillChgNetMsg::update(NetPackage* package, MercenaryInfo& mercenary) {
    mercenary.getMercenarySkill()->read(package);
}

void MercenaryFastCDNetMsg::update(NetPackage* package, MercenaryInfo& mercenary) {
    // C++ leaves the evaluation order of arguments open, so the first two bytes are popped into
    // locals; three pops inside the call could trade places.
    const uint8_t slot = package->popAnByte();
    const uint8_t change = package->popAnByte();
    mercenary.getMercenarySkill()->updateCoolDown(slot, change, package->popAnByte());
}

void MercenaryFastUpdateNetMsg::update(NetPackage* package, MercenaryInfo& mercenary) {
    mercenary.getMercenarySkill()->getAllSkillFast() = MercenarySkill::readShortcuts(package);
}

void MercenaryStateUpdateNetMsg::update(NetPackage* package, MercenaryInfo& mercenary) {
    // Both values are popped whatever the code is, though only two cases use the second. Code 1
    // with 600 marks the mercenary dead with a relive time of 600; code 4 with 600 marks it
    // occupied and stores 600 through the same setter.
    const uint16_t change = package->popU16();
    const uint64_t seconds = package->popU64();
    MercenaryBaseInfo& base = *mercenary.getMercenaryBaseInfo();
    switch (change) {
        case kRevived:
            base.setDeathState(MercenaryBaseInfo::kAlive);
            break;
        case kDied:
            base.setDeathState(MercenaryBaseInfo::kDead);
            base.setReliveTime(seconds);
            break;
        case kSummoned:
            base.setMercenaryState(MercenaryBaseInfo::kInBattle);
            break;
        case kFreed:
            base.setMercenaryState(MercenaryBaseInfo::kFree);
            break;
        case kSentOnDuty:
            base.setMercenaryState(MercenaryBaseInfo::kOccupied);
            base.setReliveTime(seconds);
            break;
        // An unknown code leaves the entry as it was.
        default:
            break;
    }
}

void MercenaryExploreUpdateNetMsg::update(NetPackage* package, MercenaryInfo& mercenary) {
    mercenary.getMercenaryBaseInfo()->setMercenaryExploreState(package->popU16());
}

void MercenaryReliveNoticeNetMsg::update(NetPackage* package, MercenaryInfo& mercenary) {
    // The time is 32 bits wide here, but 64 in a state update.
    mercenary.getMercenaryBaseInfo()->setReliveTime(package->popU32());
    mercenary.getMercenaryBaseInfo()->setReliveDiamond(package->popU32());
}

void MercenaryMoveNetMsg::write(NetPackage* package) {
    package->pushU64(unitId_);
    package->pushU16(mapId_);
    package->pushU16(x_);
    package->pushU16(y_);
    package->pushAnByte(dir_);
    package->pushU16(speed_);
    package->pushU16(heading_);
    package->setResult(static_cast<uint8_t>(moveType_));
}

void MercenaryAttackNetMsg::write(NetPackage* package) {
    package->pushU64(atkUnitid_);
    package->pushU64(targetId_);
    package->pushU32(skillId_);
}

void MercenaryAttackNetMsg::read(NetPackage* package) {
    // Fills only the two ids the server returns; attacker, target and skill keep the values of the
    // request.
    mercenaryId_ = package->popU64();
    unitId_ = package->popU64();
}

}  // namespace velora
