#include "Classes/items/records/ItemActionMessages.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/items/records/PropItemData.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::Wire;
using rig::WireItem;

engine::Ref<PropItemDetailCommonData> detail(const Wire& body) {
    return rig::decode<VipItemDetailNetMsg>(body, 1)->getDetailData();
}

Wire attributes(const std::vector<std::pair<int, int>>& lines) {
    Wire list = Wire().u8(lines.size());
    for (const auto& [type, value] : lines) {
        list.u32(type).u32(value);
    }
    return list;
}

TEST(ItemRecords, ComparingTellsACountFromAMoveFromAnotherItem) {
    const std::vector<std::pair<std::function<void(PropItemData&)>, int>> cases = {
        {[](auto& item) { item.subType = 1, item.isNew = true; }, 0},
        {[](auto& item) { item.num = 1; }, 1},
        {[](auto& item) { item.num = 1, item.pos = 1; }, 2},
        {[](auto& item) { item.pos = 1, item.uId = 1; }, 3},
        {[](auto& item) { item.smeltLv = 1; }, 3},
    };
    for (const auto& [change, difference] : cases) {
        PropItemData other;
        change(other);
        EXPECT_EQ(PropItemData().compare(&other), difference);
    }
}

TEST(ItemRecords, RefreshingKeepsTheLimitAndTakesTheSearchIdOnlyForMercenaryEquipment) {
    PropItemData item, newer;
    item.limitBuyNum = 5;
    newer.name = "Axe";
    newer.setSearchId(7);
    item.fresh(&newer);
    EXPECT_EQ(std::tuple(item.name, item.limitBuyNum, item.getSearchId()), std::tuple("Axe", 5, 0u));
    newer.itemType = 15;
    item.fresh(&newer);
    EXPECT_EQ(item.getSearchId(), 7u);
}

TEST(ItemRecords, TheDetailOfEquipment) {
    Wire body = WireItem{.itemType = 1, .subType = 6}.detailHead().u8(2).u8(3).u8(2).u8(1).u8(4).zeros(8);
    body.add(attributes({{105, 20}, {104, 10}, {105, 30}})).u8(2).add(attributes({{105, 8}}));
    body.u8(3).u8(2).u32(1).u32(0).u32(1).u32(55).str("Ruby").u8(0).u16(9).u8(4).add(attributes({{104, 1}, {105, 2}}));
    body.u8(1).str("Owl").u8(0).u8(1).str("Hat").u8(2).u8(1).str("+5").u8(1);
    body.u8(1).str("Burns").u32(100).u32(20).u32(3).u8(5).u8(1).str("Flame").u8(1).u8(0).add(
        attributes({{104, 3}, {105, 4}}));
    const auto read = detail(body.u8(0));

    const EquipAttrbute& equip = read->equip;
    EXPECT_EQ(std::tuple(equip.needSex, equip.equipPos, equip.subType, equip.proNum, equip.starLv),
              std::tuple(2, 3, 6, 2, 5));
    EXPECT_TRUE(equip.baseAttrs.empty());
    EXPECT_EQ(std::tuple(read->attrs.size(), read->attrs.at(1).maxValue), std::tuple(3u, 30u));
    EXPECT_EQ(equip.strengAttrs.at(0).maxValue, 8u);
    EXPECT_EQ(equip.holes.at(1).gemAttrs.at(0).maxValue, 1u);
    EXPECT_EQ(equip.magic.attrs.at(0).maxValue, 4u);
    EXPECT_EQ(std::tuple(equip.suit.parts.at(0).active, equip.suit.effects.at(0).active), std::tuple(false, true));
    EXPECT_EQ(std::tuple(equip.strengPower, equip.getGearScore()), std::tuple(20u, 123u));

    const Wire bare = WireItem{.itemType = 1}.detailHead().zeros(11 + 4).u8(2).zeros(1 + 13 + 1).str("").zeros(3 + 1);
    EXPECT_FALSE(detail(bare)->equip.hasSuit);
}

