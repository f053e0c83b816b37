#include <gmock/gmock.h>

#include <map>

#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/recharge/InAppPurchase.h"
#include "Classes/shop/recharge/RechargeAppStore.h"
#include "Classes/shop/recharge/RechargeCardInput.h"
#include "Classes/shop/recharge/RechargeNode.h"
#include "Classes/shop/records/RechargeOrderMessages.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/text/TextField.h"
#include "platform/java/Java.h"
#include "tests/support/game/GameTest.h"
#include "ui/components/UEPComponents.h"
#include "velorasoft/text/SimpleTextInput.h"

namespace velora {
namespace {

using rig::Wire;

class ChannelRechargeTest : public rig::GameTest {
protected:
    // Sets the channel in both the SDK manager and the shared constants before the window is
    // created. The reply offers the card of id 4 and price 6, the values that the orders in these
    // tests carry.
    RechargeOfficial* openFor(int appId, uint16_t channelId) {
        rig::player();
        ThirdSdkMgr::instance()->initSdk(appId, channelId);
        PublicConst::getInstance()->setChannelId(channelId);
        RechargeOfficial* window = open(RechargeNode::create(0));
        server.expect(0x4CC0);
        server.reply(0x4CC1, Wire().u8(0).u32(1).u32(4).u32(2).u8(1).u32(6).u32(60).str("").str("gems60"));
        settle();
        return window;
    }

    /// The host keeps the calls of every test: these are this test's.
    std::vector<desktop::StandIns::Call> payCalls(const std::string& method) {
        auto calls = desktop::StandIns::instance().calls(method);
        // The first call for a method marks how many calls the host already holds, and emplace
        // leaves that mark alone later. With 3 old calls the first use returns none, and after one
        // payment the next returns 1. A test must therefore call this once before it pays, or its
        // own payment would count as old.
        const size_t before = before_.emplace(method, calls.size()).first->second;
        calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(before));
        return calls;
    }

    // The marks by method name. Emptying the map makes the next payCalls start afresh.
    std::map<std::string, size_t> before_;
};

TEST_F(ChannelRechargeTest, AChannelOrderPaysOnceAndARefusedOneNotAtAll) {
    payCalls("pay91SDK");
    openFor(1, 590);
    tap("cz");
    // The order carries price, channel and card id in this order; several other channels leave out
    // the price or add a token.
    server.expect(0x4C52, Wire().u32(6).u16(590).u32(4));
    server.refuse(0x4C53, "Closed for the night");
    EXPECT_TRUE(payCalls("pay91SDK").empty());

    // The refusal must end the first order completely, so that the same button can send another.
    tap("cz");
    server.expect(0x4C52);
    server.reply(0x4C53, Wire().str("order-91"));
    const auto calls = payCalls("pay91SDK");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(calls.front().arguments.at(0)), "order-91");
}

