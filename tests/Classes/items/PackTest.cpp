/*
 * Builds packs from encoded messages and checks how they keep items by slot, apply changes, and
 * hold the details that the server sends on request. A change arrives as a small pack of its own
 * that is applied to the bag, and listeners hear of it. Details come later and by separate
 * messages, so the tests play the server: they expect a request by its number and body, then
 * reply. A detail can outlast its item's slot or even its bag, by way of a recycle bin that packs
 * share.
 */
#include <limits>

#include "Classes/items/records/Pack.h"
#include "Classes/net/NewSendHandler.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::Wire;
using rig::WireItem;
using Command = tEPackCMDTppe;
using Type = tEPackBagType;

class PackTest : public rig::NetTest {
protected:
    // Encodes the items as a message body and lets Pack read it, so each pack here has passed
    // through the reader of the wire format.
    static engine::Ref<Pack> pack(Type type, const std::vector<WireItem>& items) {
        return Pack::createWithPartPackage(rig::receivedPackage(0, rig::itemList(items)).get(), type);
    }
    // Wraps the one item in a change set, the form in which changes reach a bag.
    void apply(Command command, const WireItem& item) { bag->updatePack2Pack(command, pack(Type::ChangeSet, {item})); }
    void fetchDetails() {
        bag->requestItemDetailCache();
        server.expect(0x2515, Wire());
        // The reply has two details, for slots 3 and 50. The bag has nothing in slot 50, so each
        // test that fetches also covers a detail without an item.
        server.reply(0x2516, Wire().u16(2).u16(3).add(potion.plainDetail()).u16(50).add(potion.plainDetail()));
    }
    // The slot must hold an item, for the entry is dereferenced; a null result means an item
    // without a detail.
    PropItemDetailCommonData* detailAt(int slot) const { return bag->getItemAndDetail(slot)->getDetailData(); }

    // Stands before the bag because members are initialised in the order of declaration and the
    // bag is built from it.
    const WireItem potion{.pos = 3, .uId = 70, .num = 5};
    engine::Ref<Pack> bag = pack(Type::Bag, {potion});
};

// A count cut only to what the body could hold at the least size of an item: with longer names, the items past the
// last that was sent were read from nothing, each an empty item in slot 0 (65,534 of them for a fashion or mount change
// whose count is 65,535 before one long name).
TEST_F(PackTest, ACountThatRunsPastTheBodyReadsOnlyTheItemsThatBeginInIt) {
    const std::string longName(200, 'n');
    const std::vector<WireItem> sent = {{.pos = 4, .uId = 71, .name = longName},
                                        {.pos = 7, .uId = 72, .name = longName}};
    // A true count and the largest possible one have to give the same two slots; a made-up empty
    // item would add slot 0 to the list.
    for (const uint16_t count : {uint16_t{2}, uint16_t{0xFFFF}}) {
        Wire body = Wire().u16(count);
        for (const WireItem& item : sent) {
            body.add(item.wire());
        }
        const auto changes = Pack::createWithPartPackage(rig::receivedPackage(0x6804, body).get(), Type::ChangeSet);
        std::vector<int> slots;
        for (const auto& [slot, item] : changes->getItems()) {
            slots.push_back(slot);
        }
        EXPECT_THAT(slots, testing::ElementsAre(4, 7)) << count;
        EXPECT_EQ(changes->getItem(7)->name, longName) << count;
    }
}

// Slots are 16 bits with a sign, so a frame can fill more of them than a count of that type holds.
TEST_F(PackTest, ASizeBeyondWhatItsCountHoldsIsTheMostItHolds) {
    std::vector<WireItem> items;
    // 33,000 is 233 more than a signed 16-bit number can hold. Slots from 32,768 on read as
    // negative, and the size check on the items shows that none of them fell together.
    for (uint32_t slot = 0; slot < 33000; ++slot) {
        items.push_back({.pos = static_cast<uint16_t>(slot), .uId = slot});
    }
    const engine::Ref<Pack> full = pack(Type::Bag, items);
    ASSERT_EQ(full->getItems().size(), items.size());
    EXPECT_EQ(full->getPackSize(), 32767);
    EXPECT_EQ(full->getPackItemsSize(), 32767);
}

TEST_F(PackTest, CountsThatSumBeyondWhatAnIntHoldsSumToTheMost) {
    std::vector<WireItem> items;
    for (uint32_t slot = 0; slot < 33000; ++slot) {
        items.push_back({.pos = static_cast<uint16_t>(slot),
                         .tempId = 64,
                         .uId = slot,
                         .num = 0xFFFF,
                         .itemType = kItemComposeMaterial});
    }
    const engine::Ref<Pack> full = pack(Type::Bag, items);
    EXPECT_EQ(full->getItemsNumByTempId(64), std::numeric_limits<int>::max());
    EXPECT_EQ(full->getItemNumByType(kItemComposeMaterial), std::numeric_limits<int>::max());
}

