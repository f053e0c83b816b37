/*
 * Plays the guild windows against a scripted server: searching, applying, founding, the
 * information page, its notice and contributions. A window sends its request while it opens, so
 * the fixture's openers expect that request first, and a test then replies, refuses or lets the
 * wait run out. The player record is shared with the windows and must hold the guild's id, rights
 * or map type before they are opened. What the player would see is then checked through texts,
 * badges and warnings, and what he does through the requests sent, including that none was.
 */
#include "Classes/app/MainController.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/widgets/TextInputUI.h"
#include "Classes/guild/LegionContribute.h"
#include "Classes/guild/LegionCreate.h"
#include "Classes/guild/LegionInfo.h"
#include "Classes/guild/LegionInfoMainUI.h"
#include "Classes/guild/LegionSearchMainUI.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/MapType.h"
#include "Classes/world/WorldNotifications.h"
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/text/Label.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/Readable.h"
#include "ui/Layout.h"
#include "ui/components/UEPComponents.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::Wire;

// The status decides what the row offers: 0 is open to an application, 1 has one pending, and 2
// takes no members.
Wire guildRow(uint64_t id, const std::string& name, uint8_t status) {
    return Wire().u64(id).str(name).u8(0).u8(2).u16(5).u16(30).u8(status);
}

// The two counts go out as contributions made and allowed, while the page shows how many are left.
// The id 7001 is the one openGuild gives the player.
Wire information(uint8_t made, uint8_t allowed, const std::string& notice = "Hunt at dawn.") {
    Wire body = Wire().u64(7001).str("Ravens").u8(1).u8(3).u32(1200).u32(3000).u16(4).u16(30).u32(48000);
    return body.u8(3).str("Member").u32(150).u8(made).u8(allowed).str(notice);
}

class GuildTest : public rig::GameTest {
protected:
    // The list is left unanswered on purpose, so that a test can fill it, refuse it or stay
    // silent. A caller that goes on with the window has to reply.
    LegionSearchMainUI* openSearch(const std::string& expectedSearch = "") {
        auto* frame = open(LegionSearchMainUI::create());
        server.expect(0x3802, Wire().u16(0).u8(1).u16(0).str(expectedSearch));
        return frame;
    }

    /// The founding tab, offering four emblems.
    LegionCreate* openCreation() {
        // The empty list is answered before the tab is changed, so that the search has nothing
        // outstanding. The result is null when the page is not there under its tag, which is why
        // callers assert it.
        auto* frame = openSearch();
        server.reply(0xD06E, Wire().u16(0).u16(0).u16(0));
        frame->switchLabel(LegionSearchMainUI::kCreateTab);
        server.expect(0x38FE);
        server.reply(0x38FF, Wire().u8(4).u32(500));
        settle();
        return dynamic_cast<LegionCreate*>(frame->getChildByTag(502));
    }

    LegionInfoMainUI* openGuild(uint32_t rights = 0, uint8_t made = 0, uint8_t allowed = 3) {
        // Id and rights are set before the window is created; the information is then answered and
        // drawn, so callers start from a finished page.
        rig::player().setLegionId(7001);
        rig::player().setLegionRight(rights);
        auto* frame = open(LegionInfoMainUI::create(LegionInfoMainUI::kInfoTab));
        server.expect(0x3824);
        server.reply(0xD068, information(made, allowed));
        settle();
        return frame;
    }
};

TEST_F(GuildTest, TheEntryOpensTheGuildForAnyIdAndTheSearchOtherwise) {
    // The lower 32 bits of this id are all zero, so a test for membership that cut it to 32 bits
    // would take the player for a stranger. The braces make the shift a 64-bit one, as an int
    // cannot be shifted by 32.
    rig::player().setLegionId(uint64_t{1} << 32);
    engine::Ref<engine::Node> member = LegionNode::create();
    EXPECT_TRUE(dynamic_cast<LegionInfoMainUI*>(member.get()));
    rig::player().setLegionId(0);
    engine::Ref<engine::Node> stranger = LegionNode::create();
    EXPECT_TRUE(dynamic_cast<LegionSearchMainUI*>(stranger.get()));
}

