/*
 * Checks the byte layout of shop, recharge and VIP messages without a running game. Messages that
 * the client sends are written out and compared with a hand-built body, while those it receives
 * are parsed from such a body and read through their getters or fields, so a field moved or
 * resized on either side shows up here.
 */
#include "Classes/app/config/PublicConst.h"
#include "Classes/shop/records/MallMessages.h"
#include "Classes/shop/records/RechargeMessages.h"
#include "Classes/shop/records/VipMessages.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::decode;
using rig::Wire;

TEST(MallMessages, OnlyTheFirstTwoHotOffersStandApart) {
    Wire body = Wire().u16(3).u16(5);
    // Packs 1, 3 and 4 carry hot value 1. The first two are set apart, so pack 4 stays among the
    // normal offers, as does pack 0, whose value is 2.
    for (uint16_t pack = 0; const uint8_t hot : {2, 1, 0, 1, 1}) {
        body.u32(1001).u16(pack++).str("Potion").u8(0).u32(5).u32(8).u8(0).u8(hot).u16(64).u32(1).u16(0).zeros(21);
    }
    const auto area = decode<ShopAreaDteailNetMsg>(body, 1, 0);

    EXPECT_THAT(area->getHotIndex(), testing::ElementsAre(1, 3));
    const auto pack = [](uint16_t id) { return testing::Property(&ShopItem::getPackId, id); };
    EXPECT_THAT(area->getShopItemListOnlyNormal(), testing::ElementsAre(pack(0), pack(2), pack(4)));
    EXPECT_EQ(bodyOf(ShopBuyTryOnNetMsg({7, 8})), Wire().u16(2).u16(7).u16(8));
}

TEST(RechargeMessages, EveryOrderButTheAppStoresEndsWithThePlatform) {
    // Set before any order is built, since this value is the u32 3 that ends the bodies below.
    PublicConst::getInstance()->setPlatform(3);
    EXPECT_EQ(bodyOf(RechargeUmpayNetMsg(30, 9)), Wire().u32(30).u16(9).u32(3));
    EXPECT_EQ(bodyOf(RechargeMo9PayNetMsg(30, 9)), Wire().u32(30).u16(9).str("CN").str("CNY").u32(3));
    EXPECT_EQ(bodyOf(RechargeCardSubmitNetMsg(1, 50, "12", "xy", 9)),
              Wire().u8(1).u32(50).str("12").str("xy").u16(9).u32(3));
    EXPECT_EQ(bodyOf(RechargeAppStoreNetMsg(30, 9, "paid")), Wire().u32(30).u16(9).str("paid"));

    const auto cards =
        decode<RechargeCardListNetMsg>(Wire().str("key").u8(0).u8(1).u32(50).u32(0).str("Fifty").u8(0), 0);
    EXPECT_EQ(cards->getChannelInfo()[1].at(0).getText(), "Fifty");
}

TEST(VipMessages, FundsNestTheirLines) {
    // The u8 2 counts the nested lines, each a pair of u32 words: (1, 2), then (3, 4), so the last
    // word of the second line is 4.
    const auto funds = decode<VipFundsNetMsg>(Wire().u8(1).u8(1).u32(7).zeros(11).u8(2).u32(1).u32(2).u32(3).u32(4));
    EXPECT_EQ(funds->m_pData->m_vList.at(0).m_vDetails.at(1).m_nWord1, 4u);
}

}  // namespace
}  // namespace velora
