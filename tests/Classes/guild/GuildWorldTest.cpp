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

}  // namespace
}  // namespace velora
