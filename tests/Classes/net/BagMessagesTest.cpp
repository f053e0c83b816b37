/*
 * Checks how bag, equipment, store and mail messages turn wire bytes into objects, and which bytes
 * the requests write. Replies are built field by field with Wire, decoded into a message, and the
 * pack or fields it then holds are compared with the values put in. Requests go the other way:
 * bodyOf gives the written body, which must equal a Wire built by hand. Field order and width are
 * therefore part of what is tested, so a change to a message's layout has to be made here too.
 */
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/net/bags/BagOperationMessages.h"
#include "Classes/net/standalone/ItemResponses.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::decode;
using rig::fullBag;
using rig::itemList;
using rig::Wire;
using rig::WireItem;

TEST(BagMessages, SnapshotsBecomePacks) {
    // Items are looked up by their pos, not by their place in the list: the single record sent is
    // found at 3.
    const auto bag = decode<EquipBagPackNetMsg>(fullBag(60, 40, {{.pos = 3, .uId = 70}}))->pack;
    EXPECT_EQ(std::tuple(bag->getTotalPackSize(), bag->getTotalUnlockedSize(), bag->getItem(3)->uId),
              std::tuple(60, 40, 70u));
    EXPECT_EQ(bag->getPackType(), tEPackBagType::Bag);

    // After the items come one byte and three u32 values, 13 bytes in all; the 20, 3 and 7 end up
    // on the item itself.
    const auto hired = decode<MercenaryBagPackNetMsg>(fullBag(9, 9, {{}}).u8(1).u32(20).u32(3).u32(7))->pack;
    EXPECT_EQ(std::tuple(hired->getItem(0)->smeltExp, hired->getItem(0)->smeltLv, hired->getItem(0)->getSearchId()),
              std::tuple(20u, 3u, 7u));

    EXPECT_EQ(bodyOf(StorePackNetMsg(5)), Wire().u64(5));
    // The reply body holds no control id. The 5 is given to the message when it is made, and the
    // message passes it on to the pack.
    EXPECT_EQ(decode<StorePackNetMsg>(fullBag(9, 9, {}), 5)->pack->getControlId(), 5u);
    const auto sorted = decode<TrimStorePackNetMsg>(fullBag(9, 9, {}).u32(30), 5);
    EXPECT_EQ(std::tuple(sorted->pack->getControlId(), sorted->coolTime), std::tuple(5u, 30u));
}

TEST(BagMessages, WornItemsAboveTheTwelfthPartAreFashion) {
    // The two records sit on either side of the boundary: equipPos 12 stays in pack, while 13 goes
    // to fashionPack under its own pos.
    const Wire worn = itemList({{.pos = 1, .equipPos = 12}, {.pos = 2, .equipPos = 13}});
    const auto all = decode<RoleEquipNetMsg>(worn);
    EXPECT_TRUE(all->pack->getItem(1) && !all->pack->getItem(2) && all->fashionPack->getItem(2));
    const auto changed = decode<RoleEquipChangeNetMsg>(Wire().u8(1).add(worn));
    EXPECT_TRUE(changed->pack->getItem(1) && !changed->pack->getItem(2) && changed->fashionPack->getItem(2));
    EXPECT_EQ(changed->command, tEPackCMDTppe::Delete);
}

/// A message that has read `body`, which its count overruns.
template <typename Message>
engine::Ref<Message> decodeShort(const Wire& body) {
    auto message = engine::makeRef<Message>();
    // The response type comes from the message itself, so one helper serves every message type
    // tried below.
    message->read(rig::receivedPackage(message->getResponseType(), body).get());
    return message;
}

