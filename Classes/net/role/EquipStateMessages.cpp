#include "Classes/net/role/EquipStateMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<StrengthCornerTipNetMsg> kPushed;

}  // namespace

void _EquipCornerInfo::read(NetPackage* package) {
    id = package->popU32();
    value = package->popU32();
}

void StrengthEquipCornerInfo::read(NetPackage* package) {
    package->popList<uint32_t>(equipList_);
    // TODO(player): for each corner whose value is not 0, raise userData's corner counter 105 by one, unannounced
}

void StrengthCornerTipNetMsg::read(NetPackage* package) {
    // TODO(player): userData->setCornerInfo(105, 0, true)
    for (auto left = package->popCount<uint32_t>(12); left > 0; --left) {
        const uint64_t ownerId = package->popU64();
        StrengthEquipCornerInfo info;
        info.read(package);
        setInfo(ownerId, std::move(info));
    }
}

void MercenaryItemLockAndUnlockNetMsg::write(NetPackage* package) {
    package->pushU64(ownerId_);
    package->pushAnByte(mode_);
    package->pushU64(itemId_);
}

void MercenaryItemLockAndUnlockNetMsg::read(NetPackage* package) {
    ownerId_ = package->popU64();
    mode_ = package->popAnByte();
    itemId_ = package->popU64();
    isLock_ = package->popAnByte() != 0;
}

void MercenaryUnlockEquipCondition::read(NetPackage* package) {
    slot = package->popI32();
    level = package->popU32();
    condition3 = package->popI32();
}

}  // namespace velora
