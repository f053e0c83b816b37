/*
 * Feeds hand-built bodies to the message classes, then checks the fields they read or the bytes
 * they write. Apart from the fee case, a test goes straight through decode or bodyOf; the fee case
 * uses the NetTest fixture, where a pushed package reaches an inbox and the confirmation goes back
 * to the server. Wire appends fields in call order, so the order and widths written here are the
 * format the classes are held to. Neighbouring values tend to differ, so that a getter taken from
 * the wrong field shows up as a wrong number.
 */
#include "Classes/net/contests/GuildBattleMessages.h"
#include "Classes/net/contests/PvpMessages.h"
#include "Classes/net/contests/RaidMessages.h"
#include "Classes/net/notices/FeeMessages.h"
#include "Classes/net/notices/PromptMessages.h"
#include "Classes/net/notices/RewardMessages.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::decode;
using rig::Wire;
using FeeMessages = rig::NetTest;

TEST_F(FeeMessages, ANoticeGoesBackAsItsConfirmation) {
    rig::Inbox inbox;
    NewSendHandler::listenTo<FeeNoticeNetMsg>(&inbox);
    // Two counted lists follow the first two numbers: two u32 entries (10 and 20), then one u64
    // entry (30).
    const Wire record = Wire().u16(4).u32(50).u16(2).u32(10).u32(20).u16(1).u64(30);
    // As signed 16-bit numbers the counts 0x8000 and 0xFFFF are -32768 and -1. Both lists must
    // come out empty, so the confirmation carries two zero counts instead of echoing the negative
    // ones.
    const Wire negativeCounts = Wire().u16(4).u32(50).u16(0x8000).u16(0xFFFF);
    for (const auto& [sent, returned] :
         {std::pair(record, record), std::pair(negativeCounts, Wire().u16(4).u32(50).u16(0).u16(0))}) {
        // The text goes onto a copy of the body, because the confirmation repeats the numbers and
        // lists but not the text.
        server.push(0x4C16, Wire(sent).str("Pay?"));
        const auto fee = inbox.last<FeeNoticeNetMsg>()->takeFeeInfo();
        EXPECT_EQ(fee->getInfo(), "Pay?");
        // The confirmation is built from the notice's own record, so a list entry lost in reading
        // would be missing here too.
        NewSendHandler::sendNetMsg(new FeeOKNetMsg(*fee));
        server.expect(0x4C17, returned);
    }
}

TEST(NoticeMessages, ARechargePromptHasAPlaceOnlyWhenItsFlagIsOne) {
    const Wire prompt = Wire().str("Buy").u16(5).u32(1).str("Yes").u32(2).str("No");
    // Flag 1 is followed by two u32 and two u16 values; the last of them, 6, is the y position.
    EXPECT_EQ(decode<OpenRechargeNetMsg>(Wire(prompt).u8(1).u32(3).u32(4).u16(5).u16(6))->getPos_y(), 6);
    // With flag 2 the body stops at the flag. The texts read before it must still be there.
    EXPECT_EQ(decode<OpenRechargeNetMsg>(Wire(prompt).u8(2))->getBtnRightText(), "No");
}

TEST(NoticeMessages, Prompts) {
    // The byte is inverted: 0 means first, and a nonzero value such as 5 means not first.
    EXPECT_TRUE(decode<StoryStartNetMsg>(Wire().str("s").u8(0))->getFirst());
    EXPECT_FALSE(decode<StoryStartNetMsg>(Wire().str("s").u8(5))->getFirst());
    EXPECT_EQ(decode<CornerInfoMarnorNetMsg>(Wire().u8(1).u8(2).u32(3))->getCount(), 3u);
    EXPECT_EQ(bodyOf(PlayerHelpOverNetMsg(6)), Wire().u32(6));
}

// Before a reply the table is unset, and a reply with count 0 sets it to an empty one. Callers can
// thus tell "not yet known" from "no gates".
TEST(NoticeMessages, AnEmptyTableOfGatesIsNotAMissingOne) {
    EXPECT_FALSE(GameFunctionLimitNetMsg().getFunctionLimitInfo());
    EXPECT_TRUE(decode<GameFunctionLimitNetMsg>(Wire().u32(0))->getFunctionLimitInfo());
    // The entry is copied out, so it does not depend on the temporary that decode returns.
    const auto gate = decode<GameFunctionLimitNetMsg>(Wire().u32(1).u32(100).u32(12).u8(2).str("Rats").u8(3))
                          ->getFunctionLimitInfo()
                          ->at(0);
    EXPECT_EQ(std::tuple(gate.getFunctionLimitLevel(), gate.getFunctionLimitTaskName(), gate.getFunctionLimitVipLv()),
              std::tuple(12u, "Rats", 3));
}

