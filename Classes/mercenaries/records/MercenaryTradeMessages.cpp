/*
 * Reads and writes the exchanges with a trader: the list for hire, the list for dismissal, hiring
 * and dismissing. Each request starts with the trader's id from the base class, and what a
 * subclass adds comes after it. Mercenaries in the replies have the same layout as in the roster,
 * and only the hire list adds prices and conditions. Either list can then be turned into the
 * entries of a window.
 */
#include "Classes/mercenaries/records/MercenaryTradeMessages.h"

#include "Classes/items/records/Pack.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/records/MercenaryRosterMessages.h"

namespace velora {

void MercenaryTradeMember::ItemNeed::read(NetPackage* package) {
    needNum_ = package->popU32();
    tempId_ = package->popU32();
    iconId_ = package->popU32();
    quality_ = package->popU32();
    itemName_ = package->popString();
}

// The terms of hire follow the complete mercenary record, so that must be consumed to its end
// first.
void MercenaryTradeMember::read(NetPackage* package) {
    MercenaryNetMsg::readMercenaryInfo(package, getMercenaryInfo());
    needDiamond_ = package->popU32();
    needMoney_ = package->popU32();
    vipLv_ = package->popU32();
    needLV_ = package->popU32();
    package->popList<uint32_t>(itemNeed_);
    isEmployed_ = package->popAnByte() != 0;
    intro_ = package->popString();
}

void MercenaryTradeRequest::read(NetPackage* package) {
    mercenaryList_.resize(package->popCount<uint32_t>(MercenaryNetMsg::kLeastRecordSize));
    for (auto& entry : mercenaryList_) {
        // The list holds base references, so a variable of the derived type is needed to reach the
        // reader that includes the terms.
        const auto candidate = engine::makeRef<MercenaryTradeMember>();
        candidate->read(package);
        entry = candidate;
    }
}

void MercenaryDismissListTradeRequest::read(NetPackage* package) {
    mercenaryList_.resize(package->popCount<uint32_t>(MercenaryNetMsg::kLeastRecordSize));
    for (auto& entry : mercenaryList_) {
        // Plain records are enough here, as this body has no terms of hire.
        entry = engine::makeRef<MercenaryData>();
        MercenaryNetMsg::readMercenaryInfo(package, entry->getMercenaryInfo());
    }
}

void MercenaryEmployTradeRequest::write(NetPackage* package) {
    MercenaryTraderNetMsg::write(package);
    package->pushU32(templateId);
}

void MercenaryEmployTradeRequest::read(NetPackage* package) {
    // The reply has just the mercenary, so the price, the conditions and the employed flag of this
    // member keep their defaults.
    member_ = engine::makeRef<MercenaryTradeMember>();
    MercenaryInfo* info = member_->getMercenaryInfo();
    MercenaryNetMsg::readMercenaryInfo(package, info);
    // It joins the roster as it is, and what it wears is asked about under its id, as for the roster's own.
    info->getMercenaryEquip()->getPack()->setControlId(info->getMercenaryBaseInfo()->getUId());
}

void MercenaryTradeDissmissRequest::write(NetPackage* package) {
    // The trader's id must go out before the mercenary's; both have 64 bits, so a swap would not
    // change the length.
    MercenaryTraderNetMsg::write(package);
    package->pushU64(mercenaryId);
}

// Entries are added to those already present, so a second call on the same list shows both
// replies. The message must not be null.
void MercenaryTradeList::init(NormalNetMsg* reply) {
    if (const auto* list = reply->as<MercenaryTraderListNetMsg>()) {
        for (MercenaryData* entry : list->getMercenaryList()) {
            addSelectItemData(entry);
        }
    }
}

// The index makes no difference, since the roster's function returns one fixed picture.
std::string MercenaryTradeList::getIconPath(int index) {
    return MercenaryList::getIconPath(index);
}

}  // namespace velora
