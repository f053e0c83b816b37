#include "Classes/app/MainController.h"
#include "Classes/guild/records/LegionStateMessages.h"
#include "Classes/guild/records/StrongholdMessages.h"
#include "Classes/player/records/UserData.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::decode;
using rig::Wire;

TEST(GuildMessages, OnlyLeavingClearsTheGuildsBadges) {
    MainController::getInstance();
    for (const auto& [reason, badge] : {std::pair(2, 6), {3, 0}, {5, 0}, {7, 6}}) {
        MainController::userData->setCornerInfo(39, 6, false);
        const auto change =
            decode<LegionInfoChangeNetMsg>(Wire().u64(8).str("Owls").u8(1).u32(15).str("Chief").u8(reason).u8(4));
        EXPECT_EQ(change->getLegionIcon(), 4);
        EXPECT_EQ(MainController::userData->getCornerInfo(39), badge) << reason;
    }
}

TEST(GuildMessages, TheStateChoosesTheStrongholdRecord) {
    const Wire held = Wire().u32(1).u32(2).str("Keep").u16(3).u32(4).u32(5).u32(6);
    const auto manage =
        decode<LegionStrongholdNetMsg>(Wire().u8(3).u32(9).u16(1).add(held).u16(1).add(held).str("Owls").u8(2).u8(1));
    EXPECT_EQ(manage->m_data->manage->others.at(0).holderName, "Owls");

    const Wire battle =
        Wire().u32(1).u32(2).u8(0).str("Keep").u16(3).str("").u8(0).u32(4).u32(20).u8(0).u32(90).u8(1).str("Owls").u16(
            7);
    const auto fight = decode<LegionStrongholdNetMsg>(Wire().u8(2).u16(1).add(battle).u32(1).u32(3));
    EXPECT_EQ(fight->m_data->fight->strongholds.at(0).countdown, 90u);
    EXPECT_EQ(fight->m_data->fight->firstLimit, 3u);

    EXPECT_TRUE(decode<LegionStrongholdNetMsg>(Wire().u8(1).zeros(24))->m_data->ready);
    EXPECT_FALSE(decode<LegionStrongholdNetMsg>(Wire().u8(4))->m_data->ready);
}

}  // namespace
}  // namespace velora
