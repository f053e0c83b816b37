/*
 * Fills the record from the server's role package and then reports the role to the channel SDK.
 * The read methods consume one stream in turn, so their order, and that of the pops inside them,
 * has to match the package; a field left out or moved would shift what follows. Skipped bytes
 * count towards this too. Shortcut slots are reset before they are read, and the hero's skill list
 * is refreshed once they are filled.
 */
#include "Classes/player/records/UserData.h"

#include <algorithm>

#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/net/NetPackage.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/player/hero/User.h"
#include "Classes/story/miniworld/MiniWorld.h"
#include "platform/engine/base/Log.h"

namespace velora {
namespace {

// Slot 1 byte, skipped 4, appearance 2, skipped 4: 11 in all. It has to change together with the
// loop in readEquipment.
constexpr uint32_t kEquipEntrySize = 11;

/// A type and an unused slot, followed by a skill only if the type is the expected one.
engine::Ref<Fast> readSpecialSkill(NetPackage* package, Fast::Type expected) {
    const uint8_t type = package->popAnByte();
    package->skip(1);
    // On another type nothing more is consumed and the caller gets null.
    return type == expected ? Fast::createFromPackage(type, package) : nullptr;
}

void reportRoleToChannel(const std::string& name, uint16_t level) {
    // A copy is changed and written back whole, so facts other than name and level are kept.
    SdkGameInfo facts = ThirdSdkMgr::instance()->getSdkGameInfo();
    facts.setRoleName(name);
    facts.setLevel(level);
    ThirdSdkMgr::instance()->setSdkGameInfo(facts);
    ThirdSdkMgr::instance()->enterGame();
}

}  // namespace

void UserData::fileProcess(NetPackage* package) {
    readNumbers(package);
    readEquipment(package);
    // Slots that the package doesn't mention end up with an empty shortcut, not one from an
    // earlier record.
    resetAllFast();
    if (serverExecutor_ && serverExecutor_->getMiniWorld()) {
        serverExecutor_->getMiniWorld()->setResetFast(false);
    }
    setServerStop();
    readShortcuts(package);
    if (User* hero = User::getInstance()) {
        hero->updateAISkillList();
    }
    readMountAndSettings(package);

    SendHandler::loadOHSet();
    // Has to come after readNumbers, which supplies both values.
    reportRoleToChannel(name_, level_);
}

void UserData::readNumbers(NetPackage* package) {
    name_ = package->popString();
    gen_ = package->popAnByte();
    nation_ = package->popAnByte();
    pro_ = package->popAnByte();
    level_ = package->popU16();
    exp_ = package->popU32();
    maxExp_ = package->popU32();
    hp_ = package->popI32();
    maxHp_ = package->popI32();
    mp_ = package->popI32();
    maxMp_ = package->popI32();
    speed_ = package->popU16();
    package->skip(1);
    money_ = package->popI32();
    package->skip(8);
    diamond_ = package->popI32();
    legionId_ = package->popU64();
    legionName_ = package->popString();
    legionRank_ = package->popAnByte();
    legionRight_ = package->popAnByte();
    legionRankName_ = package->popString();
    package->skip(1);
}

void UserData::readEquipment(NetPackage* package) {
    equipArray_ = {};
    for (auto left = package->popCount<uint8_t>(kEquipEntrySize); left > 0; --left) {
        const uint8_t slot = package->popAnByte();
        package->skip(4);
        const uint16_t appearance = package->popU16();
        package->skip(4);
        // An entry with a slot out of range has already been read in full, so the next one stays
        // aligned; it just isn't stored.
        if (slot < equipArray_.size()) {
            equipArray_[slot] = appearance;
        }
    }
}

void UserData::readShortcuts(NetPackage* package) {
    const auto normalAttack = engine::makeRef<SkillFast>();
    normalAttack->readFast(package);
    normalAttack->setSkillType(SkillFast::kNormalAttack);
    setFast(normalAttack, kNormalAttackSlot);

    // An entry has at least these 2 bytes, type and slot; what comes after them depends on the
    // type.
    const auto count = package->popCount<uint8_t>(2);
    engine::log("fastNum=%d", count);
    for (int entry = 0; entry < count; ++entry) {
        const uint8_t type = package->popAnByte();
        const uint8_t slot = package->popAnByte();
        engine::log("fastType=%d,fastPos=%d", type, slot);
        if (const auto fast = Fast::readListEntry(type, package)) {
            setFast(fast, slot);
        }
    }

    if (const auto soulSkill = readSpecialSkill(package, Fast::kSkill)) {
        setFast(soulSkill, kSoulSkillSlot);
    }
    // The result is dropped, but the call has to stay: it moves the package on to the power
    // values.
    readSpecialSkill(package, Fast::kPetSkill);  // has no slot
}

void UserData::readMountAndSettings(NetPackage* package) {
    power_ = package->popU32();
    maxPower_ = package->popU32();
    // Clamped only once both are read: 500 with a maximum of 300 becomes 300.
    power_ = std::min(power_, maxPower_);
    horseId_ = package->popU16();
    horseOffset_ = package->popI16();
    horseEffectId_ = package->popU32();
    shadowId_ = package->popU16();
    package->skip(1);
    setGuideTag(package->popU32());
    // Exactly 1 turns this on; 0 and 2 both turn it off.
    setShowOtherPlayer(package->popU32() == 1);
    normalAttackSkillId_ = package->popU32();
    curSoulEnergy_ = package->popU32();
    maxSoulEnergy_ = package->popU32();
}

}  // namespace velora
