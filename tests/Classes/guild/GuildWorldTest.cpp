#include <optional>

#include "Classes/guild/LegionSearchMainUI.h"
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

// The line that tells the player he has applied stays for some seconds, and a guild may take him in within them: it
// then says what is no longer so, over the dialog that welcomes him. Without a guild yet, it stays.
TEST_F(GuildWorldTest, TheLineThatTellsOfAnApplicationGoesOnceTheGuildTakesThePlayerIn) {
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

    server.push(0x38F6, guildState(7001, "Ravens", 7));
    frames(2);
    EXPECT_TRUE(sees("\"Ravens has taken you in. Welcome!\""));
    EXPECT_EQ(warning(), "");
}

}  // namespace
}  // namespace velora
