/*
 * Pins the byte layout of the dungeon messages by hand-building bodies field by field. Incoming
 * bodies are decoded and checked through getters; outgoing requests are compared with the exact
 * bytes expected, so a reordered or resized field fails here.
 */
#include "Classes/dungeons/records/UnderCityMessages.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::decode;
using rig::Wire;

TEST(DungeonMessages, EachFlagHasItsOwnSense) {
    const Wire entry = Wire().u32(7).str("Crypt").u32(3).u8(1).u32(600).u8(2).u8(20).str("Level 20").u8(3);
    const auto list = decode<UnderCityListNetMsg>(Wire().u8(1).str("One").u8(1).add(entry), 0);
    const UnderCityChapterItemData& dungeon = list->getChapterList().at(0).getChapterItemList().at(0);
    EXPECT_FALSE(dungeon.getUnLock());
    EXPECT_EQ(dungeon.getMopUpTime(), 600.0f);

    const Wire body =
        Wire().u32(7).str("Crypt").str("Clear it").u16(2).u16(3).u8(2).u8(0).u32(0).u8(0).u8(0).u8(6).u8(1).u8(0);
    // The gold checked below is 20, the second of these four trailing numbers; giving each a
    // different value exposes a swapped read.
    const auto detail = decode<UnderCityDetailNetMsg>(Wire(body).u32(10).u32(20).u32(30).u32(40).u8(1), 7, 0);
    EXPECT_FALSE(detail->getCanMopUp());
    EXPECT_TRUE(detail->getUnLock());
    EXPECT_TRUE(detail->getIsFirst());
    EXPECT_EQ(detail->getAwardGold(), 20u);
}

TEST(DungeonMessages, AgreeingToAFeeSendsTheSameRequestAgain) {
    UnderCityMopUpNetMsg mopUp(7, 1, 0, 5);
    mopUp.setEnterType(1);
    // The enter type set above travels as the last byte; the enter request below, where none is
    // set, ends in 0.
    EXPECT_EQ(bodyOf(mopUp), Wire().u32(7).u8(1).u64(0).u8(5).u8(1));
    EXPECT_EQ(bodyOf(UnderCityEnterNetMsg(7, 1, 12)), Wire().u32(7).u8(1).u32(12).u8(0));

    UnderCityFinishMopUpNetMsg finish(7, 59);
    // A refusal still carries a body: its 120 replaces the 59 given at construction.
    finish.unhappyResult(rig::receivedPackage(0x4312, Wire().u32(120), 1).get());
    EXPECT_EQ(finish.getMopUpTime(), 120u);
}

TEST(DungeonMessages, CardsAlternateTheirTypesAndFees) {
    UnderCityReward reward;
    // After the count of 2, each card is a type byte then its fee: (0, 0) and (1, 50). Reading all
    // types before all fees would misalign everything after the first type.
    rig::readWhole(Wire().u32(10).u32(20).u8(2).u8(0).u32(0).u8(1).u32(50).u8(1).u8(3),
                   [&](NetPackage* package) { reward.read(package); });
    EXPECT_THAT(reward.getCardFee(), testing::ElementsAre(0u, 50u));
    EXPECT_EQ(reward.getneedVip(), 3);
}

}  // namespace
}  // namespace velora
