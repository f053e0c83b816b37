/*
 * Turns replies about releasing, reliving, calling back and training mercenaries into fields, and
 * passes some results on to the player's data, the roster or a posted notification. Messages built
 * on MercenaryRequest let it handle its own part first. The pops follow the order of the package,
 * so a pop added, dropped or moved shifts the values after it.
 */
#include "Classes/mercenaries/records/MercenaryCareMessages.h"

#include "Classes/app/MainController.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/player/records/UserData.h"

namespace velora {
namespace {

constexpr uint8_t kDungeonDuty = 3;
constexpr uint8_t kTradeDuty = 4;

}  // namespace

void MercenaryReleaseNetMsg::write(NetPackage* package) {
    MercenaryRequest::write(package);
    package->pushAnByte(type_);
}

void MercenaryReleaseNetMsg::read(NetPackage* package) {
    MercenaryRequest::read(package);
    type_ = package->popAnByte();
    // The type has just been replaced by the one in the reply, so the server's answer decides
    // here, not what was asked for.
    if (type_ == kRest) {
        MainController::userData->setCurBattleMercenaryID(0);
    }
}

void MercenaryReliveDiamondNetMsg::read(NetPackage* package) {
    MercenaryRequest::read(package);
    reliveDiamond_ = package->popU32();
    // The roster may not hold the mercenary; the amount then stays in the message alone.
    if (const MercenaryData* entry = MercenaryList::getInstance()->getMercenaryDataByID(getMercenaryId())) {
        entry->getBaseInfo()->setReliveDiamond(reliveDiamond_);
    }
}

void MercenaryBusyNetMsg::read(NetPackage* package) {
    MercenaryRequest::read(package);
    prompt_ = package->popString();
}

void MercenaryBusyFinishNetMsg::read(NetPackage* package) {
    MercenaryRequest::read(package);
    kind_ = package->popAnByte();
    value_ = package->popU32();
    // The same number goes to whichever feature the kind names; another kind posts nothing.
    if (kind_ == kDungeonDuty) {
        NotificationRefreshUnderCity::create(value_)->post();
    } else if (kind_ == kTradeDuty) {
        NotificationRefreshTrade::create(value_)->post();
    }
}

void MercenaryTrainedAttr::read(NetPackage* package) {
    mercenaryId = package->popU64();
    templateId = package->popU32();
    qualityLV = package->popU32();
    package->popEach(values);
}

void MercenaryTrainedInfo::read(NetPackage* package) {
    now.read(package);
    next.read(package);
    // Popped to keep the place: without these two, heldAmount would take the first spare number.
    spare1 = package->popU32();
    spare2 = package->popU32();
    heldAmount = package->popU32();
    cost = package->popU32();
    spare3 = package->popU32();
    progress = package->popU32();
    maxProgress = package->popU32();
    state = package->popAnByte();
}

void MercenaryTrainedSkill::read(NetPackage* package) {
    id = package->popU32();
    icon = package->popU32();
    name = package->popString();
}

void MercenaryTrainedUINetMsg::read(NetPackage* package) {
    package->popList<uint32_t>(entries);
    // The last entry's amount stands for the whole list. The test for an empty list is needed, as
    // back() has no valid result there.
    heldAmount = entries.empty() ? 0 : entries.back().heldAmount;
}

void MercenaryTrainedNetMsg::read(NetPackage* package) {
    spare1 = package->popU32();
    spare2 = package->popU32();
    levelUp = package->popAnByte() != 0;
    entry.read(package);
    // Separate from the quality levels within entry, which its own read has already taken.
    qualityLV = package->popU32();
    countTarget = package->popU32();
    package->popList<uint32_t>(skills);
}

}  // namespace velora
