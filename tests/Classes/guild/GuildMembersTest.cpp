/*
 * Plays through the member list of a guild and the windows opened from it: the action menu, the
 * applications and the invitation. The fixture logs the player in as one of four members, opens
 * the member tab and answers its request, after which tests tap a row or call the menu's callback
 * directly and then match the request and feed the reply. Replies are applied to the player's
 * record as well as to the rows, so both are checked. Two further fixtures repeat the applications
 * step on screens of another shape and compare pixels at the edges.
 */
#include <memory>
#include <vector>

#include "Classes/app/MainController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/LegionApplyListUI.h"
#include "Classes/guild/LegionInfoMainUI.h"
#include "Classes/guild/LegionMember.h"
#include "Classes/guild/LegionMemberInvite.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/player/records/UserData.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "tests/Classes/guild/GuildSteps.h"
#include "tests/support/game/GameTest.h"

namespace velora {
namespace {

using rig::Wire;

// Serves both as the account's role id and as the id of the second row, which is how the list
// knows the player's own entry.
constexpr uint32_t kOwnId = 500;

Wire member(uint32_t id, const std::string& name, uint8_t rank, bool online, bool isFriend = false,
            uint32_t contribution = 0) {
    return Wire()
        .u32(id)
        .str(name)
        .u8(40)
        .u8(1)
        .u8(0)
        .u8(online)
        .str("Town")
        .u8(rank)
        .u32(0)
        .str("Post")
        .u8(isFriend)
        .u32(contribution);
}

class GuildMembersTest : public rig::GameTest {
protected:
    explicit GuildMembersTest(engine::Size screen = {960, 640}) : GameTest(screen) {}

    /// The player is an elder who may promote, invite and answer applications.
    LegionMember* openMembers(uint32_t applications = 0, uint32_t rights = 0x89, uint32_t contribution = 0) {
        MainController::getInstance()->getAccountData()->setRoleId(kOwnId);
        rig::player().setLegionId(7001);
        rig::player().setLegionRank(2);
        rig::player().setLegionRight(rights);
        guild_ = open(LegionInfoMainUI::create(LegionInfoMainUI::kMemberTab));
        server.expect(0x380A, Wire().u16(0).u8(1).u16(0));
        Wire body = Wire().u32(applications).u16(1).u16(1).u16(4);
        body.add(member(1, "Corvin", 0, true, false, contribution)).add(member(kOwnId, "Ann", 2, false));
        server.reply(0xD06D, body.add(member(3, "Mira", 3, false, true)).add(member(4, "Dunstan", 3, true)));
        settle();
        return dynamic_cast<LegionMember*>(guild_->getChildByTag(512));
    }

    std::vector<std::string> menu() {
        frames();
        return texts("FunctionMenu/*");
    }

