/*
 * Runs the strengthen cache and its messages on hand-built byte bodies, with no window involved.
 * The cache tests send a request, match its opcode on the fake server, return the paired reply and
 * read the result through the getters. The message tests need no server: they compare the bytes a
 * constructor leads to, or read bodies straight into a message.
 */
#include "Classes/strengthen/records/GemMessages.h"
#include "Classes/strengthen/records/RefineMessages.h"
#include "Classes/strengthen/records/StarAndMagicMessages.h"
#include "Classes/strengthen/records/StrengthenCache.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::decode;
using rig::Wire;

/// An entry of the refine costs, with one material whose template is the level.
Wire costEntry(uint16_t level, uint32_t part, uint32_t money) {
    // The level precedes the part here, while getRefineCostMaterial() takes the part first. The
    // 16-bit 1 counts the materials, so the four numbers after it must form exactly one.
    return Wire().u16(level).u32(part).u32(0).u32(money).u16(1).u32(level).u32(5).u32(2).u32(1);
}

class StrengthenCacheTest : public rig::NetTest {
protected:
    // The member below is initialised before this body runs, so getInstance() has been called by
    // the time 0x2B4A is looked for.
    StrengthenCacheTest() { server.expect(0x2B4A); }

    StrengthenCache& cache = *StrengthenCache::getInstance();
};

// Of two entries for level 1 and part 4 the first, 100, is kept. A forced request empties the
// table at once, so lookups give null until its reply comes.
TEST_F(StrengthenCacheTest, ATableIsAskedForUntilItHasArrivedAndThenOnlyByForce) {
    cache.requestRefineCostConfig(false, false);
    server.expect(0x2B40);
    cache.requestRefineCostConfig(false, false);
    server.expect(0x2B40);
    server.reply(0x2B41, Wire().u32(2).add(costEntry(1, 4, 100)).add(costEntry(1, 4, 999)));
    EXPECT_EQ(cache.getRefineCostMaterial(4, 1)->money, 100u);

    cache.requestRefineCostConfig(false, false);
    server.expectNothing();
    cache.requestRefineCostConfig(false, true);
    server.expect(0x2B40);
    EXPECT_EQ(cache.getRefineCostMaterial(4, 1), nullptr);
}

// From 2 to 5 the sum is 0 because level 2 has no entry, though 3 and 4 have. From 3 to 5 it is 30
// + 40 = 70.
TEST_F(StrengthenCacheTest, ASumLeavesOutItsLastLevelAndPutsLaterItemsFirst) {
    cache.requestRefineCostConfig(false, false);
    server.reply(0x2B41, Wire().u32(3).add(costEntry(3, 1, 30)).add(costEntry(4, 1, 40)).add(costEntry(5, 1, 50)));

    StrengCostMaterial sum;
    cache.getRefineCostMaterial(&sum, 1, 2, 5);
    EXPECT_EQ(sum.money, 0u);
    cache.getRefineCostMaterial(&sum, 1, 3, 5);
    EXPECT_EQ(sum.money, 70u);
    ASSERT_EQ(sum.items.size(), 2u);
    EXPECT_EQ(sum.items[0].templateId, 4u);
}

// The second reply replaces level 2 with level 3, and of two values for attribute 104 the first,
// 55, stays.
TEST_F(StrengthenCacheTest, AnItemsAttributesAreRefilledAndADroppedRequestGetsNoReply) {
    for (const uint32_t level : {2, 3}) {
        cache.requestRefineAttrInfo(7, 1, 90);
        server.expect(0x2B42, Wire().u64(7).u16(1).u64(90));
        server.reply(0x2B43, Wire().u8(2).u32(10).u16(1).u32(level).u16(2).u16(104).u32(55).u16(104).u32(66));
    }
    EXPECT_EQ(cache.getRefineInfo(90)->getAttributes(),
              (std::map<uint32_t, std::map<uint16_t, int32_t>>{{3, {{104, 55}}}}));

    cache.requestRefineAttrInfo(7, 1, 90);
    cache.clearRefineAttrInfo();
    server.reply(0x2B43, Wire().u8(0).u32(0).u16(0));
    EXPECT_EQ(cache.getRefineInfo(90), nullptr);
}

// A recipe is found by its first number, 5, not by its second, 6.
TEST(StrengthenMessages, TheItemComesFirstWhateverTheConstructorTakes) {
    const Wire item = Wire().u64(7).u16(1).u64(90);
    EXPECT_EQ(bodyOf(StrengMagicItemBagNetMsg(2, 7, 1, 90)), Wire(item).u8(2));
    EXPECT_EQ(bodyOf(StrengEquipMountNetMsg(7, 1, 90, 3, 600)), Wire(item).u8(3).u32(600));
    EXPECT_EQ(bodyOf(EquipEvolveDetailNetMsg(7, 1, 90)), item);

    const auto recipes =
        decode<StrengGemCompConfigNetMsg>(Wire().u32(1).u32(5).u32(6).u32(9).str("Ruby").u8(2).u32(80).u16(0));
    EXPECT_EQ(recipes->findGemCompInfo(5)->cost.money, 80u);
    EXPECT_EQ(recipes->findGemCompInfo(6), nullptr);
}

// Reading does not clear the lists, so an object read twice holds both bodies in order of arrival.
TEST(StrengthenMessages, ASecondReplyAddsToTheListsOfTheFirst) {
    auto papers = engine::makeRef<StrengMagicItemBagNetMsg>(2, 7, 1, 90);
    auto holes = engine::makeRef<StrengEquipMountInfoNetMsg>(7, 1, 90);
    auto preview = engine::makeRef<StrengMagicPreInfoNetMsg>(7, 1, 90, 5);
    for (const uint8_t number : {1, 2}) {
        rig::readInto(*papers, Wire().u32(1).u32(100 + number).u16(3).u8(2).str("Paper").str("").u8(0));
        rig::readInto(*holes, Wire().u8(1).u8(number).u8(4).u32(0));
        rig::readInto(*preview, Wire().u32(50).u8(1).u32(number).u32(9));
    }
    ASSERT_EQ(papers->getItems().size(), 2u);
    EXPECT_EQ(std::pair(papers->getItems()[0].templateId, papers->getItems()[1].templateId), std::pair(101u, 102u));
    ASSERT_EQ(holes->getHoles().size(), 2u);
    EXPECT_EQ(holes->getHoles()[1].index, 2);
    ASSERT_EQ(preview->getAttributes().size(), 2u);
    EXPECT_EQ(preview->getAttributes()[0].attrType, 1u);
}

}  // namespace
}  // namespace velora
