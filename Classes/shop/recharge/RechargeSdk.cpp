/*
 * Takes a card payment through the SDK of the client's channel. doPay finds the channel's kind in
 * kOrders, builds that order message and sends it to the server. When the reply arrives,
 * onReceived finds its response type in kFillers, copies the reply into a PaySdkData and passes
 * that to ThirdSdkMgr. Two kinds skip the server, and doPay pays them at once. The tables have
 * different keys, so a channel that goes through the server needs an entry in both: without the
 * first no order is sent, without the second the reply starts no payment.
 */
#include "Classes/shop/recharge/RechargeSdk.h"

#include <functional>
#include <map>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/sdk/SdkKind.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/hero/User.h"
#include "Classes/shop/records/PaySdkData.h"
#include "Classes/shop/records/RechargeOrderMessages.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

// Handed to setNetWaiting by doPay with the response type that ends the wait.
constexpr float kOrderSeconds = 30;

using Order = NormalNetMsg* (*)(uint16_t channelId, uint32_t price, uint32_t cardId);

// Gives every order class the same function signature, so that kOrders can hold them as plain
// function pointers. A class fits if it can be built from channel, price and card id in that
// order. The last two are both uint32_t, so the compiler would not notice them being swapped.
template <class Message>
NormalNetMsg* order(uint16_t channelId, uint32_t price, uint32_t cardId) {
    return new Message(channelId, price, cardId);
}

/// The order that each kind of channel sends for a card.
const std::map<int, Order> kOrders = {
    {SdkKind::kVl, &order<RechargeOrderSdkVL>},
    {SdkKind::k91, &order<RechargeOrderSdk91>},
    {SdkKind::kUc, &order<RechargeOrderSdkUC>},
    {SdkKind::kDangle, &order<RechargeOrderSdkDangLe>},
    {SdkKind::kPp, &order<RechargeOrderSdkPP>},
    {SdkKind::k360, &order<RechargeOrderSdk360>},
    {SdkKind::kTongbu, &order<RechargeOrderSdkTongBu>},
    {SdkKind::kKy, &order<RechargeOrderSdkky>},
    {SdkKind::kBd, &order<RechargeOrderSdkBD>},
    {SdkKind::k4399, &order<RechargeOrderSdk4399>},
    {SdkKind::kItools, &order<RechargeOrderSdkitools>},
    {SdkKind::kXiaomi, &order<RechargeOrderSdkXM>},
    {SdkKind::kLianxiang, &order<RechargeOrderSdklianxiang>},
    {SdkKind::kWdj, &order<RechargeOrderSdkWDJ>},
    {SdkKind::kHaima, &order<RechargeOrderSdkhaima>},
    {SdkKind::kIsi, &order<RechargeOrderSdkISI>},
    {SdkKind::kOppo, &order<RechargeOrderSdkOPPO>},
    {SdkKind::kYyh, &order<RechargeOrderSdkYYH>},
    {SdkKind::k37, &order<RechargeOrderSdk37>},
    {SdkKind::kAmigo, &order<RechargeOrderSdkAmigo>},
    {SdkKind::kVivo, &order<RechargeOrderSdkvivo>},
    {SdkKind::kAnzhi, &order<RechargeOrderSdkAnzhi>},
    {SdkKind::kPps, &order<RechargeOrderSdkPPS>},
    {SdkKind::kHuawei, &order<RechargeOrderSdkHW>},
    {SdkKind::kMzw, &order<RechargeOrderSdkMZW>},
    {SdkKind::kKs, &order<RechargeOrderSdkKS>},
    {SdkKind::kPptv, &order<RechargeOrderSdkPPTV>},
    {SdkKind::kE7wan, &order<RechargeOrderSdkE7WAN>},
    {SdkKind::kXy, &order<RechargeOrderSdkXY>},
    {SdkKind::kYoulong, &order<RechargeOrderSdkYouLong>},
    {SdkKind::kAs, &order<RechargeOrderSdkAS>},
    {SdkKind::kYouyou, &order<RechargeOrderSdkYouYou>},
    {SdkKind::kKudong, &order<RechargeOrderSdkKuDong>},
    {SdkKind::kKupai, &order<RechargeOrderSdkKuPai>},
    {SdkKind::k56game, &order<RechargeOrderSdk56Game>},
    {SdkKind::kHtc, &order<RechargeOrderSdkHtc>},
    {SdkKind::kGfan, &order<RechargeOrderSdkGfan>},
    {SdkKind::kEgame, &order<RechargeOrderSdkEGAME>},
    {SdkKind::kMmy, &order<RechargeOrderSdkMMY>},
    {SdkKind::kShuYou, &order<RechargeOrderSdkChuYou>},
    {SdkKind::kXx, &order<RechargeOrderSdkXX>},
    {SdkKind::kFujia, &order<RechargeOrderSdkFujia>},
    {SdkKind::kWp8Ayy, &order<RechargeOrderSdkAYY>},
};

