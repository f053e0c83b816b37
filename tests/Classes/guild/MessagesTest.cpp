/*
 * Checks the guild's messages against raw bodies: decode reads a reply from the bytes given, and
 * bodyOf returns the bytes that a request would send. Many values within a body differ, so that
 * fields read in the wrong order show up as wrong numbers. Some replies also act while they are
 * decoded, setting the guild's badge, number 39, in the user data reached through MainController;
 * those tests get the controller first and look at the badge afterwards.
 */
#include "Classes/app/MainController.h"
#include "Classes/guild/records/LegionDiplomaticMessages.h"
#include "Classes/guild/records/LegionInfoMessages.h"
#include "Classes/guild/records/LegionJoinMessages.h"
#include "Classes/guild/records/LegionLogMessages.h"
#include "Classes/guild/records/LegionMemberMessages.h"
#include "Classes/guild/records/LegionShopMessages.h"
#include "Classes/guild/records/LegionSkillMessages.h"
#include "Classes/guild/records/LegionStateMessages.h"
#include "Classes/guild/records/StrongholdMessages.h"
#include "Classes/player/records/UserData.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::decode;
using rig::Wire;

TEST(GuildMessages, OnlyLeavingClearsTheGuildsBadges) {
    MainController::getInstance();
    for (const auto& [reason, badge] : {std::pair(2, 6), {3, 0}, {5, 0}, {7, 6}}) {
        // The badge is set to 6 anew for each reason; otherwise the 0 left by reasons 3 and 5
        // would still stand when 7, which must leave it alone, has its turn.
        MainController::userData->setCornerInfo(39, 6, false);
        const auto change =
            decode<LegionInfoChangeNetMsg>(Wire().u64(8).str("Owls").u8(1).u32(15).str("Chief").u8(reason).u8(4));
        EXPECT_EQ(change->getLegionIcon(), 4);
        EXPECT_EQ(MainController::userData->getCornerInfo(39), badge) << reason;
    }
}

TEST(GuildMessages, TheStateChoosesTheStrongholdRecord) {
    const Wire held = Wire().u32(1).u32(2).str("Keep").u16(3).u32(4).u32(5).u32(6);
    // State 3 fills the manage record. Both lists hold the same stronghold, but only in the second
    // does a holder's name follow it, and that is the list read as others.
    const auto manage =
        decode<LegionStrongholdNetMsg>(Wire().u8(3).u32(9).u16(1).add(held).u16(1).add(held).str("Owls").u8(2).u8(1));
    EXPECT_EQ(manage->m_data->manage->others.at(0).holderName, "Owls");

    const Wire battle =
        Wire().u32(1).u32(2).u8(0).str("Keep").u16(3).str("").u8(0).u32(4).u32(20).u8(0).u32(90).u8(1).str("Owls").u16(
            7);
    const auto fight = decode<LegionStrongholdNetMsg>(Wire().u8(2).u16(1).add(battle).u32(1).u32(3));
    EXPECT_EQ(fight->m_data->fight->strongholds.at(0).countdown, 90u);
    EXPECT_EQ(fight->m_data->fight->firstLimit, 3u);

    // State 1 is given 24 bytes more, while state 4 has nothing after its own byte: it must still
    // decode, and leaves ready unset.
    EXPECT_TRUE(decode<LegionStrongholdNetMsg>(Wire().u8(1).zeros(24))->m_data->ready);
    EXPECT_FALSE(decode<LegionStrongholdNetMsg>(Wire().u8(4))->m_data->ready);
}

TEST(GuildMessages, RepliesWhoseOrderDiffersFromTheirRecords) {
    // Two runs of three numbers, 100, 5, 50 and 10, 8, 80: the first fills the fields ending in M,
    // the second those ending in D, with the contribution ahead of the money.
    const auto contribution =
        decode<LegionContributeInfoNetMsg>(Wire().u8(1).u8(3).u32(100).u32(5).u32(50).u32(10).u32(8).u32(80));
    const LegionContributeData& costs = contribution->getCtbData();
    EXPECT_EQ(costs.addContribuM, 5u);
    EXPECT_EQ(costs.addMoneyM, 50u);
    EXPECT_EQ(costs.addContribuD, 8u);
    EXPECT_EQ(costs.addMoneyD, 80u);

    const auto raised =
        decode<LegionSkillLevelUpNetMsg>(Wire().u32(70).u32(4).u8(1).u8(2).u8(6).str("Sharper").u8(3).u32(900), 4u);
    EXPECT_EQ(raised->getContribute(), 70u);
    EXPECT_EQ(raised->getLevel(), 6);
    EXPECT_EQ(raised->getStatus(), 3);
    EXPECT_EQ(raised->getCost(), 900u);

    const Wire item = Wire().u16(5).u32(2001).u32(7).u8(2).u16(3).u8(0).str("Axe").u8(1).u8(2).u32(40);
    const auto shop = decode<LegionShopListNetMsg>(Wire().u8(2).u32(3725).u32(11).u32(22).u16(1).add(item));
    EXPECT_EQ(shop->getShopRefreshTime(), 3725.0f);
    EXPECT_EQ(shop->getNeedContribution(), 11u);
    EXPECT_EQ(shop->getContribution(), 22u);
    EXPECT_TRUE(shop->getLegionShopItemList().at(0).hasBought);
    EXPECT_EQ(shop->getLegionShopItemList().at(0).price, 40u);
}