TEST_F(GuildTest, TheSearchListsThePageAndDropsRowsThatAreGone) {
    openSearch();
    server.reply(0xD06E, Wire().u16(1).u16(1).u16(2).add(guildRow(1, "Ravens", 0)).add(guildRow(2, "Owls", 2)));
    settle();
    EXPECT_THAT(text("LegionSearch/1[1]"), testing::StartsWith("Owls"));
    EXPECT_EQ(warning(), "");

    type("LegionSearch/dw", "Zzz");
    tap("LegionSearch/an1");
    server.expect(0x3802, Wire().u16(0).u8(1).u16(0).str("Zzz"));
    // An empty answer must remove the rows of the earlier one and say that nothing was found,
    // while the filled list before it gave no warning.
    server.reply(0xD06E, Wire().u16(0).u16(0).u16(0));
    EXPECT_EQ(count("LegionSearch/an"), 0u);
    EXPECT_EQ(warning(), guild::text(45).text());
}

TEST_F(GuildTest, AFailedListClosesTheSearch) {
    openSearch();
    server.refuse(0xD06E, "Busy");
    settle();
    EXPECT_FALSE(sees("LegionSearchMainUI"));
    EXPECT_EQ(warning(), "Busy");
}

// The window asks while opening: when the server is silent it closes and says so, as it does on a refusal, rather than
// stay without a tab, a search box or a list.
TEST_F(GuildTest, AListLeftUnansweredClosesTheSearchOrTheGuild) {
    for (const bool guild : {false, true}) {
        SCOPED_TRACE(guild ? "the guild" : "the search");
        if (guild) {
            rig::player().setLegionId(7001);
            open(LegionInfoMainUI::create(LegionInfoMainUI::kInfoTab));
            server.expect(0x3824);
        } else {
            openSearch();
        }
        // Long enough for the wait to run out without any reply, which is a different way to the
        // closing than the refusal in the test above.
        pass(10.5f);
        settle();
        EXPECT_EQ(warning(), "The server does not answer. Please try again.");
        EXPECT_FALSE(sees(guild ? "LegionInfoMainUI" : "LegionSearchMainUI"));
        // Lets the warning go before the next round. Both rounds expect the same words, so one
        // left over from the search could pass for the guild's.
        pass(8);
    }
}

TEST_F(GuildTest, AnApplicationChangesTheRowOfItsGuildAndARefusedOneIsNotSent) {
    auto* frame = openSearch();
    server.reply(0xD06E, Wire().u16(1).u16(1).u16(2).add(guildRow(1, "Ravens", 0)).add(guildRow(2, "Owls", 2)));
    settle();
    auto* list = dynamic_cast<LegionSearch*>(frame->getChildByTag(501));
    ASSERT_TRUE(list);
    // The argument is the row's place in the list, not the guild's id: row 1 is Owls, whose status
    // 2 stops the application before a box opens or anything is sent.
    list->doApplyLegion(1);
    EXPECT_EQ(warning(), guild::text(44).text());
    server.expectNothing();

    list->doApplyLegion(0);
    frames();
    tap("but1");
    // Row 0 was chosen, but the request carries the guild's id 1, and the reply names the guild by
    // that id as well. Its second field becomes the row's new status.
    server.expect(0x3806, Wire().u64(1));
    server.reply(0x3807, Wire().u64(1).u8(1));
    EXPECT_EQ(list->getListData()[0].status, 1);
    EXPECT_EQ(text("LegionSearch/5[0]"), guild::text(3).text());

    server.reply(0x3807, Wire().u64(99).u8(2));  // a guild that is not listed
    EXPECT_EQ(list->getListData()[1].status, 2);
}

// A guild that takes no members says so in red on its dark row: in pure red the words sank into their outlines.
TEST_F(GuildTest, AGuildThatTakesNoMembersSaysSoInARedThatCanBeRead) {
    openSearch();
    server.reply(0xD06E, Wire().u16(1).u16(1).u16(1).add(guildRow(2, "Owls", 2)));
    settle();
    ASSERT_EQ(text("LegionSearch/5[0]"), guild::text(4).text());
    const engine::Label* status = node<ui::UEPLabel>("LegionSearch/5[0]")->getLabel();
    // The border is asserted first, because the contrast below is measured between the text and
    // its outline. The mask then leaves the top byte out of both colours.
    ASSERT_TRUE(status->isBordered());
    EXPECT_TRUE(
        rig::isReadableRedIn(status->getStyle().textColor & 0xFFFFFF, status->getStyle().borderColor & 0xFFFFFF));
}

