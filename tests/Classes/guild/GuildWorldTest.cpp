#include <optional>

#include "Classes/app/MainController.h"
#include "Classes/guild/LegionInfoMainUI.h"
#include "Classes/guild/LegionMember.h"
#include "Classes/guild/LegionSearchMainUI.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "tests/Classes/guild/GuildSteps.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::Wire;

class GuildWorldTest : public rig::WorldTest {};

TEST_F(GuildWorldTest, EachInvitationWaitsForItsOwnAnswer) {
    server.push(0x38F7, Wire().u64(7001).u32(11).str("Ravens invite you."));
    server.push(0x38F7, Wire().u64(7002).u32(22).str("Owls invite you."));
    settle();
    EXPECT_TRUE(sees("\"Ravens invite you.\""));
    tap("but2");
    server.expect(0x384C, Wire().u64(7001).u32(11).u8(0));
    server.reply(0x384D);
    settle();
    EXPECT_TRUE(sees("\"Owls invite you.\""));
    tap("but1");
    server.expect(0x384C, Wire().u64(7002).u32(22).u8(1));
}

/// The guild's state, as the server pushes it: a change for that reason, or the base data without one.
Wire guildState(uint64_t id, const std::string& name, std::optional<uint8_t> reason) {
    Wire body = Wire().u64(id).str(name).u8(id ? 5 : 0).u32(0).str(id ? "Member" : "");
    if (reason) {
        body.u8(*reason);
    }
    return body.u8(0);
}

// The hero's head names his guild. Leaving it, the server tells nothing more than its reply: the head forgets it then,
// where it went on naming the guild that he had left.
TEST_F(GuildWorldTest, TheHerosHeadForgetsTheGuildThatHeLeaves) {
    server.push(0x38FD, guildState(7001, "Ravens", std::nullopt));
    frames(2);
    ASSERT_EQ(hero().getLegionName(), "Ravens");
    MainController::getInstance()->getAccountData()->setRoleId(500);
    LegionInfoMainUI* guild = open(LegionInfoMainUI::create(LegionInfoMainUI::kMemberTab));
    server.expect(0x380A);
    server.reply(0xD06D, Wire()
                             .u32(0)
                             .u16(1)
                             .u16(1)
                             .u16(1)
                             .u32(500)
                             .str("Ann")
                             .u8(40)
                             .u8(1)
                             .u8(0)
                             .u8(1)
                             .str("Town")
                             .u8(5)
                             .u32(0)
                             .str("Member")
                             .u8(0)
                             .u32(0));
    settle();
    auto* members = dynamic_cast<LegionMember*>(guild->getChildByTag(512));
    ASSERT_TRUE(members);
    leaveThroughTheBox(*this, *members, "LegionMember/an[0]");
    EXPECT_EQ(rig::player().getLegionId(), 0u);
    EXPECT_EQ(hero().getLegionName(), "");
}

/// How the player comes to be in a guild while the line that tells of his application to Ravens may still show.
enum class Way { TakenIn, InvitedElsewhere, Founding };

class GuildApplicationLineTest : public GuildWorldTest, public testing::WithParamInterface<Way> {
protected:
    void join(Way way) {
        if (way == Way::TakenIn) {
            server.push(0x38F6, guildState(7001, "Ravens", 7));
        } else if (way == Way::InvitedElsewhere) {
            server.push(0x38F6, guildState(7003, "Falcons", 7));
        } else {
            tap("LegionSearchMainUI/label2");
            server.expect(0x38FE);
            server.reply(0x38FF, Wire().u8(4).u32(500));
            settle();
            type("LegionCreate/dw", "Embers");
            tap("LegionCreate/fh");
            frames();
            tap("but1");
            server.expect(0x3800);
            server.reply(0x3801, Wire().u64(9).str("Embers").u8(0).u32(0x68F).str("Leader").u8(0));
        }
    }
};

// The line that tells the player he has applied stays for some seconds, and he may be in a guild within them: it then
// says what is no longer so, over the dialog that welcomes him, whether the guild he applied to takes him in, another's
// invitation does or he founds his own. Without a guild yet, it stays.
TEST_P(GuildApplicationLineTest, GoesOnceThePlayerIsInAGuild) {
    open(LegionSearchMainUI::create());
    server.expect(0x3802);
    server.reply(0xD06E, Wire().u16(1).u16(1).u16(1).u64(7001).str("Ravens").u8(0).u8(3).u16(5).u16(30).u8(0));
    settle();
    tap("LegionSearch/an[0]");
    settle();
    tap("\"Apply\"");
    settle();
    tap("but1");
    server.expect(0x3806, Wire().u64(7001));
    server.reply(0x3807, Wire().u64(7001).u8(1));
    frames(2);
    ASSERT_EQ(warning(), "You have applied to Ravens.");

    server.push(0x38FD, guildState(0, "", std::nullopt));
    frames(2);
    EXPECT_EQ(warning(), "You have applied to Ravens.");

    join(GetParam());
    frames(2);
    EXPECT_NE(rig::player().getLegionId(), 0u);
    EXPECT_EQ(warning(), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, GuildApplicationLineTest,
                         testing::Values(Way::TakenIn, Way::InvitedElsewhere, Way::Founding));

}  // namespace
}  // namespace velora
