/*
 * Converts the mall's messages to and from the package, field by field, so the order and width of
 * each push and pop must match the server. ShopAreaDteailNetMsg also sorts the offers it has read
 * into hot and normal ones.
 */
#include "Classes/shop/records/MallMessages.h"

namespace velora {

void ShopItem::read(NetPackage* package) {
    itemTempId_ = package->popU32();
    packId_ = package->popU16();
    name_ = package->popString();
    quality_ = package->popAnByte();
    price_ = package->popU32();
    originalPrice_ = package->popU32();
    statePic_ = package->popAnByte();
    isHot_ = package->popFlag();
    icon_ = package->popU16();
    num_ = package->popU32();
    vipLv_ = package->popU16();
    limitNumA = package->popU32();
    limitLeftA = package->popU32();
    isTimeLimit = package->popFlag();
    timeLeft = package->popU32();
    limitNumB = package->popU32();
    limitLeftB = package->popU32();
}

void ShopAreaDteailNetMsg::read(NetPackage* package) {
    hotIndex_.fill(kNoOffer);
    hotCount_ = 0;
    normalItems_.clear();
    areaId_ = package->popI16();
    package->popList<uint16_t>(items_);
    // Runs only once items_ is complete, because normalItems_ points into it and growing the
    // vector would invalidate the pointers. If offers 0, 2 and 3 of four are hot, hotIndex_
    // becomes {0, 2} and normalItems_ points to offers 1 and 3.
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].getIsHot() && hotCount_ < hotIndex_.size()) {
            hotIndex_[hotCount_++] = static_cast<int16_t>(i);
        } else {
            normalItems_.push_back(&items_[i]);
        }
    }
}

void ShopBuyNetMsg::write(NetPackage* package) {
    package->pushDataToBody(packId_);
    package->pushU16(count_);
}

void ShopBuyTryOnNetMsg::write(NetPackage* package) {
    package->pushDataToBody(static_cast<int16_t>(packIds_.size()));
    // An empty list sends just its count of 0.
    for (const auto& entry : packIds_) {
        package->pushDataToBody(entry);
    }
}

void ShopLimitInfo::read(NetPackage* package) {
    first = package->popU32();
    second = package->popU32();
    flag = package->popAnByte();
    third = package->popU32();
}

void ShopBuyLimitInfoNetMsg::write(NetPackage* package) {
    package->pushDataToBody(static_cast<uint32_t>(ids_.size()));
    for (const auto& entry : ids_) {
        package->pushDataToBody(entry);
    }
}

}  // namespace velora