TEST_F(GuildTest, BeingAcceptedIsToldAndClosesTheSearch) {
    openSearch();
    server.reply(0xD06E, Wire().u16(0).u16(0).u16(0));
    settle();
    // The notification is posted as if it came from the server. The box names the guild, and the
    // search closes after the player has answered it.
    NotificationAgreeAddLegion::create("Ravens")->post();
    frames(2);
    EXPECT_TRUE(sees("\"Ravens has taken you in. Welcome!\""));
    tap("but1");
    settle();
    EXPECT_FALSE(sees("LegionSearchMainUI"));
}

TEST_F(GuildTest, LeavingTheGuildClosesItsWindowButNotTheSearch) {
    // The search is still waiting for its list during this test, so it stays open only as long as
    // that wait has not run out.
    openSearch();
    openGuild();
    NotificationLeaveLegion::create()->post();
    settle();
    EXPECT_FALSE(sees("LegionInfoMainUI"));
    EXPECT_TRUE(sees("LegionSearchMainUI"));
}

TEST_F(GuildTest, TheTabThatIsShownIsNotBuiltAgain) {
    auto* frame = openGuild();
    // Choosing the tab that is already shown must send nothing, while another one builds its page
    // and asks for its list.
    frame->switchLabel(LegionInfoMainUI::kInfoTab);
    server.expectNothing();
    frame->switchLabel(LegionInfoMainUI::kLogTab);
    server.expect(0x389E);
}

// A tab whose page closes for want of its list, its wait run out or cleared for a reconnect, must not stay checked over
// nothing: touched again, it asks again.
TEST_F(GuildTest, ATabWhosePageGetsNoListIsUncheckedAndAsksAgainWhenTouched) {
    struct Tab {
        const char* name;
        uint16_t request;
    };
    const Tab tabs[] = {{"label2", 0x380A}, {"label4", 0x3876}};
    auto* frame = openGuild(0x200);
    // Two tabs in two ways make four rounds. Each must leave no request, waiting sign or warning
    // behind, or the next would start from the wrong state.
    for (const bool reconnect : {false, true}) {
        for (const Tab& tab : tabs) {
            SCOPED_TRACE(std::string(tab.name) + (reconnect ? " reconnect" : " wait"));
            tap(tab.name);
            server.expect(tab.request);
            if (reconnect) {
                NewSendHandler::cleanAllNetMsg();
            } else {
                pass(10.5f);
            }
            settle();
            EXPECT_FALSE(node<ui::UEPToggleButton>(tab.name)->getSelected());
            // With -1 no tab counts as shown. Were the old one kept, the next touch would be taken
            // for a touch on the shown tab and send nothing.
            EXPECT_EQ(frame->getCurrentTab(), -1);
            TopMessage::getInstance()->closeNetWaiting();
            pass(8);  // the warning goes

            tap(tab.name);
            server.expect(tab.request);
            EXPECT_TRUE(node<ui::UEPToggleButton>(tab.name)->getSelected());
            // Ends the second request at once; it was needed only to show that the tab asks again.
            NewSendHandler::cleanAllNetMsg();
            settle();
            TopMessage::getInstance()->closeNetWaiting();
            pass(8);
        }
    }
}

TEST_F(GuildTest, BadgesShowForACountOfOneOrMore) {
    auto* frame = openGuild();
    // The first number picks the badge and the second is its count, so 0 has to hide a badge that
    // was visible a moment ago.
    frame->updateCornerInfo(39, 1);
    EXPECT_TRUE(sees("LegionInfoMainUI/xbt1"));
    frame->updateCornerInfo(39, 0);
    EXPECT_FALSE(sees("LegionInfoMainUI/xbt1"));
}