// A count beyond what the body holds: the records read past its end were never sent, and a count of 65,535 over a
// short body read that many of them, each into the bag.
TEST(BagMessages, ACountBeyondTheBodyAddsNoItemThatWasNotSent) {
    // The count says 3 but one record follows, at slot 4. Slot 0 is checked as well because a
    // record made of nothing but zeros would land there.
    const Wire items = Wire().u16(3).add(WireItem{.pos = 4, .name = ""}.wire());
    const auto bag = decodeShort<EquipBagPackNetMsg>(Wire().u16(60).u16(40).add(items))->pack;
    EXPECT_TRUE(bag->getItem(4) && !bag->getItem(0));
    const auto changes = decodeShort<EquipBagChangeNetMsg>(Wire().u8(2).u8(9).add(items))->pack;
    EXPECT_TRUE(changes->getItem(4) && !changes->getItem(0));
    const auto hired = decodeShort<MercenaryBagPackNetMsg>(Wire().u16(9).u16(9).add(items).zeros(13))->pack;
    EXPECT_TRUE(hired->getItem(4) && !hired->getItem(0));
    const auto worn = decodeShort<RoleEquipNetMsg>(items);
    EXPECT_TRUE(worn->pack->getItem(4) && !worn->pack->getItem(0));
    const auto wornChanges = decodeShort<RoleEquipChangeNetMsg>(Wire().u8(1).add(items));
    EXPECT_TRUE(wornChanges->pack->getItem(4) && !wornChanges->pack->getItem(0));
}

TEST(BagMessages, OnlyWarehouseChangesLackTheSkippedByte) {
    const Wire items = itemList({{.pos = 4}});
    // The 2 is the command and the 9 is the byte that is skipped before the item count.
    EXPECT_TRUE(decode<EquipBagChangeNetMsg>(Wire().u8(2).u8(9).add(items))->pack->getItem(4));
    EXPECT_TRUE(decode<FashionBagChangeNetMsg>(Wire().u8(2).u8(9).add(items))->pack->getItem(4));
    EXPECT_TRUE(decode<MercenaryBagChangeNetMsg>(Wire().u8(2).u8(9).add(items).zeros(13))->pack->getItem(4));
    // Here the count follows the command directly; skipping a byte would shift the count and every
    // field after it.
    EXPECT_TRUE(decode<StoreBagChangeNetMsg>(Wire().u8(2).add(items))->pack->getItem(4));
}

TEST(BagMessages, MovesAndPurchases) {
    EXPECT_EQ(bodyOf(ToEquipNetMsg(3, 70)), Wire().u16(3).u64(70));
    StorePackTakeInNetMsg move;
    move.setRequestData(1, 70, 2, 5);
    // The wire order differs from the argument order: the third argument, 2, is written before the
    // 70.
    EXPECT_EQ(bodyOf(move), Wire().u64(1).u16(2).u64(70).u16(5));

    StorePackAddSizeFeeNetMsg fee;
    fee.setNpcId(6);
    fee.setItemIndex(41);
    EXPECT_EQ(bodyOf(fee), Wire().u64(6).u32(41));
    StorePackAddSizeNetMsg purchase;
    purchase.setNpcId(6);
    // With no item index set, the field is still sent, as 0.
    EXPECT_EQ(bodyOf(purchase), Wire().u64(6).u32(0));
    rig::readInto(purchase, Wire().u8(4));
    EXPECT_EQ(purchase.slotCount, 4);

    // The first byte picks the layout after the text: 0 is followed by a u16 slot count, 1 by four
    // u32 values, the last of which is y.
    EXPECT_EQ(decode<PackSackExtSizeNotifyMsg>(Wire().u8(0).str("More?").u16(5))->slotCount, 5);
    EXPECT_EQ(decode<PackSackExtSizeNotifyMsg>(Wire().u8(1).str("Go").u32(1).u32(2).u32(3).u32(4))->y, 4);
}

TEST(BagMessages, StandaloneRepliesCarryItemsWithTheirSlots) {
    const Wire item = WireItem{.name = "Gem"}.wire();
    MailInfoReponse mail;
    rig::readWhole(Wire().zeros(10).str("").u32(0).str("").str("").u16(1).add(item).zeros(10),
                   [&](NetPackage* p) { mail.read(p); });
    EXPECT_EQ(mail.attachments.at(0).name, "Gem");
    SoulStoneDetailResponse stone;
    rig::readWhole(Wire().zeros(6).u32(0).u32(0).u32(1).zeros(4).add(item), [&](NetPackage* p) { stone.read(p); });
    EXPECT_EQ(stone.detail.materials.at(0).item.name, "Gem");
    // A lone zero u32 must be enough for a reply with nothing in it; the test is that reading it
    // goes through.
    rig::readWhole(Wire().u32(0), [](NetPackage* p) { PublishedOrderResponse().read(p); });
}

}  // namespace
}  // namespace velora