TEST(ItemRecords, TheTypeAndTheShopSelectTheSections) {
    EXPECT_EQ(detail(WireItem{.itemType = 16}.detailHead().u32(1).add(attributes({{104, 1}, {105, 2}})).u8(8))
                  ->attrs.at(0)
                  .maxValue,
              1u);
    EXPECT_EQ(detail(WireItem{.itemType = 30}.detailHead().u16(1).u16(2).u16(3).u8(0))->powerMax, 3);
    const auto hired = detail(WireItem{.itemType = 15}
                                  .detailHead()
                                  .u32(1)
                                  .u32(2)
                                  .u32(3)
                                  .u32(4)
                                  .str("a")
                                  .str("b")
                                  .u8(2)
                                  .u32(5)
                                  .u32(6)
                                  .str("c")
                                  .str("d")
                                  .u32(7)
                                  .u32(8)
                                  .u8(0));
    EXPECT_EQ(std::tuple(hired->mercenaryEquip->getCurLv(), hired->mercenaryEquip->getMaxExp(),
                         hired->mercenaryEquip->getIsLock()),
              std::tuple(2u, 4u, true));

    const auto offer = [](uint8_t source) { return WireItem().detailHead().zeros(9).u8(source); };
    EXPECT_EQ(detail(offer(3).u8(1).u32(50))->corpsShopInfo->getCostPrice(), 50u);
    EXPECT_EQ(detail(offer(4).u32(9).u32(8).u16(1).u8(0).u16(2).u16(-3).u32(4))
                  ->shopParam->getTryOnParam()
                  .at(0)
                  .getHorseOffset(),
              -3);
    EXPECT_EQ(detail(offer(4).u32(9).u32(8).u16(-1))->shopParam->getCurrentPrice(), 8u);
    EXPECT_EQ(detail(offer(6).u8(1).str("a").zeros(8).str("b").zeros(8))->braveAndPvPInfo->getShopType(), 6);
    EXPECT_EQ(detail(offer(7).str("a").u32(1).u32(2))->exchangeShopInfo->getNeedItemTempId(), 2u);
}

TEST(ItemRecords, DetailRequestsOutsideTheBags) {
    EXPECT_EQ(bodyOf(VipItemDetailNetMsg(9)), Wire().u32(9));
    EXPECT_EQ(bodyOf(EquipEvolveDetailNetMsg(1, 2, 3)), Wire().u64(1).u16(2).u64(3));
    EXPECT_EQ(bodyOf(ItemDetailShop(1, 2, 3, 4)), Wire().u16(1).u32(2));
    const uint8_t highVipLevel = 200;  // a level that a signed byte cannot hold
    EXPECT_EQ(ItemDetailShop(1, 2, highVipLevel, 4).getVIPLv(), 200);
    EXPECT_EQ(bodyOf(ItemDetailChatShow(1, 2)), Wire().u32(1).u64(2));
    EXPECT_EQ(rig::decode<ItemDetailRewardShow>(Wire().u32(5).add(WireItem().plainDetail()), 1)->rewardValue, 5u);
    const auto worn =
        rig::decode<MercenaryEquipItemDetailNetMsg>(Wire().zeros(16).add(WireItem().plainDetail()), 1, 2, 3);
    const auto* stamped = worn->getDetailData();
    EXPECT_EQ(std::tuple(stamped->ownerId, stamped->pos, stamped->uId), std::tuple(1u, 2, 3u));
}

TEST(ItemRecords, AUseThatNeedsConfirmationBecomesTheConfirmedRequest) {
    ItemUseNetMsg use(7, 0, 0);
    const Wire reply = Wire().u32(1).u16(2).str("Sure?").u64(8).u64(9);
    use.unhappyResult(rig::receivedPackage(0x2A01, reply, 1).get());
    EXPECT_EQ(use.getWarningText(), "Sure?");
    EXPECT_EQ(bodyOf(use), Wire().u64(7).zeros(13));
    use.unhappyResult(rig::receivedPackage(0x2A01, reply, 2).get());
    EXPECT_EQ(bodyOf(use), Wire().u64(8).u64(9).u8(1).u32(0));

    ItemDiscardNetMsg fashion(3, 7);
    EXPECT_EQ(fashion.getRequestType(), 0x6805);
    EXPECT_EQ(bodyOf(fashion), Wire().u16(3).u64(7).u16(1));
}

}  // namespace
}  // namespace velora