TEST_F(GuildTest, TheFoundingSendsTheEmblemOnItsPageAndOpensTheNewGuild) {
    LegionCreate* creation = openCreation();
    ASSERT_TRUE(creation);

    tap("LegionCreate/fh");
    frames();
    EXPECT_TRUE(sees("PopUpUI2"));  // without a name
    tap("but1");
    server.expectNothing();

    // Leaving the first page makes sure that the emblem sent follows the page shown and is not
    // simply the one the tab started with.
    tap("LegionCreate/left");  // from the first page to the last
    settle();
    const uint8_t emblem = creation->getChosenEmblem();
    type("LegionCreate/dw", "Embers");
    tap("LegionCreate/fh");
    frames();
    tap("but1");
    server.expect(0x3800, Wire().str("Embers").u8(emblem));
    // The reply fills the player's record with the id 9 and the rank name, and the guild window
    // opens by itself, which the request 0x3824 shows.
    server.reply(0x3801, Wire().u64(9).str("Embers").u8(0).u32(0x68F).str("Leader").u8(emblem));
    server.expect(0x3824);
    EXPECT_EQ(rig::player().getLegionId(), 9u);
    EXPECT_EQ(rig::player().getLegionRankName(), "Leader");
    settle();
    EXPECT_FALSE(sees("LegionSearchMainUI"));
}

TEST_F(GuildTest, TheEmblemPagesWrapAroundAndTheEmblemShownIsTheOneTaken) {
    LegionCreate* creation = openCreation();
    ASSERT_TRUE(creation);
    const auto* pane = dynamic_cast<vl_uiedit::UEScrollPan*>(node("LegionCreate/hzj"));
    ASSERT_TRUE(pane);
    vl::UIScrollView* view = pane->getUIScrollView();
    ASSERT_EQ(view->getComponentCount(), 4);
    // Reads the emblem from the page in view, independently of what the window says was chosen. It
    // gives -1 when the page has no such box, so that the comparison fails without using a null
    // pointer.
    const auto shown = [&] {
        const auto* box = dynamic_cast<vl_uiedit::UEComponent*>(view->getComponentByTag(view->getPageIndex(1)));
        return box ? box->getEditUserTag() : -1;
    };

    tap("LegionCreate/left");  // from the first page to the last
    settle();
    // Four emblems make pages 0 to 3, so going left from 0 must land on 3 and going right from
    // there on 0. The settling before each check lets the page finish moving.
    EXPECT_EQ(view->getPageIndex(1), 3);
    EXPECT_EQ(creation->getChosenEmblem(), shown());
    tap("LegionCreate/right");  // and from the last back to the first
    settle();
    EXPECT_EQ(view->getPageIndex(1), 0);
    EXPECT_EQ(creation->getChosenEmblem(), shown());
}

TEST_F(GuildTest, TheInformationShowsContributionsLeftAndOneWayToTheGrounds) {
    // The map type is set before the window opens, since it decides which of the two buttons is
    // drawn. With 3 contributions made of 3 allowed, none is left and the text is "0/3".
    rig::player().setMapType(kMapTypeLegion);
    openGuild(0, 3, 3);
    EXPECT_EQ(text("LegionInfo/d4"), "0/3");
    EXPECT_FALSE(sees("LegionInfo/an2"));
    EXPECT_TRUE(sees("LegionInfo/an3"));
}

