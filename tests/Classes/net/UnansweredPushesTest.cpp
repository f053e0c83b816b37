#include <map>

#include "Classes/net/NewSendHandler.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

class UnansweredPushesTest : public rig::WorldTest {};

// Each bag pushed asks for the details of its items, and for the tasks while none is known: a server that pushes the
// bag thousands of times and never answers leaves one asking of each under way, not one for every push.
TEST_F(UnansweredPushesTest, ThousandsOfBagPushesThatAreNeverAnsweredLeaveOneAskingOfEach) {
    server.takeRequests();
    const size_t before = NewSendHandler::heldSendings();
    std::map<uint16_t, int> asked;
    for (uint32_t push = 0; push < 2000; ++push) {
        server.push(0x2501, rig::fullBag(40, 40, {{.pos = 4, .uId = 1000 + push, .name = "Elixir"}}));
        if (push % 250 == 249) {
            settle();
            for (const rig::ClientFrame& frame : server.takeRequests()) {
                ++asked[frame.type];
            }
            ASSERT_LE(NewSendHandler::heldSendings(), before + 2) << push;
        }
    }
    EXPECT_LE(asked[0x2515], 1) << "the details of the bag, unless those asked on the way in are still under way";
    EXPECT_LE(asked[0x271A], 1) << "the tasks";
    EXPECT_LE(NewSendHandler::heldSendings(), NewSendHandler::kMostHeld);
}

}  // namespace
}  // namespace velora