TEST_F(PackTest, ListenersHearEveryAppliedCommandUntilTheyGo) {
    struct Grid : engine::Object, PackListener {
        void updateItem(Command command, PropItemData*, Type) override { heard.push_back(command); }
        std::vector<Command> heard;
    };
    auto grid = engine::makeRef<Grid>();
    bag->setListener(grid);
    // Registering twice must not make the grid hear a command twice.
    bag->setListener(grid);
    apply(Command::Add, {.pos = 4});
    // While updates are off the change is neither applied nor told: slot 4 is still filled at the
    // end. The delete of slot 3 comes after they are on again.
    bag->setUpdate(false);
    apply(Command::Delete, {.pos = 4});
    bag->setUpdate(true);
    bag->updateItem(Command::Delete, bag->getItem(3));
    EXPECT_THAT(grid->heard, testing::ElementsAre(Command::Add, Command::Delete));
    EXPECT_TRUE(bag->getItem(4) && !bag->getItem(3));
    // Nothing is checked after this; the bag only has to apply a change once the test has let go
    // of its listener.
    grid.reset();
    apply(Command::Delete, {.pos = 4});
}

TEST_F(PackTest, ANewCountKeepsTheDetailAndNewContentMarksItStale) {
    fetchDetails();
    const engine::Ref detail = detailAt(3);
    // Only the count differs, so it is copied into the detail, which stays valid.
    apply(Command::Update, {.pos = 3, .uId = 70, .num = 2});
    EXPECT_EQ(std::tuple(bag->getItem(3)->num, detail->num, detail->isRecycled), std::tuple(2, 2, false));
    // The quality differs, so the detail no longer describes the item. It stays attached for
    // display but is marked as recycled.
    apply(Command::Update, {.pos = 3, .uId = 70, .quality = 4});
    EXPECT_EQ(std::tuple(bag->getItem(3)->quality, detailAt(3), detail->isRecycled), std::tuple(4, detail.get(), true));
}

TEST_F(PackTest, AnItemThatMovesTakesItsDetailAlong) {
    fetchDetails();
    const engine::Ref detail = detailAt(3);
    apply(Command::Delete, potion);
    // Deleting the item sets the count of its detail to 0 but does not discard the detail, which
    // the next add finds by the same uId.
    EXPECT_EQ(detail->num, 0);
    apply(Command::Add, {.pos = 9, .uId = 70, .num = 5});
    EXPECT_EQ(detailAt(9), detail);
    EXPECT_EQ(std::tuple(detail->pos, detail->num, detail->isRecycled), std::tuple(9, 5, true));
    apply(Command::Add, {.pos = 10, .uId = 71});
    EXPECT_EQ(detailAt(10), nullptr);

    // Only slot 10 is asked for. The recycled detail in slot 9 counts as present, so no request
    // goes out for it.
    bag->requestNullItemDetail();
    server.expect(0x2509, Wire().u16(10).u64(71));
    server.expectNothing();
}

TEST_F(PackTest, ASortedBagRecoversTheDetailsOfTheOldOne) {
    fetchDetails();
    const engine::Ref detail = detailAt(3);
    bag->copyDetailToRecycleBin();
    const auto sorted = pack(Type::Bag, {{.pos = 0, .uId = 99}});  // another item of the same template
    sorted->recoverDetailFromRecycleBin();
    // The uId changed from 70 to 99, so the match is made by template id, which is 100 for both.
    EXPECT_EQ(sorted->getItemAndDetail(0)->getDetailData(), detail);

    sorted->copyDetailToRecycleBin();
    // The sorted bag has just put its detail in the bin and is still alive, yet the end of the old
    // bag leaves nothing to be found there.
    bag.reset();
    EXPECT_EQ(Pack::getSameIdDetail(100), nullptr);
}

TEST_F(PackTest, ADetailRequestOutlivesItsReplyAndCanBeSentAgain) {
    rig::Inbox window;
    for (const char* name : {"Old", "New"}) {
        bag->requestItemDetail(bag->getItemAndDetail(3), &window);
        server.reply(0x250A, WireItem{.name = name}.plainDetail());
        // The message must still lead back to its item after the reply has been handled, as a
        // window may read it late.
        EXPECT_EQ(bag->getItemByDetaiMsg(window.last<ItemDetailTempNetMsg>()), bag->getItem(3));
        window.messages.clear();
        // The second round shows that an item with a detail can be asked for again and that the
        // new answer replaces the old.
        EXPECT_EQ(detailAt(3)->name, name);
    }
}

