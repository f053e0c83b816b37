/*
 * Packs and unpacks the messages for card lists, card submission, service orders and store
 * receipts. Fields have no names in the package, so the order of the calls is the format, and a
 * changed order or width would shift everything after it. Lists are read by popList, whose
 * template argument is the type of the count.
 */
#include "Classes/shop/records/RechargeMessages.h"

#include "Classes/app/config/PublicConst.h"
#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<RechargeResultNetMsg> kPushed;

// Shared by three requests, each of which pushes the platform as its last field, always as 32
// bits.
void pushPlatform(NetPackage* package) {
    package->pushU32(static_cast<uint32_t>(PublicConst::getInstance()->getPlatform()));
}

}  // namespace

void PurchaseCardInfo::read(NetPackage* package) {
    id_ = package->popU32();
    type_ = package->popU32();
    icon_ = package->popAnByte();
    price_ = package->popU32();
    diamond_ = package->popU32();
    desc_ = package->popString();
    appItemId_ = package->popString();
}

void RechargeCardInfo::read(NetPackage* package) {
    rmb_ = package->popU32();
    color_ = package->popU32();
    text_ = package->popString();
}

// The channel id goes out as 32 bits here, but as 16 bits in the other requests that carry it.
void PurchaseCardListNetMsg::write(NetPackage* package) {
    package->pushU32(channelId_);
    package->pushU32(appId_);
}

void PurchaseCardListNetMsg::read(NetPackage* package) {
    firstCharge_ = package->popAnByte();
    package->popList<uint32_t>(cards_);
}

void RechargeCardListNetMsg::read(NetPackage* package) {
    encodeKey_ = package->popString();
    // The number of kinds is not read from the package: it is fixed by the size of kinds_. Every
    // kind must therefore have its own list in the reply, even an empty one, or the later kinds
    // would receive the wrong values.
    for (std::vector<RechargeCardInfo>& faceValues : kinds_) {
        package->popList<uint8_t>(faceValues);
    }
}

void RechargeCardSubmitNetMsg::write(NetPackage* package) {
    package->pushAnByte(cardKind_);
    package->pushU32(faceValue_);
    package->pushString(cardNumber_);
    package->pushString(password_);
    package->pushU16(channelId_);
    pushPlatform(package);
}

void RechargeServiceOrderNetMsg::write(NetPackage* package) {
    package->pushU32(amount_);
    package->pushU16(channelId_);
    pushPlatform(package);
}

void RechargeServiceOrderNetMsg::read(NetPackage* package) {
    first_ = package->popString();
    second_ = package->popString();
}

void RechargeMo9PayNetMsg::write(NetPackage* package) {
    package->pushU32(amount_);
    package->pushU16(channelId_);
    package->pushString(local_);
    package->pushString(currency_);
    pushPlatform(package);
}

void RechargeAppStoreNetMsg::write(NetPackage* package) {
    package->pushU32(value_);
    package->pushU16(channelId_);
    package->pushString(receipt_);
}

void RechargeAppStoreNetMsg::read(NetPackage* package) {
    info_ = package->popString();
    prId_ = package->popString();
}

void WebRechargeNetMsg::write(NetPackage* package) {
    package->pushAnByte(first_);
    package->pushDataToBody(second_);
    package->pushDataToBody(third_);
}

void RechargeResultNetMsg::read(NetPackage* package) {
    resultInfo_ = package->popString();
    diamond_ = package->popU32();
}

}  // namespace velora