// The guild's figures are 32 bits without a sign: each is written as given, not held at the most that an int holds.
TEST_F(GuildTest, TheInformationWritesFiguresBeyondWhatAnIntHoldsAsGiven) {
    rig::player().setLegionId(7001);
    open(LegionInfoMainUI::create(LegionInfoMainUI::kInfoTab));
    server.expect(0x3824);
    // Each figure lies above 2,147,483,647, the most a 32-bit int holds; 0x80000000 is larger by
    // exactly one and would turn negative if read as signed. The two experience figures are
    // written without grouping, the others with it.
    Wire body = Wire().u64(7001).str("Ravens").u8(1).u8(3).u32(3'000'000'000).u32(UINT32_MAX).u16(4).u16(30);
    server.reply(0xD068, body.u32(0x80000000).u8(3).str("Member").u32(4'000'000'000).u8(0).u8(3).str(""));
    settle();
    EXPECT_EQ(text("LegionInfo/exp1"), "3000000000/4294967295");
    EXPECT_EQ(text("LegionInfo/b2"), "2,147,483,648");
    EXPECT_EQ(text("LegionInfo/d2"), "4,000,000,000");
}

TEST_F(GuildTest, ANoticeIsSentWhenTheKeyboardClosesOnAChangeAndARefusalPutsItBack) {
    openGuild();
    TextInputAreaUI* area = nullptr;
    // Takes the first text area among the children and keeps it, as the box has no name of its own
    // to look it up by.
    node("LegionInfo/wzk")->forEachChild([&](engine::Node* child) {
        area = area ? area : dynamic_cast<TextInputAreaUI*>(child);
    });
    ASSERT_TRUE(area);
    tap("LegionInfo/bj");
    // Closing the keyboard on an unchanged text must not send it.
    area->detachWithIME();
    server.expectNothing();

    tap("LegionInfo/bj");
    engine::host::insertText(" Now!");
    // One tap has two effects in a fixed order: the whole changed notice is sent, not just the
    // added words, and then comes the button's own request 0x3872.
    tap("LegionInfo/an2");  // which ends the edit
    server.expect(0x3814, Wire().str("Hunt at dawn. Now!"));
    server.refuse(0x3815, "Only officers may");
    server.expect(0x3872);
    EXPECT_EQ(area->getString(), "Hunt at dawn.");
}

// The purse is signed on the wire and in the record: a negative one is written as such, not as its bits unsigned.
// What a contribution costs and gives is grouped as the purse is.
TEST_F(GuildTest, TheContributionPanelWritesThePurseAsTheRecordHoldsItGrouped) {
    auto* frame = openGuild();
    auto* panel = dynamic_cast<LegionInfo*>(frame->getChildByTag(511));
    // The two values test both ends: -1 read without a sign would show as 4,294,967,295, and
    // INT32_MAX is the largest the record can hold.
    rig::player().setMoney(-1);
    rig::player().setDiamond(INT32_MAX);
    panel->addComponent(LegionContribute::create(panel));
    server.expect(0x382A);
    server.reply(0x382B, Wire().u8(2).u8(3).u32(10'000).u32(5).u32(50).u32(10).u32(8).u32(80));
    settle();
    EXPECT_EQ(text("LegionContribute/tlsl"), "10,000");
    EXPECT_EQ(text("LegionContribute/sz"), "-1");
    EXPECT_EQ(text("LegionContribute/sz1"), "2,147,483,647");
}

TEST_F(GuildTest, ContributingAsksForMoreWhenNoneIsLeftAndTheClosingRefreshesOnce) {
    auto* frame = openGuild();
    auto* panel = dynamic_cast<LegionInfo*>(frame->getChildByTag(511));
    // A badge count of 2 is set beforehand so that its return to 0 shows that opening the panel
    // clears it.
    rig::player().setCornerInfo(19, 2, true);
    panel->addComponent(LegionContribute::create(panel));
    server.expect(0x382A);
    // The reply gives contributions made, then allowed: 2 of 3 leave one, shown as "1/3". After
    // the next one the count is 3 of 3, and a further tap opens a box instead of sending.
    server.reply(0x382B, Wire().u8(2).u8(3).u32(100).u32(5).u32(50).u32(10).u32(8).u32(80));
    settle();
    EXPECT_EQ(rig::player().getCornerInfo(19), 0);
    EXPECT_EQ(text("LegionContribute/tx2"), "1/3");
    EXPECT_EQ(text("LegionContribute/jyz"), "50");

    tap("LegionContribute/jnsj1");
    server.expect(0x3846, Wire().u8(1));
    server.reply(0x3847);
    server.expect(0x382A);
    server.reply(0x382B, Wire().u8(3).u8(3).u32(100).u32(5).u32(50).u32(10).u32(8).u32(80));
    settle();
    tap("LegionContribute/jnsj");
    frames();
    server.expectNothing();
    EXPECT_TRUE(sees("PopUpUI"));
    tap("but1");
    settle();

    // The information page behind the panel is refreshed when the panel closes, not after the
    // contribution itself, and the last check makes sure that one request is enough.
    tap("LegionContribute/close");
    server.expect(0x3824);
    settle();
    server.expectNothing();
}

}  // namespace
}  // namespace velora