// A bag pushed again and again while the details of the last are asked for: each new pack hears the answer under way
// rather than ask once more, so that a server that pushes and never answers piles up no requests.
TEST_F(PackTest, ANewPackJoinsTheDetailsAlreadyAskedForItsKindOfBag) {
    bag->requestItemDetailCache();
    // Takes the first request off the server's list, so that the later check for silence sees only
    // what the 300 packs sent.
    server.expect(0x2515, Wire());
    std::vector<engine::Ref<Pack>> pushed;
    for (int push = 0; push < 300; ++push) {
        pushed.push_back(pack(Type::Bag, {potion}));
        pushed.back()->requestItemDetailCache();
    }
    EXPECT_EQ(NewSendHandler::heldSendings(), 1u);
    server.expectNothing();
    server.reply(0x2516, Wire().u16(1).u16(3).add(potion.plainDetail()));
    // The one answer reaches both the first bag and the last pack, which never sent a request of
    // its own.
    EXPECT_NE(detailAt(3), nullptr);
    EXPECT_NE(pushed.back()->getItemAndDetail(3)->getDetailData(), nullptr);

    // Answered, the next pack asks anew.
    pack(Type::Bag, {potion})->requestItemDetailCache();
    server.expect(0x2515, Wire());
}

TEST_F(PackTest, EachKindOfBagAsksInItsOwnWay) {
    const Wire slotAndId = Wire().u16(3).u64(70);
    // With byInstance 1 the id is the item's own uId, 70; with 0 it is the template id, 100. The 8
    // is the control id set in the loop.
    const auto offer = [](uint32_t flag, uint8_t byInstance, uint64_t id) {
        return Wire().u32(flag).u64(8).u8(byInstance).u64(id).u8(0);
    };
    const std::vector<std::tuple<int, uint16_t, Wire>> cases = {
        {2, 0x2808, slotAndId},
        {5, 0x6807, slotAndId},
        {6, 0x2907, Wire().u64(8).add(slotAndId)},
        {7, 0x7102, slotAndId},
        {8, 0x6E42, Wire().u64(8).u64(70).u16(3)},
        {9, 0x260B, offer(0, 0, 100)},
        {11, 0x260B, offer(0, 1, 70)},
        {13, 0x220E, Wire().u32(6).u8(2).u64(70)},
        {15, 0x260B, offer(4, 0, 100)},
        {16, 0x260B, offer(2, 0, 100)},
        {17, 0x260B, offer(0x1000, 0, 100)},
    };
    for (const auto& [type, request, body] : cases) {
        const auto other = pack(static_cast<Type>(type), {potion});
        // Control id and pack id get different values, so each body shows which of them that kind
        // of bag sends, if either.
        other->setControlId(8);
        other->setPackId(6);
        other->requestNullItemDetail();
        server.expect(request, body);
    }
    // These two send nothing: a change set for single details, a mercenary bag for the whole
    // cache.
    pack(Type::ChangeSet, {potion})->requestNullItemDetail();
    pack(Type::MercenaryBag, {potion})->requestItemDetailCache();
    server.expectNothing();
}

TEST_F(PackTest, LookUps) {
    bag = pack(Type::Bag, {{.pos = 5, .uId = 3, .num = 4, .itemType = 3, .subType = 2, .isNew = 1},
                           {.pos = 1, .uId = 1, .num = 0, .itemType = 3, .subType = 1, .isNew = 1},
                           {.pos = 2, .uId = 2, .num = 6},
                           {.pos = 7, .tempId = 101, .uId = 4, .isNew = 2}});
    // Three items have template 100, with counts 4, 0 and 6. The sum is 10, but the one with count
    // 0 is left out of the list.
    EXPECT_EQ(std::tuple(bag->getItemsByTempId(100).size(), bag->getItemsNumByTempId(100)), std::tuple(2u, 10));
    EXPECT_EQ(std::tuple(bag->countTypeItem(kItemGem), bag->countTypeItem(kItemGem, {2}), bag->getItemID(kItemGem)),
              std::tuple(2, 1, 1u));
    // The search runs from the highest slot down and passes over slot 7, whose isNew is 2, to
    // reach slot 5.
    EXPECT_EQ(bag->rfindNewItem()->uId, 3u);
    EXPECT_TRUE(bag->isFull());

    bag->getItem(2)->isLock = 1;
    auto from = bag->getItems().begin();
    // Starting at slot 1, the search passes the item with uId 1 and the locked one in slot 2. It
    // moves the iterator along, so the next search begins after slot 5 and finds no gem.
    EXPECT_EQ(bag->findItem(from, uint64_t{1})->uId, 3u);
    EXPECT_EQ(bag->findItem(++from, kItemGem), nullptr);

    const Pack copy(bag.get());
    // The copy shares its entries with the original instead of making new ones.
    EXPECT_EQ(copy.getItemAndDetail(5), bag->getItemAndDetail(5));
}

}  // namespace
}  // namespace velora