    LegionInfoMainUI* guild_ = nullptr;
};

// A contribution of 2^31 or more is written as given, not as the negative int that its bits make.
TEST_F(GuildMembersTest, AContributionBeyondWhatAnIntHoldsIsWrittenAsGiven) {
    // Read as a signed 32-bit number, 3,000,000,000 would come out as -1,294,967,296.
    openMembers(0, 0x89, 3'000'000'000);
    EXPECT_EQ(texts("LegionMember/8").front(), "3,000,000,000");
}

TEST_F(GuildMembersTest, TheMenuOffersWhatTheRankAndRightsAllow) {
    ASSERT_TRUE(openMembers());

    tap("LegionMember/an[1]");  // the player himself
    frames();
    EXPECT_TRUE(sees("\"Leave guild\""));
    EXPECT_FALSE(sees("\"View\""));
}

TEST_F(GuildMembersTest, PromotingAsksOnlyForTheOfficersPostsAndDemotingNever) {
    LegionMember* list = openMembers();
    ASSERT_TRUE(list);
    tap("LegionMember/an[3]");
    frames();
    EXPECT_TRUE(sees("\"Promote\""));
    EXPECT_TRUE(sees("\"Demote\""));
    EXPECT_FALSE(sees("\"Expel\""));  // no right to expel
    // The callback is given no menu here, so it acts on the member chosen by the tap, whose id 4
    // the request must carry. The byte after the id is 1 for up and 0 for down.
    list->functionMenuCallBack(nullptr, kFunctionLegionRankUp, 0);
    server.expect(0x380E, Wire().u32(4).u8(1));  // from rank 3, no question
    list->functionMenuCallBack(nullptr, kFunctionLegionRankDown, 0);
    server.expect(0x380E, Wire().u32(4).u8(0));
}

// A new list that comes while a member's menu is open puts somebody else in his row: the menu still acts on him, and
// on nobody once he has left the list.
TEST_F(GuildMembersTest, AMenuActsOnItsMemberAfterANewListMovesHim) {
    LegionMember* list = openMembers();
    ASSERT_TRUE(list);
    tap("LegionMember/an[3]");  // Dunstan
    frames();
    FunctionMenu* menu = nullptr;
    for (const auto& child : list->getChildren()) {
        // Keeps the first menu found. It is handed to the callback later, so that the action is
        // tied to this menu and not to whatever row is chosen by then.
        menu = menu ? menu : dynamic_cast<FunctionMenu*>(child.get());
    }
    ASSERT_TRUE(menu);
    const auto refresh = [&](const Wire& third, const Wire& fourth) {
        list->refreshMemberList(false);  // as an answered application does
        server.expect(0x380A);
        Wire body = Wire().u32(0).u16(1).u16(1).u16(4);
        body.add(member(1, "Corvin", 0, true)).add(member(kOwnId, "Ann", 2, false));
        server.reply(0xD06D, body.add(third).add(fourth));
        settle();
    };
    // Dunstan moves from row 3 to row 2 and Bram takes his old place. An action that went by row
    // number would send 9 instead of 4.
    refresh(member(4, "Dunstan", 3, true), member(9, "Bram", 3, true));
    list->functionMenuCallBack(menu, kFunctionLegionRankDown, 0);
    server.expect(0x380E, Wire().u32(4).u8(0));

    // Dunstan is gone and Mira and Bram fill both rows, so a request for either would hit the
    // wrong person.
    refresh(member(3, "Mira", 3, false), member(9, "Bram", 3, true));
    list->functionMenuCallBack(menu, kFunctionLegionRankDown, 0);
    server.expectNothing();
}

TEST_F(GuildMembersTest, ARankChangeOfThePlayerChangesHisButtonsAtOnce) {
    LegionMember* list = openMembers();
    ASSERT_TRUE(list);
    EXPECT_TRUE(sees("LegionMember/qhfw"));
    tap("LegionMember/an[3]");
    list->functionMenuCallBack(nullptr, kFunctionLegionRankDown, 0);
    server.expect(0x380E);
    // The reply changes the player himself, although the request was about Dunstan: one entry with
    // id, rank 3, no rights and the rank's name. Nothing is settled afterwards, because the
    // buttons must be gone as soon as the reply is handled.
    server.reply(0x380F, Wire().u16(1).u32(kOwnId).u8(3).u32(0).str("Member"));
    EXPECT_EQ(rig::player().getLegionRight(), 0u);
    EXPECT_FALSE(sees("LegionMember/qhfw"));
    EXPECT_FALSE(sees("LegionMember/xx"));
    EXPECT_EQ(texts("LegionMember/6")[1], "Member");
}

TEST_F(GuildMembersTest, AnExpelledMemberLeavesAGapThatTheRowsBelowClose) {
    // The rights are the usual 0x89 with the bit 0x02 added; without it the menu does not offer to
    // expel.
    LegionMember* list = openMembers(0, 0x8B);
    ASSERT_TRUE(list);
    // The row tapped and the id in the reply are given separately, because the id the server names
    // decides who leaves the list.
    const auto expel = [&](int row, uint32_t removed) {
        tap("LegionMember/an[" + std::to_string(row) + "]");
        list->functionMenuCallBack(nullptr, kFunctionLegionRemove, 0);
        frames();
        tap("but1");
        server.expect(0x3816);
        server.reply(0x3817, Wire().u32(removed));
        settle();
    };
    expel(3, 99);  // somebody who is not listed
    EXPECT_EQ(list->getListData().size(), 4u);
    expel(2, 3);
    ASSERT_EQ(list->getListData().size(), 3u);
    EXPECT_EQ(count("LegionMember/an"), 3u);
    // Dunstan's row has moved up by one. The match is on the beginning only, so more text may
    // follow the name.
    EXPECT_THAT(texts("LegionMember/1")[2], testing::StartsWith("Dunstan"));
    tap("LegionMember/an[2]");  // the row that moved up answers for its new place
    frames();
    EXPECT_EQ(list->getDataIndexById(4), 2);
}

TEST_F(GuildMembersTest, LeavingClearsTheGuildAndClosesItsWindow) {
    LegionMember* list = openMembers();
    ASSERT_TRUE(list);
    leaveThroughTheBox(*this, *list, "LegionMember/an[1]");
    EXPECT_EQ(rig::player().getLegionId(), 0u);
    EXPECT_EQ(rig::player().getLegionRankName(), "");
    EXPECT_FALSE(sees("LegionInfoMainUI"));
}

TEST_F(GuildMembersTest, WithoutApplicationsTheButtonOnlyWarns) {
    ASSERT_TRUE(openMembers(0));
    EXPECT_FALSE(sees("LegionMember/jb"));
    tap("LegionMember/xx");
    server.expectNothing();
    EXPECT_EQ(warning(), guild::text(46).text());

    // The server reports new applications unasked while the list is open, and the mark and the
    // player's record must both follow without a reload.
    server.push(0xD06C, Wire().u32(2));
    EXPECT_TRUE(sees("LegionMember/jb"));
    EXPECT_EQ(rig::player().getCornerInfo(39), 2);
}

TEST_F(GuildMembersTest, AnsweredApplicationsLeaveEvenWhenRefusedAndTheLastClosesAndRefreshesQuietly) {
    ASSERT_TRUE(openMembers(3));
    tap("LegionMember/xx");
    server.expect(0x381F);
    // The last applicant has the id 0, which must be handled like any other: the request below
    // carries it and the reply removes that entry.
    server.reply(0x3820, Wire().u16(3).u32(21).str("Garrick").u32(22).str("Hilda").u32(0).str("Nobody"));
    settle();
    // Having fetched the list counts as having seen the applications, so the player's count is
    // cleared.
    EXPECT_EQ(rig::player().getCornerInfo(39), 0);

    tap("LegionApplyListUI/bt1[0]");
    server.expect(0x3821, Wire().u32(21).u8(1));
    // Even a refused answer settles the application, so Garrick's row goes and the other two move
    // up.
    server.refuse(0x3822, "Garrick has joined another guild");
    settle();
    EXPECT_EQ(texts("LegionApplyListUI/tx1"), (std::vector<std::string>{"Hilda", "Nobody"}));

    tap("LegionApplyListUI/bt3[1]");
    EXPECT_EQ(warning(), (TextId{TextTable::BraveHalls, 7}).text());

    tap("LegionApplyListUI/bt2[1]");  // the rows have moved up, so this is Nobody
    server.expect(0x3821, Wire().u32(0).u8(0));
    server.reply(0x3822, Wire().u32(0));
    tap("LegionApplyListUI/bt2[0]");
    server.expect(0x3821, Wire().u32(22).u8(0));
    server.reply(0x3822, Wire().u32(22));
    settle();
    EXPECT_FALSE(sees("LegionApplyListUI"));
    // Once the last row is answered the window closes and the member list is asked for again,
    // without the waiting sign that would block the player.
    server.expect(0x380A);
    EXPECT_FALSE(sees("WaitingSpinner"));
}

/// On a screen of another shape than the design, the design area is scaled to fit and centred, with bands beside it.
struct OtherScreenGuildMembersTest : GuildMembersTest {
    explicit OtherScreenGuildMembersTest(engine::Size screen) : GuildMembersTest(screen), screen_(screen) {}

    /// The pixels at the middle of each edge of the screen.
    std::vector<int> edgeBrightness() {
        const desktop::Screenshot shot = screenshot();
        const int width = static_cast<int>(screen_.width);
        const int height = static_cast<int>(screen_.height);
        std::vector<int> found;
        for (const auto& [x, y] :
             {std::pair(2, height / 2), {width - 3, height / 2}, {width / 2, 2}, {width / 2, height - 3}}) {
            const uint32_t colour = shot.at(x, y);
            found.push_back(static_cast<int>((colour >> 16 & 0xFF) + (colour >> 8 & 0xFF) + (colour & 0xFF)));
        }
        return found;
    }

    void expectTheApplicationsToDimEveryEdge() {
        ASSERT_TRUE(openMembers(2));
        // Frames are run before both samples, so that neither is taken in the middle of a change.
        frames(30);
        const std::vector<int> before = edgeBrightness();
        tap("LegionMember/xx");
        server.expect(0x381F);
        server.reply(0x3820, Wire().u16(2).u32(21).str("Garrick").u32(22).str("Hilda"));
        settle();
        frames(30);
        // The grey veil shows the same at every edge, over what was there.
        const std::vector<int> after = edgeBrightness();
        for (size_t edge = 0; edge < before.size(); ++edge) {
            EXPECT_NE(after[edge], before[edge]) << "edge " << edge;
            // Three steps in the sum allow for a rounding difference of one in each colour
            // channel.
            EXPECT_NEAR(after[edge], after[0], 3) << "edge " << edge;
        }
    }

    engine::Size screen_;
};

// The 960 x 640 design is scaled by 720 / 640 = 1.125 to 1080 x 720, which leaves a band of 100
// pixels on the left and on the right.
struct WideGuildMembersTest : OtherScreenGuildMembersTest {
    WideGuildMembersTest() : OtherScreenGuildMembersTest({1280, 720}) {}
};

// The width fits without scaling, so 800 - 640 leaves bands of 80 pixels above and below.
struct TallGuildMembersTest : OtherScreenGuildMembersTest {
    TallGuildMembersTest() : OtherScreenGuildMembersTest({960, 800}) {}
};

TEST_F(WideGuildMembersTest, TheApplicationsDimTheBandsBesideTheDesignArea) {
    expectTheApplicationsToDimEveryEdge();
}

TEST_F(TallGuildMembersTest, TheApplicationsDimTheBandsAboveAndBelowTheDesignArea) {
    expectTheApplicationsToDimEveryEdge();
}

TEST_F(GuildMembersTest, AnInvitationNeedsANameAndClosesOnceSent) {
    ASSERT_TRUE(openMembers());
    tap("LegionMember/qhfw");
    settle();
    tap("LegionMemberInvite/an1");
    EXPECT_EQ(warning(), guild::text(20).text());
    EXPECT_EQ(warningColour(), uint32_t{UtilExt::kTextRed});
    server.expectNothing();

    type("LegionMemberInvite/sr", "Ysolde7");
    tap("LegionMemberInvite/an1");
    server.expect(0x381D, Wire().str("Ysolde"));  // six letters at most
    // A refusal leaves the window open with the name still in it, so the same invitation can be
    // sent again straight away.
    server.refuse(0x381E, "Nobody has that name");
    EXPECT_TRUE(sees("LegionMemberInvite"));
    tap("LegionMemberInvite/an1");
    server.expect(0x381D);
    server.reply(0x381E);
    settle();
    EXPECT_FALSE(sees("LegionMemberInvite"));
    EXPECT_EQ(warning(), guild::text(21).text());
    EXPECT_EQ(warningColour(), 0xFFFF00u);  // good news, in the yellow of a success
}

// A script listening on the list for a closed child hears of the invitation once, as of any form's child.
TEST_F(GuildMembersTest, TheInvitationClosedOverTheListIsToldToTheFormsListenersOnce) {
    LegionMember* list = openMembers();
    ASSERT_TRUE(list);
    tap("LegionMember/qhfw");
    settle();
    auto heard = std::make_shared<std::vector<ui::VLFormBase*>>();  // the window outlives the test's body
    list->eventChildRemoved += [heard](ui::VLFormBase* child) { heard->push_back(child); };
    auto* invitation = node<LegionMemberInvite>("LegionMemberInvite");
    ASSERT_TRUE(invitation);

    invitation->setClosed();
    settle();
    EXPECT_FALSE(sees("LegionMemberInvite"));
    // Comparing whole vectors checks the child and the number of calls together. The closed
    // window's pointer is compared by address and not followed, as the window may be gone.
    EXPECT_EQ(*heard, std::vector<ui::VLFormBase*>{invitation});
    EXPECT_TRUE(sees("LegionMember"));
}

// The guild handed over as the player asked is good news too, and is told in yellow.
TEST_F(GuildMembersTest, TheGuildHandedOverIsToldAsASuccess) {
    LegionMember* list = openMembers();
    ASSERT_TRUE(list);
    tap("LegionMember/an[3]");  // Dunstan
    list->functionMenuCallBack(nullptr, kFunctionLegionTransfer, 0);
    frames();
    tap("but1");
    server.expect(0x3812, Wire().u32(4));
    // After the new leader's id come two sets of rank, rights and rank name. The player's own row
    // takes its text from the second, "Member".
    server.reply(0x3813, Wire().u32(4).u8(2).u32(0x89).str("Elder").u8(3).u32(0).str("Member"));
    settle();
    EXPECT_EQ(warning(), guild::text(18).text());
    EXPECT_EQ(warningColour(), 0xFFFF00u);
    EXPECT_EQ(texts("LegionMember/6")[1], "Member");
}

}  // namespace
}  // namespace velora