using Filler = std::function<bool(NormalNetMsg& reply, PaySdkData& pay, const PurchaseCardInfo& card)>;

/// Turns a reply of one class into the fields that its channel's payment reads.
template <class Message, class Fill>
std::pair<const uint16_t, Filler> entry(Fill fill) {
    // The key is the class's response type, and the fill step is captured by value because the
    // table outlives this call.
    return {Message::kResponse, [fill](NormalNetMsg& reply, PaySdkData& pay, const PurchaseCardInfo& card) {
                // The table erases the message class, so the cast brings it back. A reply that has
                // the right type number but another class leaves pay untouched and returns false,
                // and onReceived then starts no payment.
                const auto* order = dynamic_cast<const Message*>(&reply);
                if (order) {
                    fill(*order, pay, card);
                }
                return order != nullptr;
            }};
}

// May be null, so callers test the result before reading from it.
const AccountData* account() {
    return MainController::getInstance()->getAccountData();
}

/// The player's own unit, while there is a game world.
const User* hero() {
    const GameScene* scene = GameScene::getInstance();
    return scene && scene->getGameWorld() ? User::getInstance() : nullptr;
}

// This and orderAndPrice differ only in which amount of the reply they take: getmoney here,
// converted to the 32 bits that PaySdkData holds, and getPrice there. The card is unnamed because
// neither reads it, but it must stay in the signature for both to serve directly as fill steps.
void orderAndMoney(const SdkOrderNetMsg& order, PaySdkData& pay, const PurchaseCardInfo&) {
    pay.setOrder(order.getOrderInfo());
    pay.setMoney(static_cast<uint32_t>(order.getmoney()));
}

void orderAndPrice(const SdkOrderNetMsg& order, PaySdkData& pay, const PurchaseCardInfo&) {
    pay.setOrder(order.getOrderInfo());
    pay.setMoney(order.getPrice());
}

// Order and amount are set first and do not depend on the player. Without a game world both names
// stay empty, and without account data only the server name does.
void withServerAndName(const SdkOrderNetMsg& order, PaySdkData& pay, const PurchaseCardInfo& card) {
    orderAndPrice(order, pay, card);
    if (const User* player = hero()) {
        if (const AccountData* data = account()) {
            pay.setServename(vl::stringFormat("{0%d}", data->getCurrentLoginServerInfo()->getSvrID()));
        }
        pay.setUserName(player->getUnitName());
    }
}

// A template because getUrl is called on the concrete message class, while orderAndMoney needs no
// more than SdkOrderNetMsg.
template <class Message>
void withUrl(const Message& order, PaySdkData& pay, const PurchaseCardInfo& card) {
    orderAndMoney(order, pay, card);
    pay.setOtherParam(order.getUrl());
}

template <class Message>
void withServerId(const Message& order, PaySdkData& pay, const PurchaseCardInfo& card) {
    orderAndMoney(order, pay, card);
    pay.setOtherParam(order.getServerID());
}

