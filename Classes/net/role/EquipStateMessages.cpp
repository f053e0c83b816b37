/*
 * Decodes replies about equipment badges and mercenary slots, and encodes the lock request. Badge
 * data flows two ways: the corners stay in the message, grouped by owner, while their count goes
 * into the shared MainController::userData. The fields carry no tags, so the order of the pops is
 * the format.
 */
#include "Classes/net/role/EquipStateMessages.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/net/PushedMessages.h"
#include "Classes/player/records/UserData.h"
#include "velorasoft/core/math/Bounded.h"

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
    UserData* player = MainController::userData;
    // Adds to the stored count instead of replacing it, so that several owners add up: 2 badges,
    // then 3, leave 5. The caller has to zero the count first.
    player->setCornerInfo(kCornerTypeStrengthen,
                          vl::addClamped(player->getCornerInfo(kCornerTypeStrengthen), countBadges()), false);
}

int32_t StrengthEquipCornerInfo::countBadges() const {
    return static_cast<int32_t>(
        std::ranges::count_if(equipList_, [](const auto& corner) { return corner.value != 0; }));
}

void StrengthCornerTipNetMsg::read(NetPackage* package) {
    // Must come before the loop, or a second push would add to the old total.
    MainController::userData->setCornerInfo(kCornerTypeStrengthen, 0, true);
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
    // Follows the three fields that write also sends; any byte but 0 means locked.
    isLock_ = package->popAnByte() != 0;
}

void MercenaryUnlockEquipCondition::read(NetPackage* package) {
    slot = package->popI32();
    level = package->popU32();
    condition3 = package->popI32();
}

}  // namespace velora