TEST_F(ChannelRechargeTest, EachReplyFillsWhatItsChannelPaysWith) {
    using java::Value;
    using Values = std::vector<Value>;
    // One channel's whole exchange. The order's type is not listed because it is one below the
    // reply's: 0x4C29 answers 0x4C28.
    struct Case {
        uint16_t channelId;
        Wire order;  ///< as the card of price 6 and id 4 asks for it
        uint16_t replyType;
        Wire reply;
        std::string method;
        Values paid;
    };
    // The arguments of the pay method are compared in order and by type, and that order is not the
    // reply's. In the first case the order number comes first in the reply but fourth in the call.
    const Case cases[] = {
        // The role and the server as the channel wants them.
        {882, Wire().u32(6).u16(882).u32(4), 0x4C29,
         Wire().str("xm-1").u32(60).u16(12).u16(3).str("uid").str("Ayla").str("0").str("S1"), "pay",
         Values{int32_t{60}, int32_t{12}, int32_t{3}, std::string("xm-1"), std::string("uid"), std::string("Ayla"),
                std::string("0"), std::string("S1")}},
        // A signed order, and the card goes with it.
        {1434, Wire().u32(6).u16(1434).u32(4), 0x4CB3, Wire().str("htc-1").u32(6).str("signed").str("http://pay"),
         "payhtcSDK",
         Values{int32_t{6}, int32_t{4}, std::string("htc-1"), std::string("signed"), std::string("http://pay")}},
        // The order sends no price and the reply names an amount, yet the price is paid; outside the world the
        // player has no name to give.
        {503, Wire().u16(503).u32(4), 0x4C55, Wire().str("uc-1").u32(99), "payUCSDK",
         Values{std::string("uc-1"), std::string(), std::string(), int32_t{6}}},
        // The token goes between the channel and the card; the serial number comes back.
        {1417, Wire().u32(6).u16(1417).str("cp-token").u32(4), 0x4C9F, Wire().str("as-1").str("serial").u32(99),
         "SdkPay", Values{std::string("as-1"), std::string("serial"), std::string("player-7"), int32_t{6}}},
        // The account and its token from the login; the reply's amount is not kept.
        {1364, Wire().u32(6).u16(1364).u32(4), 0x4C71, Wire().str("360-1").u32(99).str("back"), "pay360SDK",
         Values{std::string("player-7"), std::string("360-1"), std::string("token"), std::string("back"), int32_t{6}}},
        // One text holds the order and the time, and no amount.
        {1379, Wire().u32(6).u16(1379).u32(4), 0x4C8D, Wire().str("am-1,12:00"), "pay",
         Values{std::string("am-1"), std::string("12:00")}},
    };
    AccountData* account = MainController::getInstance()->getAccountData();
    ASSERT_NE(account, nullptr);
    // The cases for 1417 and 1364 pay with these values, so they must be in the account before the
    // loop starts. The two tokens differ to show which one each channel takes.
    account->setAccountForValidate("player-7");
    account->setSdkAccessToken("token");
    account->setSdkAccessTokenCP("cp-token");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.method + " of channel " + std::to_string(each.channelId));
        // Marks the calls already made, before this case pays.
        payCalls(each.method);
        RechargeOfficial* window = openFor(1, each.channelId);
        tap("cz");
        server.expect(static_cast<uint16_t>(each.replyType - 1), each.order);
        server.reply(each.replyType, each.reply);
        const auto calls = payCalls(each.method);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls.front().arguments, each.paid);
        // Closes the window so that the next case's tap on the same button name finds only its own
        // window.
        window->setClosed();
        settle();
        // Two cases pay through the method named pay. With the old mark kept, the later one would
        // also count the earlier one's call and find 2 instead of 1.
        before_.clear();
    }
}

// A charge beyond what the wrapper's Java int holds is refused as a missing pay method is: the wait for the order ended
// with its reply, so nothing is left waiting and the player may buy again.
TEST_F(ChannelRechargeTest, AChargeTheWrapperCannotTakeCallsNoJavaAndLeavesNothingWaiting) {
    payCalls("pay");
    openFor(1, 882);
    tap("cz");
    server.expect(0x4C28);
    // The charge is 2,147,483,648, one more than the largest Java int.
    server.reply(0x4C29, Wire().str("xm-1").u32(0x80000000).u16(12).u16(3).str("uid").str("Ayla").str("0").str("S1"));
    EXPECT_TRUE(payCalls("pay").empty());
    EXPECT_FALSE(TopMessage::getInstance()->hasWaits());
    tap("cz");
    server.expect(0x4C28);
}

TEST_F(ChannelRechargeTest, AWindowClosedDuringItsOrderHearsNeitherTheTimeOutNorTheReply) {
    payCalls("pay91SDK");
    RechargeOfficial* window = openFor(1, 590);
    tap("cz");
    server.expect(0x4C52);
    window->setClosed();
    settle();
    // The window has to be gone before time passes; otherwise the late reply would test nothing
    // about closing.
    ASSERT_FALSE(sees("cz"));
    // Long enough for the wait of the order to run out. Neither that nor the reply after it may
    // reach the closed window or start a payment.
    pass(31);
    server.reply(0x4C53, Wire().str("late"));
    EXPECT_TRUE(payCalls("pay91SDK").empty());
}

TEST_F(ChannelRechargeTest, TheOverseasChannelPaysWithoutAnOrder) {
    payCalls("pay");
    openFor(72, 5015);
    tap("cz");
    // The tap goes straight to the pay method, so the server must see no request between the two.
    server.expectNothing();
    EXPECT_EQ(payCalls("pay").size(), 1u);
}