// Keyed by response type, not by SdkKind, because a reply is all that onReceived has to go by.
// Response types must differ between entries, since a map keeps one value for a key. Channels that
// need only the order and an amount share a function; the others add their own fields in a lambda.
const std::map<uint16_t, Filler> kFillers = {
    entry<RechargeOrderSdkDangLe>(orderAndMoney),
    entry<RechargeOrderSdkPP>(orderAndMoney),
    entry<RechargeOrderSdkYYH>(orderAndMoney),
    entry<RechargeOrderSdkWDJ>(orderAndMoney),
    entry<RechargeOrderSdk4399>(orderAndMoney),
    entry<RechargeOrderSdkitools>(orderAndMoney),
    entry<RechargeOrderSdklianxiang>(orderAndMoney),
    entry<RechargeOrderSdkhaima>(orderAndMoney),
    entry<RechargeOrderSdkISI>(orderAndMoney),
    entry<RechargeOrderSdkAnzhi>(orderAndMoney),
    entry<RechargeOrderSdkMZW>(orderAndMoney),
    entry<RechargeOrderSdkHW>(orderAndMoney),
    entry<RechargeOrderSdkYouLong>(orderAndMoney),
    entry<RechargeOrderSdkE7WAN>(orderAndMoney),
    entry<RechargeOrderSdkXY>(orderAndMoney),
    entry<RechargeOrderSdkKuDong>(orderAndMoney),
    entry<RechargeOrderSdkKuPai>(orderAndMoney),
    entry<RechargeOrderSdkVL>(orderAndMoney),
    entry<RechargeOrderSdkChuYou>(orderAndMoney),
    entry<RechargeOrderSdkBD>(orderAndMoney),
    entry<RechargeOrderSdkGfan>(orderAndPrice),
    entry<RechargeOrderSdkEGAME>(orderAndPrice),
    entry<RechargeOrderSdkTongBu>(orderAndPrice),
    entry<RechargeOrderSdkKS>(orderAndPrice),
    entry<RechargeOrderSdkPPTV>(orderAndPrice),
    entry<RechargeOrderSdkTencent>(orderAndPrice),
    entry<RechargeOrderSdkFujia>(orderAndPrice),
    entry<RechargeOrderSdkOPPO>(withUrl<RechargeOrderSdkOPPO>),
    entry<RechargeOrderSdkYouYou>(withUrl<RechargeOrderSdkYouYou>),
    entry<RechargeOrderSdk37>(withServerId<RechargeOrderSdk37>),
    entry<RechargeOrderSdkvivo>(withServerId<RechargeOrderSdkvivo>),
    entry<RechargeOrderSdk56Game>(
        [](const RechargeOrderSdk56Game& order, PaySdkData& pay, const PurchaseCardInfo& card) {
            orderAndMoney(order, pay, card);
            pay.setOtherParam(order.getCallBackURL());
        }),
    entry<RechargeOrderSdkAYY>([](const RechargeOrderSdkAYY& order, PaySdkData& pay, const PurchaseCardInfo& card) {
        orderAndPrice(order, pay, card);
        pay.setOtherParam(order.getUrl());
    }),
    entry<RechargeOrderSdk91>([](const RechargeOrderSdk91& order, PaySdkData& pay, const PurchaseCardInfo& card) {
        orderAndPrice(order, pay, card);
        pay.setItemName(card.getItemName());
    }),
    entry<RechargeOrderSdkky>(orderAndPrice),
    entry<RechargeOrderSdkPPS>(orderAndPrice),
    entry<RechargeOrderSdkUC>([](const RechargeOrderSdkUC& order, PaySdkData& pay, const PurchaseCardInfo& card) {
        orderAndPrice(order, pay, card);
        // The role id travels as decimal text, so 1205 becomes "1205".
        if (const User* player = hero()) {
            pay.setUserID(std::to_string(player->getRoleId()));
            pay.setUserName(player->getUnitName());
        }
    }),
    entry<RechargeOrderSdk360>([](const RechargeOrderSdk360& order, PaySdkData& pay, const PurchaseCardInfo& card) {
        orderAndPrice(order, pay, card);
        pay.setOtherParam(order.getCallBackURL());
        if (const AccountData* data = account()) {
            pay.setUserID(data->getAccountForValidate());
            pay.setAccessToken(data->getSdkAccessToken());
        }
    }),
    entry<RechargeOrderSdkXM>([](const RechargeOrderSdkXM& order, PaySdkData& pay, const PurchaseCardInfo& card) {
        orderAndMoney(order, pay, card);
        pay.setLv(order.lv);
        pay.setVipLv(order.vipLv);
        pay.setUserID(order.getuid());
        pay.setUserName(order.getuname());
        pay.setBalanc(order.getbalanc());
        pay.setServename(order.getservename());
    }),
    entry<RechargeOrderSdkAmigo>([](const RechargeOrderSdkAmigo& order, PaySdkData& pay, const PurchaseCardInfo&) {
        pay.setOrder(order.getOrderInfo());
        pay.setOtherParam(order.getSubmitTime());
    }),
    entry<RechargeOrderSdkAS>([](const RechargeOrderSdkAS& order, PaySdkData& pay, const PurchaseCardInfo& card) {
        orderAndPrice(order, pay, card);
        if (const AccountData* data = account()) {
            pay.setUserID(data->getAccountForValidate());
        }
        pay.setOtherParam(order.getSerialNum());
    }),
    entry<RechargeOrderSdkMMY>(withServerAndName),
    entry<RechargeOrderSdkXX>(withServerAndName),
    entry<RechargeOrderSdkHtc>([](const RechargeOrderSdkHtc& order, PaySdkData& pay, const PurchaseCardInfo& card) {
        orderAndMoney(order, pay, card);
        // The signature travels in the access token field, because the URL already takes up the
        // single extra parameter.
        pay.setAccessToken(order.getSign());
        pay.setOtherParam(order.getUrl());
        pay.setItemId(order.getItemid());
    }),
};

}  // namespace

