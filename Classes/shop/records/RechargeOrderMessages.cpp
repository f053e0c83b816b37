/*
 * Holds the request and reply layouts of channel orders that differ from the shared templates.
 * SdkOrderNetMsg::write is the default request, and an override either extends it or replaces it
 * whole. The reads follow the same pattern: they call the base first where the extra fields come
 * at the end, and pop everything themselves where the order differs.
 */
#include "Classes/shop/records/RechargeOrderMessages.h"

#include "platform/engine/base/Log.h"

namespace velora {

void SdkOrderNetMsg::write(NetPackage* package) {
    package->pushU32(price_);
    package->pushU16(channelId_);
    package->pushU32(cardId_);
}

void RechargeOrderSdkPP::read(NetPackage* package) {
    MoneyOrderNetMsg::read(package);
    engine::log("RechargeOrderSdkPP::read order:%s,money:%d", orderInfo_.c_str(), money_);
}

// The arguments arrive as channel, price, card, whereas write sends the price first.
RechargeOrderSdkXM::RechargeOrderSdkXM(uint16_t channelId, uint32_t price, uint32_t cardId)
    : MoneyOrderNetMsg(channelId, price, cardId) {
    engine::log("RechargeOrderSdkXM ======%d =======%d", channelId, price);
}

// The base must run first, because the order data and amount precede the role's fields.
void RechargeOrderSdkXM::read(NetPackage* package) {
    MoneyOrderNetMsg::read(package);
    lv = package->popU16();
    vipLv = package->popU16();
    uid_ = package->popString();
    uname_ = package->popString();
    balanc_ = package->popString();
    servename_ = package->popString();
}

void RechargeOrderSdkPPS::write(NetPackage* package) {
    package->pushU16(channelId_);
    package->pushU32(cardId_);
}

// Same layout as for RechargeOrderSdkPPS, but the reply bases differ, so a change to one does not
// reach the other.
void RechargeOrderSdkUC::write(NetPackage* package) {
    package->pushU16(channelId_);
    package->pushU32(cardId_);
}

void RechargeOrderSdk360::read(NetPackage* package) {
    orderInfo_ = package->popString();
    // Popped even though it is only logged, since the address comes after it. money_ keeps its
    // earlier value.
    const uint32_t amount = package->popU32();
    callBackUrl_ = package->popString();
    engine::log("RechargeOrderSdk360::read order:%s,money:%d,url:%s", orderInfo_.c_str(), amount, callBackUrl_.c_str());
}

// Pops the fields itself because the base read discards the amount that the log needs.
void RechargeOrderSdkTongBu::read(NetPackage* package) {
    orderInfo_ = package->popString();
    const uint32_t amount = package->popU32();
    engine::log("RechargeOrderSdkTongBu::read order:%s,money:%d", orderInfo_.c_str(), amount);
}

void RechargeOrderSdkAmigo::read(NetPackage* package) {
    const std::string answer = package->popString();
    const size_t comma = answer.find(',');
    // Without a comma, find gives npos and substr takes the whole text. "A12,30,7" splits into
    // "A12" and "30,7".
    orderInfo_ = answer.substr(0, comma);
    submitTime_ = comma == std::string::npos ? std::string() : answer.substr(comma + 1);
}

// The token sits before the card, so the shared write cannot be reused. Call setAccessToken first,
// or an empty text is sent.
void RechargeOrderSdkAS::write(NetPackage* package) {
    package->pushU32(price_);
    package->pushU16(channelId_);
    package->pushString(accessToken_);
    package->pushU32(cardId_);
}

void RechargeOrderSdkAS::read(NetPackage* package) {
    orderInfo_ = package->popString();
    serialNum_ = package->popString();
    const uint32_t amount = package->popU32();
    engine::log("RechargeOrderSdkAS read m_sOrderInfo:%s", orderInfo_.c_str());
    engine::log("RechargeOrderSdkAS read m_sSerialNum:%s", serialNum_.c_str());
    engine::log("RechargeOrderSdkAS read m_money:%d", amount);
}

void RechargeOrderSdkHtc::read(NetPackage* package) {
    MoneyOrderNetMsg::read(package);
    sign_ = package->popString();
    url_ = package->popString();
}

void RechargeOrderSdkTencent::write(NetPackage* package) {
    PricedOrderNetMsg::write(package);
    // No count is sent, so empty texts are pushed too and keep the later ones in position.
    for (const std::string& text : texts_) {
        package->pushString(text);
    }
}

}  // namespace velora