TEST(GuildMessages, TheDiplomacyListKeepsTheLow16BitsOfItsCount) {
    // 0x10001 is 65,537, whose low 16 bits are 1. Reading that many guilds would run through the
    // fields behind the only one; the 3 found for the applications shows that reading went on at
    // the right place.
    Wire body = Wire().u16(1).u16(1).u32(0x10001).u64(7002).u32(1).str("Owls").u8(2).u8(1).u32(90);
    body.u32(3).u8(1).u8(2).u32(60).str("Token").u8(1).u8(2).str("Banner").u8(0).u8(3).u16(1).u16(50).u16(0).u16(30);
    const auto list = decode<LegionDiplomaticInfoNetMsg>(body, 0, 1, 0, "");
    ASSERT_EQ(list->getLegionList().size(), 1u);
    EXPECT_EQ(list->getLegionList()[0].name, "Owls");
    EXPECT_EQ(list->getApplyListLen(), 3u);
    EXPECT_EQ(list->getNextCallWarTime(), 60);
    EXPECT_EQ(list->getStopWarItemNumPrice(), 30);
}

TEST(GuildMessages, RequestsCarryTheirFieldsInWireOrder) {
    // The constructor takes the long id first, but the body starts with the single byte. The id's
    // eight bytes all differ, so a wrong byte order or a lost half would show.
    EXPECT_EQ(bodyOf(LegionShopRefreshListNetMsg(0x0102030405060708, 1)), Wire().u8(1).u64(0x0102030405060708));
    EXPECT_EQ(bodyOf(LegionInviteResultNetMsg(9, 77, 0)), Wire().u64(9).u32(77).u8(0));
    EXPECT_EQ(bodyOf(LegionRankChangeNetMsg(12, 1)), Wire().u32(12).u8(1));
    EXPECT_EQ(bodyOf(LegionMemberListNetMsg(0, 1, 0)), Wire().u16(0).u8(1).u16(0));
}

class GuildLogTest : public rig::GameTest {};

TEST_F(GuildLogTest, EachKindOfEventIsPutIntoWords) {
    // What follows the date depends on the kind: 3 has a name and a byte, 6 a byte, two names and
    // a byte. The first byte of kind 6 chooses the sentence, 2 naming both members and 0 only one.
    // Kind 42 has no words, yet its event stays in the list with an empty text.
    const Wire body = Wire()
                          .u8(4)
                          .u8(3)
                          .str("May 1")
                          .str("Ann")
                          .u8(0)
                          .u8(6)
                          .str("May 2")
                          .u8(2)
                          .str("Ann")
                          .str("Bo")
                          .u8(1)
                          .u8(6)
                          .str("May 3")
                          .u8(0)
                          .str("Ann")
                          .str("Bo")
                          .u8(1)
                          .u8(42)
                          .str("May 4");
    const auto log = decode<LegionLogNetMsg>(body);
    const auto& events = log->getLegionLogData();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].logDateStr, "May 1");
    EXPECT_EQ(events[0].logContentStr, "Ann joined as member 1.");
    EXPECT_EQ(events[1].logContentStr, "Ann made Bo rank 2.");
    EXPECT_EQ(events[2].logContentStr, "Ann was promoted.");
    EXPECT_EQ(events[3].logContentStr, "");
}

// The line is shown as markup, and a member's name is what the member typed.
TEST_F(GuildLogTest, ANameHoldingTheMarkupsCharactersIsKeptAsText) {
    const auto log = decode<LegionLogNetMsg>(Wire().u8(1).u8(3).str("May 1").str("<f size=99>Ann</f> & Co").u8(0));
    ASSERT_EQ(log->getLegionLogData().size(), 1u);
    // Each character must be turned exactly once: an ampersand escaped after the brackets would
    // also hit the ampersands that their escapes had just brought in.
    EXPECT_EQ(log->getLegionLogData()[0].logContentStr, "&lt;f size=99&gt;Ann&lt;/f&gt; &amp; Co joined as member 1.");
}

// A gift is the server's figure, of 32 bits: one beyond what an int holds is written as given, not as a negative one.
TEST_F(GuildLogTest, AGiftBeyondWhatAnIntHoldsIsWrittenAsGiven) {
    const auto log = decode<LegionLogNetMsg>(Wire().u8(1).u8(5).str("May 1").u8(0).str("Ann").u8(0).u32(0xFFFFFFFF));
    ASSERT_EQ(log->getLegionLogData().size(), 1u);
    EXPECT_EQ(log->getLegionLogData()[0].logContentStr, "Ann gave 4,294,967,295 gold.");
}

// The badge's count is an int: one of 2^31 or more is the most that it holds, not a negative one that hides it.
TEST(GuildMessages, TheApplicationCountSetsTheBadge) {
    MainController::getInstance();
    for (const auto& [sent, shown] : {std::pair{4u, 4}, {0x80000000u, INT32_MAX}, {UINT32_MAX, INT32_MAX}}) {
        // Decoding alone sets the badge, so the message itself is dropped. 0x80000000 is
        // 2,147,483,648, the first count past the limit, and comes out as 2,147,483,647.
        decode<LegionApplyUpdateNetMsg>(Wire().u32(sent));
        EXPECT_EQ(MainController::userData->getCornerInfo(39), shown) << sent;
    }
}

}  // namespace
}  // namespace velora