TEST(RechargeOrderTest, TheFamilyWritesAndReadsAsItsChannelsWant) {
    // These two orders take the price like the others but leave it out of the body: the 6 is not
    // sent.
    EXPECT_EQ(rig::bodyOf(RechargeOrderSdkUC(9, 6, 4)), Wire().u16(9).u32(4));
    EXPECT_EQ(rig::bodyOf(RechargeOrderSdkPPS(9, 6, 4)), Wire().u16(9).u32(4));
    RechargeOrderSdkAS withToken(9, 6, 4);
    EXPECT_EQ(rig::bodyOf(withToken), Wire().u32(6).u16(9).str("").u32(4));

    // The text is split at its first comma only, so later commas stay in the time: "a,b,c" gives
    // "a" and "b,c".
    const auto amigo = rig::decode<RechargeOrderSdkAmigo>(Wire().str("a,b,c"), 9, 6, 4);
    EXPECT_EQ(amigo->getOrderInfo(), "a");
    EXPECT_EQ(amigo->getSubmitTime(), "b,c");
    EXPECT_EQ(rig::decode<RechargeOrderSdkAmigo>(Wire().str("whole"), 9, 6, 4)->getSubmitTime(), "");

    // Whether the reply's amount counts depends on the channel. This order takes the 12 from the
    // reply, while the Gfan and 360 orders below read past it and keep the 6 they were made with.
    EXPECT_EQ(rig::decode<RechargeOrderSdkAYY>(Wire().str("o").u32(12).str("u"), 9, 6, 4)->getPrice(), 12u);
    EXPECT_EQ(RechargeOrderSdkMZW(9, 6, 4).getmoney(), 6);
    EXPECT_EQ(rig::decode<RechargeOrderSdkGfan>(Wire().str("o").u32(12), 9, 6, 4)->getPrice(), 6u);
    const auto with360 = rig::decode<RechargeOrderSdk360>(Wire().str("o").u32(12).str("back"), 9, 6, 4);
    EXPECT_EQ(with360->getCallBackURL(), "back");
    EXPECT_EQ(with360->getPrice(), 6u);
}

TEST_F(ChannelRechargeTest, AStoreFinishesATransactionOnlyOnTheReplyToItsOwnReceipt) {
    openFor(50, 1684);
    CInAppPurchase* store = CInAppPurchase::getInstance();
    ASSERT_NE(store->getPurchaseCallBack(), nullptr);
    tap("cz");
    // For the store this order comes first, and the transaction's receipt is sent separately
    // afterwards.
    server.expect(0x4CC2, Wire().u32(6).u16(1684).u32(4));
    server.reply(0x4CC3);

    // An unfinished transaction from before, then the purchase.
    TransactionCallBackFun("receipt-0");
    server.expect(0x4C1D, Wire().u32(800).u16(1684).str("receipt-0"));
    // The id is noted before its receipt goes out, as the reply can only finish a transaction that
    // the store has listed.
    store->addRransactionID("t1");
    store->getPurchaseCallBack()->purchaseListener("receipt-1", "t1");
    server.expect(0x4C1D, Wire().u32(800).u16(1684).str("receipt-1"));
    // Both replies look the same, so only their order ties them to a receipt. This one answers
    // receipt-0, and t1 must stay listed until the second reply.
    server.reply(0x4C1E, Wire().str("").str(""));
    EXPECT_THAT(store->getTransactionIds(), testing::ElementsAre("t1"));

    server.reply(0x4C1E, Wire().str("").str(""));
    EXPECT_TRUE(store->getTransactionIds().empty());
}

TEST_F(ChannelRechargeTest, TheDesktopsStoreCancelsEachPurchaseSoTheWaitEnds) {
    openFor(50, 1684);
    tap("cz");
    server.expect(0x4CC2);
    server.reply(0x4CC3);
    settle();

    // The wait must end although no receipt is sent, or the player would be held by a purchase
    // that will not come.
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
    server.expectNothing();
}

class PrepaidCardTest : public rig::GameTest {};

TEST_F(PrepaidCardTest, TheNumberIsAskedFirstAndThePasswordIsScrambledAndMasked) {
    open(RechargeCardInput::create(1, 50, "card of 50", "A", {480, 320}));
    // Tapped with no number typed, the button opens a prompt instead of sending the card. The
    // prompt is dismissed before the fields are filled.
    tap("bt1");
    frames(2);
    EXPECT_TRUE(sees("\"Type the card's number.\""));
    tap("PopUpUI/but1");
    frames(2);

    type("sr1", "123");
    // The key's remainder 2 and the 3 make 5, so p (112) becomes u (117) and w (119) becomes |
    // (124), which is the text in the request below.
    type("sr2", "pw");
    EXPECT_TRUE(node<ui::UEPTextInput>("sr2")->getTextField()->getTextField()->isSecureTextEntry());
    EXPECT_FALSE(node<ui::UEPTextInput>("sr1")->getTextField()->getTextField()->isSecureTextEntry());
    tap("bt1");
    frames(2);
    // The card is sent only after this second confirmation, not by the tap on bt1 itself.
    tap("PopUpUI/but1");
    // "A" is 65, so each byte rises by 65 mod 7 and 3.
    server.expect(0x4C02, Wire().u8(1).u32(50).str("123").str("u|").u16(0).u32(6));
    EXPECT_EQ(RechargeCardInput::passEncode("pw", ""), "pw");
}

}  // namespace
}  // namespace velora