// The result of init is not checked because it returns true whatever the base class reports.
RechargeSdk* RechargeSdk::create() {
    auto* window = engine::make<RechargeSdk>();
    window->init();
    return window;
}

RechargeSdk::RechargeSdk() {
    NewSendHandler::addNetMsgListener(RechargeOrderSdk91::kResponse, this);
    NewSendHandler::addNetMsgListener(RechargeOrderSdk360::kResponse, this);
}

RechargeSdk::~RechargeSdk() {
    // Drops the window by its pointer alone, with no message type. Without this the handler would
    // keep a pointer to a destroyed window.
    NewSendHandler::removeNetMsgListener(this);
}

bool RechargeSdk::init() {
    RechargeOfficial::init();
    return true;
}

// Picks the route by SDK kind. For a kind in kOrders, a card with id 3 and price 30 becomes an
// order built from (channelId, 30, 3), and payment waits for onReceived. A kind that is in neither
// the branch below nor the table returns before any wait is shown or message sent.
void RechargeSdk::doPay(const PurchaseCardInfo& card) {
    const uint16_t channelId = PublicConst::getInstance()->getChannelId();
    const int kind = ThirdSdkMgr::instance()->whichSdk();
    // These kinds need no order from the server: the payment data is filled from the card on the
    // client and goes to the SDK in the same call.
    if (kind == SdkKind::kHarlo || kind == SdkKind::kTencent) {
        PaySdkData pay;
        pay.setOrder(selectedCard_.getItemName());
        pay.setMoney(card.getPrice());
        pay.setItemName(selectedCard_.getItemName());
        pay.setItemId(card.getId());
        ThirdSdkMgr::instance()->paySdk(pay);
        return;
    }
    const auto found = kOrders.find(kind);
    if (found == kOrders.end()) {
        return;
    }
    NormalNetMsg* message = found->second(channelId, card.getPrice(), card.getId());
    // This order also carries the account's token, which the shared constructor signature has no
    // room for. It has to be set before the message is sent, and it is empty when there is no
    // account data.
    if (auto* withToken = dynamic_cast<RechargeOrderSdkAS*>(message)) {
        const AccountData* data = account();
        withToken->setAccessToken(data ? data->getSdkAccessTokenCP() : std::string());
    }
    // The wait is set up before sending, and the message is not touched once sendNetMsg has it.
    TopMessage::getInstance()->setNetWaiting(message->getResponseType(), true, this, kOrderSeconds);
    NewSendHandler::sendNetMsg(message, this);
}

// The base class handles every message first. After that, only a successful reply whose type is in
// kFillers leads to a payment; other messages end here.
void RechargeSdk::onReceived(NormalNetMsg* message) {
    RechargeOfficial::onReceived(message);
    const uint16_t type = message->getResponseType();
    if (type == RechargeOrderSdkDangLe::kResponse) {
        engine::log("call RechargeOrderSdkDangLe:%d", message->getResult());
    }
    const auto filler = kFillers.find(type);
    if (filler == kFillers.end() || !message->succeeded()) {
        return;
    }
    PaySdkData pay;
    // The card passed is the one selected when the reply arrives, as the order's own card is not
    // kept.
    if (filler->second(*message, pay, selectedCard_)) {
        ThirdSdkMgr::instance()->paySdk(pay);
    }
}

}  // namespace velora
