#include <functional>

#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::Wire;

class WorldDialogsTest : public rig::WorldTest {
protected:
    void invite(int from) { server.push(0xD00D, Wire().u32(1000 + from).str("P" + std::to_string(from))); }
    void inviteToGuild(int from) {
        server.push(0x38F7, Wire().u64(7000 + from).u32(from).str("Guild " + std::to_string(from) + " invites you."));
    }
    void credit() { server.push(0x4A06, Wire().str("Credited 600 diamonds").u32(600)); }

    void closeAll() {
        for (settle(); PopUpUIBase* dialog = TopLayer::getInstance()->getPopUp(); settle()) {
            dialog->doClose();
        }
    }
    /// Closes dialog after dialog unanswered, as a player who reads each, and gives how many came before the credit;
    /// -1 if it never came.
    int closedBeforeTheCredit(const std::function<void()>& eachClosed = {}) {
        for (int closed = 0; closed < 200; ++closed) {
            settle();
            PopUpUIBase* dialog = TopLayer::getInstance()->getPopUp();
            if (!dialog) {
                return -1;
            }
            if (text("neikuang") == "Credited 600 diamonds") {
                dialog->doClose();
                settle();
                return closed;
            }
            dialog->doClose();
            if (eachClosed) {
                eachClosed();
            }
        }
        return -1;
    }
};

// Seventy invitations from anyone, before or after a credit, kept it from ever showing: the 64 dialogs that waited
// were all invitations, and a guild's invitation pushed out a credit that waited ahead of it.
TEST_F(WorldDialogsTest, InvitationsFromAnyoneNeverHideTheServersWord) {
    const auto most = static_cast<int>(MessageQue::kMostAsked);
    for (int from = 0; from < 70; ++from) {
        invite(from);
    }
    credit();
    EXPECT_EQ(closedBeforeTheCredit(), most);
    closeAll();

    credit();
    for (int from = 0; from < 70; ++from) {
        invite(from);
        inviteToGuild(from);
    }
    const int before = closedBeforeTheCredit();
    EXPECT_GE(before, 0);
    EXPECT_LE(before, most);
    closeAll();

    // One more as each is closed: the credit shows once as many as may pass it have.
    credit();
    int next = 0;
    invite(next++);
    EXPECT_EQ(closedBeforeTheCredit([&] { invite(next++); }), most);
}

// The control: an invitation shows, and one sent again while it waits is asked once.
TEST_F(WorldDialogsTest, AnInvitationShowsOnceWhileItWaits) {
    credit();
    invite(1);
    invite(1);
    invite(2);
    EXPECT_EQ(closedBeforeTheCredit(), 2);
    settle();
    EXPECT_FALSE(TopLayer::getInstance()->getPopUp());
}

// The server's word on the player's answer is good news, whichever answer it was: never the red of a problem. A failed
// answer is still told in red.
TEST_F(WorldDialogsTest, TheAnswerToAFriendsInvitationIsToldAsGoodNews) {
    for (const char* button : {"but1", "but2"}) {
        invite(1);
        settle();
        tap(button);
        server.expectAmongOthers(0x2216);
        server.reply(0x2217, Wire().str(button));
        settle();
        EXPECT_EQ(warning(), button);
        EXPECT_EQ(warningColour(), 0xFFFF00u) << button;
    }
    invite(2);
    settle();
    tap("but1");
    server.expectAmongOthers(0x2216);
    server.refuse(0x2217, "Gone");
    settle();
    EXPECT_EQ(warning(), "Gone");
    EXPECT_NE(warningColour(), 0xFFFF00u);
}

}  // namespace
}  // namespace velora