TEST(NoticeMessages, RemindersAreKeptByKeyAndIdAndTheLastOneWins) {
    // Type 100 and id 7 are the same in the three reminders, so they differ only in key and text.
    const auto reminder = [](uint8_t key, const char* text) { return Wire().u8(100).u8(key).u32(7).u32(60).str(text); };
    const auto data =
        decode<NotificationDataNetMsg>(Wire().u8(3).add(reminder(1, "a")).add(reminder(2, "b")).add(reminder(1, "c")))
            ->getData();
    // The first and third reminders share key 1 and id 7, so "c" replaces "a". The second has the
    // same id under key 2 and stays apart from them.
    EXPECT_EQ(data.at(1).at(7).getDesc(), "c");
    EXPECT_EQ(data.at(2).at(7).getType(), 100);
}

TEST(NoticeMessages, Rewards) {
    // Both item classes read this same layout; isFashion is what tells the results apart.
    const Wire item = Wire().u64(1).str("Hat").u8(2).u16(3).u16(4).u16(5).u8(6).u32(7);
    EXPECT_TRUE(decode<ItemFashionGetNetMsg>(item)->isFashion);
    const auto normal = decode<ItemNormalGetNetMsg>(item);
    EXPECT_EQ(std::tuple(normal->isFashion, normal->count, normal->iconId, normal->templateId),
              std::tuple(false, 3, 4, 7u));

    const auto claim =
        decode<TimeRewardGetNetMsg>(Wire().u8(1).u32(90).u32(2).u32(3).u8(4).u32(5).str("Gem").u16(6).u32(7));
    EXPECT_EQ(claim->getTimeRewardInfo()->getItemRewardTime(), 90);
    const auto online = decode<OnlineRewardInfoNetMsg>(
        Wire().u32(1).u32(2).u16(1).u32(3).u32(4).u8(5).u32(6).u8(1).str("Gem").str("1h").u8(2));
    EXPECT_EQ(online->getRewardItemArr().at(0).getTimeStr(), "1h");
    EXPECT_EQ(decode<RewardItemGetNetMsg>(Wire().u16(1).u32(1).u32(2).u8(3).u32(4).u8(5).str("Gem"))->items.at(0).count,
              4u);
    // 1 << 40 does not fit in 32 bits, so an amount read or stored too narrowly would fail here.
    EXPECT_EQ(decode<GoldCoinGetNetMsg>(Wire().u32(1).u16(2).u8(3).u64(1ull << 40))->amount, 1ull << 40);
}

TEST(ContestMessages, GuildBattleTargets) {
    const Wire target = Wire().u32(1).str("Gate").u32(2).u32(3);
    EXPECT_EQ(decode<GVGTargetListNetMsg>(Wire().u8(2).add(target).add(target))->getTargetList().size(), 2u);
    // A change carries no name, unlike a full target; its third number is the maximum.
    EXPECT_EQ(decode<GVGTargetChangeNetMsg>(Wire().u32(1).u32(2).u32(3))->getTargetData().getTargetMaxNum(), 3);
    const auto next = decode<GVGTargetGoNextNetMsg>(Wire(target).u8(1).str("On!").u32(4).u32(5));
    EXPECT_EQ(std::tuple(next->getTargetData().getTargetFailure(), next->getDesc(), next->getMaxLevel()),
              std::tuple(true, "On!", 5));
}

TEST(ContestMessages, RaidAwardsBeyondTheFourthAreDropped) {
    // The last field is the award count, 6, which is more than the message keeps.
    Wire body = Wire().u8(1).u8(2).u32(3).u16(6);
    // Each id equals its place, so finding id 4 in the last kept slot shows that the first four
    // awards stay, in order, and that 5 and 6 are the ones dropped.
    for (int id = 1; id <= 6; ++id) {
        body.u32(id).str("x").u32(0).u16(0).u8(0);
    }
    const auto message = decode<LegionRaidAwardMsg>(body);
    EXPECT_EQ(std::tuple(message->count, message->awards[3].id), std::tuple(4, 4u));
}

TEST(ContestMessages, BossesAndFights) {
    EXPECT_EQ(bodyOf(GetLegionState(3)), Wire().u8(3));
    // The boss id travels as u64, between two u32 fields. Reading it narrower would shift hpPerBar
    // and level.
    const BossHp boss = decode<UIbossHpMsg>(Wire().u8(1).str("Ogre").u32(2).u32(3).u64(4).u32(5).u8(6).u16(7))->boss;
    EXPECT_EQ(std::tuple(boss.hp, boss.bossId, boss.hpPerBar, boss.level), std::tuple(2u, 4u, 5u, 7));
    EXPECT_EQ(decode<PVPpopEnterNetMsg>(Wire().str("Go").u32(30).u8(2))->getTime(), 30u);
    // Two numbered rank names follow each other; the last rank name is the second, "Iron".
    const auto result = decode<PVPBattleResultNetMsg>(
        Wire().u32(10).u32(20).u32(3).str("Gold").u32(2).str("Iron").u8(1).str("Bo").u32(77));
    EXPECT_EQ(std::tuple(result->getLastRankName(), result->getOppentPlayerName(), result->getRoleId()),
              std::tuple("Iron", "Bo", 77u));
}

}  // namespace
}  // namespace velora
