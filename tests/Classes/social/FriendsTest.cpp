/*
 * Drives the social action menu, the nearby-player list and the friend pickers as a player would:
 * by tapping shown nodes, matching the frames sent and feeding back replies. A test usually opens
 * a window, expects its request, answers it and settles before it looks, because rows, warnings
 * and closings follow from the reply. Both fixtures are also the pickers' listener and append what
 * they are told to a string. One comparison of that string therefore checks what was reported, in
 * which order and how often.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Classes/dungeons/UnderCityAddFriend.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "Classes/social/friends/NearPlayerUI.h"
#include "Classes/social/friends/SelectFriend.h"
#include "tests/Classes/social/SocialTest.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/HostileFrames.h"
#include "tests/support/game/RowLists.h"
#include "ui/Layout.h"
#include "ui/components/UEPToggleButton.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UELabel.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

class FriendsTest : public SocialTest, public SelectFriendListener {
public:
    // A null choice is written as "none" and a choice with an empty name as "<>", so leaving a
    // picker and choosing nobody stay distinguishable.
    void friendSelected(SelectFriendData* data) override { heard += data ? "<" + data->getName() + ">" : "none"; }

    // Name and id are set before the menu is shown, and the open menu is returned so that a test
    // can still add an alert, a 32-bit id or handlers. The id is text and lies above 4294967295:
    // cut to 32 bits it would reach the frame as 705032704, and the u64 expectations would fail.
    FunctionMenu* openMenu(FunctionId function, FunctionCloseType closeType = kFunctionCloseNone) {
        FunctionMenu* menu = FunctionMenu::createFunctionMenu();
        menu->addFunction(function, closeType);
        menu->setName("Bob");
        menu->setId64("5000000000");
        menu->show({400, 300}, {0, 0.2f}, 0, 0);
        return open(menu);
    }

    // Only ever appended to, so a test that loops over cases has to clear it at the start of a
    // pass.
    std::string heard;
};

TEST_F(FriendsTest, AnInvitationWithoutAnIdGoesByNameAndOnlyItsSuccessCloses) {
    openMenu(kFunctionFriendInvite);
    tap("\"Befriend\"");
    // The helper sets only the 64-bit id, so the u32 field goes out as 0 and the name alone says
    // who is invited.
    expectSent(0x2200, Wire().u8(1).u32(0).str("Bob").u8(0));
    // A refusal must leave the menu open: the second tap below needs the same entry still on
    // screen.
    server.refuse(0x2201, "Offline");
    settle();
    EXPECT_EQ(warning(), "Offline");
    EXPECT_NE(warningColour(), 0xFFFF00u);
    tap("\"Befriend\"");
    server.expectAmongOthers(0x2200);
    server.reply(0x2201, Wire().str("Sent"));
    settle();
    EXPECT_EQ(warning(), "Sent");
    EXPECT_EQ(warningColour(), 0xFFFF00u);  // on its way: good news, not the red of a problem
    EXPECT_FALSE(sees("FunctionMenu"));
}

// A long menu reuses its entries as it scrolls: the one that showed the name in yellow shows another function.
TEST_F(FriendsTest, ALongMenuGivesEachEntryItsOwnColourAndDividerAsItScrolls) {
    FunctionMenu* menu = FunctionMenu::createFunctionMenu();
    menu->addItemAutoRelease(DropDownListItem::newItemCustom(kFunctionTitle, "Bob", 0, kFunctionCloseNone));
    // The title takes index 0 and the functions follow from 1, so a row's index equals its
    // function's number and the count is the last function plus one.
    const int entries = 1 + kFunctionLegionLeaderDetail;
    for (int function = 1; function < entries; ++function) {
        menu->addFunction(static_cast<FunctionId>(function));
    }
    menu->show({400, 300}, {0, 0.2f}, 0, 0);
    open(menu);
    vl::UIScrollView* list = node<vl_uiedit::UEScrollPan>("FunctionMenu/gun")->getUIScrollView();
    const float height = list->getComponentByTag(0)->getContentSize().height;
    // If all entries had a row of their own, none would be reused and the checks below would prove
    // nothing.
    ASSERT_LT(list->getComponentCount(), entries) << "the menu scrolls";
    // Going to the end, back to the title and to the end again makes rows change roles in both
    // directions: yellow to plain, and without a divider to with one.
    for (const int top : {entries - 1, 0, entries - 1}) {
        list->lookAt(0, static_cast<float>(top) * height, false);
        settle();
        int shown = 0;
        for (int index = 0; index < entries; ++index) {
            // Rows are tagged with the index they show at the moment; an index out of view has no
            // row and is skipped.
            engine::Node* entry = list->getComponentByTag(index);
            if (!entry) {
                continue;
            }
            ++shown;
            const ui::Descendants parts(entry);
            const auto* label = parts.find<vl_uiedit::UELabel>("nk");
            ASSERT_TRUE(label && label->getLabel()) << index;
            // Comparing two truths checks both directions: index 0 must be yellow, and no other
            // row may be.
            EXPECT_EQ(label->getLabel()->getColor().toRGB() == 0xFFFF00u, index == 0) << top << ", " << index;
            EXPECT_EQ(parts.getUENode("xian")->isVisible(), index != entries - 1) << top << ", " << index;
        }
        // Guards against a pass in which the loop skipped nearly all indexes and so compared next
        // to nothing.
        EXPECT_GT(shown, 1) << top;
    }
}

TEST_F(FriendsTest, AnApplicationIsConfirmedUnlessTheGuildIsClosed) {
    // The alert is set when the menu is already open, so it has to be read at the tap and not when
    // the entry is built.
    openMenu(kFunctionLegionApply)->setLimitAlert("Full");
    tap("\"Apply\"");
    settle();
    EXPECT_EQ(warning(), "Full");

    openMenu(kFunctionLegionApply);
    tap("\"Apply\"");
    settle();
    // The application is sent after this confirmation, not by the tap on the menu entry.
    tap("but1");
    expectSent(0x3806, Wire().u64(5000000000));
    EXPECT_EQ(warning(), "You have applied to Bob.");
    EXPECT_EQ(warningColour(), 0xFFFF00u);  // good news, not the red of a problem
}

TEST_F(FriendsTest, TheGuildEntriesInviteByNameAndShowTheLeader) {
    openMenu(kFunctionLegionInvite);
    tap("\"Invite to guild\"");
    expectSent(0x381D, Wire().str("Bob"));
    server.reply(0x381E, Wire());
    settle();

    openMenu(kFunctionLegionLeaderDetail);
    tap("\"View leader\"");
    expectSent(0xD06A, Wire().u64(5000000000));
    // The leader's window waits for the reply; the tap alone sends the request and opens nothing.
    EXPECT_FALSE(sees("ViewOtherRoleMainMenu"));
    server.reply(0xD06B, Wire().u32(77));
    settle();
    EXPECT_TRUE(sees("ViewOtherRoleMainMenu"));
}

TEST_F(FriendsTest, MailIsWrittenByTheScriptForm) {
    // The mounted script takes the form's place and keeps its arguments in a global. The result
    // shows that the 32-bit id is handed over, not the 64-bit one the helper also set.
    rig::mountFiles(
        {{"luacode/MailInputUI.lua", "MailInputUI = {showUIForm = function(name, id) to = name .. ' ' .. id end}"}});
    openMenu(kFunctionSendMail)->setId(kBob);
    tap("\"Write mail\"");
    EXPECT_EQ(rig::runLua("return to"), "Bob 900");
}

TEST_F(FriendsTest, WhisperingOpensTheChatOnThatPlayer) {
    openMenu(kFunctionPrivateChat, kFunctionCloseWithAnime);
    tap("\"Whisper\"");
    settle();
    EXPECT_TRUE(room().isChecked("t3"));
    EXPECT_EQ(room().getText("mzsrk"), "Bob");
}

TEST_F(FriendsTest, OtherEntriesGoToTheOpenerAndTheClosingIsToldOnce) {
    for (const FunctionCloseType closeType : {kFunctionCloseWithAnime, kFunctionCloseWithoutAnime}) {
        heard.clear();
        FunctionMenu* menu = openMenu(kFunctionLegionLeave, closeType);
        // The function's number and the closing go into one string, so "13 closed" proves that the
        // choice is told before the closing and that neither is told twice.
        menu->eventFuncMenuCB += [this](FunctionMenu*, int function, int) { heard += std::to_string(function); };
        menu->eventCloseCB += [this](FunctionMenu*) { heard += " closed"; };
        tap("\"Leave guild\"");
        settle();
        EXPECT_EQ(heard, "13 closed");
    }
}

TEST_F(FriendsTest, AScriptBuildsAMenu) {
    // The menu is never shown: the script calls the touch handler itself with a component tagged
    // 0, the index of the sole item. The 7 given to that item must arrive as the handler's third
    // argument. A failed assert would come back as error text.
    const std::string error = rig::runLua(R"(
        require "VeloraCom"
        local menu = FunctionMenu:createFunctionMenu()
        menu:addItemAutoRelease(DropDownListItem:newItemCustom(kFunctionCustom, "Wave", 7, kFunctionCloseNone))
        menu.eventFuncMenuCB:addScriptHandler(function(_, _, argument) chosen = argument end)
        local row = UIComponent:create()
        row:setTag(0)
        menu:onTouchFromUEComp("nk", row)
        assert(chosen == 7)
    )");
    EXPECT_EQ(error, "");
}

TEST_F(FriendsTest, TheNearbyListIsRefreshedAtMostEveryFiveSeconds) {
    const Wire bob = Wire().u16(1).u32(kBob).str("Bob").u16(12).u8(1).u8(0).str("").u8(0).u8(0);
    open(NearPlayerUI::createNearPlayerUI());
    server.expectAmongOthers(0x220A);
    server.reply(0x220B, bob);
    EXPECT_TRUE(sees("\"No guild\""));
    // The request made on opening does not start the wait, since the button can be tapped straight
    // away.
    tap("an1");
    server.expectAmongOthers(0x220A);
    server.reply(0x220B, bob);
    // After 1.5 of the five seconds, 3.5 remain and the counter reads 4. The later 4 seconds bring
    // the total to 5.5, past the limit, and the button is back.
    pass(1.5f);
    EXPECT_EQ(text("an2"), "4");
    EXPECT_FALSE(sees("an1"));
    pass(4);
    EXPECT_TRUE(sees("an1"));

    for (int time = 0; time < 2; ++time) {
        tap("\"Bob\"");
        settle();
        EXPECT_TRUE(sees("FunctionMenu"));
        tapAt({900, 20});
        settle();
    }
}

// The action menu that goes away clears the row's choice: its mark is unticked and the same row opens it again. Each
// close is told once to a script listening on the list. The mark read is the shown row's: the list's hidden template
// carries one of the same name, never ticked.
TEST_F(FriendsTest, TheNearbyPlayersMenuClosedLetsItsRowOpenItAgainAndIsToldOnce) {
    auto* nearby = open(NearPlayerUI::createNearPlayerUI());
    server.expectAmongOthers(0x220A);
    server.reply(0x220B, Wire().u16(1).u32(kBob).str("Bob").u16(12).u8(1).u8(0).str("").u8(0).u8(0));
    settle();
    // Hides the fixture's string of the same name. The handler holds its own share of the vector,
    // which keeps it alive for a close that comes during teardown.
    auto heard = std::make_shared<std::vector<std::string>>();  // the window outlives the test's body
    nearby->eventChildRemoved += [heard](ui::VLFormBase* child) {
        // Any other child window that closes is noted as "another" and so fails the comparison,
        // instead of passing unseen.
        const auto* menu = dynamic_cast<FunctionMenu*>(child);
        heard->push_back(menu ? menu->getName() : "another");
    };
    for (int time = 1; time <= 2; ++time) {
        tap("\"Bob\"");
        settle();
        ASSERT_TRUE(sees("FunctionMenu")) << time;
        ASSERT_EQ(count("nrk/an"), 1u);
        EXPECT_TRUE(node<ui::UEPToggleButton>("nrk/an")->getIsChecked()) << time;
        tapAt({900, 20});
        settle();
        EXPECT_FALSE(sees("FunctionMenu"));
        EXPECT_FALSE(node<ui::UEPToggleButton>("nrk/an")->getIsChecked()) << time;
        // Expects one "Bob" after the first pass and two after the second, so a close told twice
        // is caught in the pass where it happens.
        EXPECT_EQ(*heard, std::vector<std::string>(time, "Bob"));
    }
}

TEST_F(FriendsTest, AFullFrameOfNearbyPlayersBuildsOnlyTheRowsInViewAndReusesThemAsItScrolls) {
    constexpr int kPlayers = 2800;  // 21 to 25 bytes each: nearly as many as the largest frame holds
    Wire list = Wire().u16(kPlayers);
    for (int index = 0; index < kPlayers; ++index) {
        char name[8];
        // Padding to four digits gives all names five characters, which the substr below relies
        // on, and keeps one name from being the start of another.
        std::snprintf(name, sizeof name, "P%04d", index);
        list.u32(1000 + index).str(name).u16(12).u8(1).u8(0).str(index % 2 ? "Oaks" : "").u8(3).u8(0);
    }
    // Half the entries take 21 bytes and half 25, so 2800 of them average 23 and come to 64400,
    // plus 2 for the count.
    ASSERT_LE(list.size(), rig::kLargestBody);
    open(NearPlayerUI::createNearPlayerUI());
    server.expectAmongOthers(0x220A);
    server.reply(0x220B, list);
    settle();
    vl::UIScrollView* view = node<ui::UEPScrollPan>("nrk")->getUIScrollView();
    const int inView = view->getComponentCount();
    EXPECT_GT(inView, 0);
    EXPECT_LT(inView, 30);
    EXPECT_TRUE(sees("\"P0000\""));

    const float rowHeight = view->getComponentByTag(0)->getContentSize().height;
    // Jumps far down, to the very last row and back near the start. Even 17 is far enough down
    // that the first player must be out of view.
    for (const int first : {2000, 2799, 17}) {
        view->lookAt(0, static_cast<float>(first) * rowHeight, false);
        settle();
        // One row more than at the start is allowed, as a scrolled view can cut a row at both its
        // top and its bottom.
        EXPECT_LE(view->getComponentCount(), inView + 1);
        EXPECT_FALSE(sees("\"P0000\""));
        char name[12];
        std::snprintf(name, sizeof name, "\"P%04d\"", first);
        tap(name);
        settle();
        ASSERT_TRUE(sees("FunctionMenu"));
        // Drops the quotes used for tapping by text: "P2000" in quotes becomes the bare P2000.
        EXPECT_EQ(node<FunctionMenu>("FunctionMenu")->getName(), std::string(name).substr(1, 5));
        tapAt({900, 20});
        settle();
    }
    // Rows shown again for other players carry their index and no flag of the guild of the player before.
    for (const int index : {17, 18}) {
        // The last jump went to row 17, so 17 and 18 are both built. Player 17 was sent with a
        // guild and 18 without, so the flag must show on the first and not on the second.
        const ui::Descendants row(view->getComponentByTag(index));
        ASSERT_NE(row.getUENode("6"), nullptr);
        EXPECT_EQ(row.getUENode("6")->isVisible(), index % 2 == 1);
        EXPECT_EQ(row.getUENode("wk")->getTag(), index);
    }
}

TEST_F(FriendsTest, ABusyFriendCannotBePickedAndEveryEndIsReported) {
    const auto person = [](const char* name, uint8_t busy) {
        return Wire().u32(5).str(name).u8(1).u16(20).u8(0).u8(busy);
    };
    // The expected text is the listener's part followed by the event's number. Choosing no escort
    // still counts as a choice, with an empty name and 1; leaving gives null data and 0.
    const std::pair<const char*, const char*> cases[] = {
        {"\"Dora\"", "<Dora>1"}, {"\"No escort\"", "<>1"}, {"fha", "none0"}};
    for (const auto& [choice, reported] : cases) {
        heard.clear();
        TradeSelectFriendUI* picker = open(TradeSelectFriendUI::createTradeSelectFriendUI(this));
        picker->eventTradeSelectFriend +=
            [this](int chosen, int, const std::string&) { heard += std::to_string(chosen); };
        server.expectAmongOthers(0x6A11);
        // This answer's code is not the request's plus one, unlike the other pairs used here.
        server.reply(0xD080, Wire().u16(2).add(person("Cass", 1)).add(person("Dora", 0)));
        settle();
        EXPECT_FALSE(sees("wzts1"));
        // Tapping a busy friend must warn, report nothing and keep the picker open, or the next
        // tap would find no row.
        tap("\"Cass\"");
        EXPECT_EQ(warning(), "That friend cannot help now.");
        tap(choice);
        settle();
        EXPECT_EQ(heard, reported);
    }
}

// The back key leaves a picker as a touch beside its list does, so that what waits for the choice hears that none came.
TEST_F(FriendsTest, TheBackKeyLeavesAPickerWithoutAChoiceAndSaysSo) {
    TradeSelectFriendUI* picker = open(TradeSelectFriendUI::createTradeSelectFriendUI(this));
    picker->eventTradeSelectFriend += [this](int chosen, int, const std::string&) { heard += std::to_string(chosen); };
    server.expectAmongOthers(0x6A11);
    server.reply(0xD080, Wire().u16(1).u32(5).str("Dora").u8(1).u16(20).u8(0).u8(0));
    settle();
    picker->closeAsThePlayerDoes();
    settle();
    EXPECT_EQ(heard, "none0");
    EXPECT_FALSE(sees("TradeSelectFriendUI"));
}

TEST_F(FriendsTest, TheOtherPickersHintAtAnEmptyListCloseOnAFailureAndRememberTheHelper) {
    open(RobSelectFriendUI::createTradeSelectFriendUI(this));
    server.expectAmongOthers(0xD089);
    server.reply(0xD08A, Wire().u16(0));
    settle();
    EXPECT_EQ(text("wzts1"), "You have no friend of level 10.");
    tapAt({100, 300});
    settle();

    open(UnderCitySelectFriendUI::createUnderCitySelectFriendUI(this));
    server.expectAmongOthers(0x430D);
    server.refuse(0x430E, "No");
    settle();
    // The refusal closes the window without a touch; it is looked up by its form id.
    EXPECT_FALSE(ui::VLFormBase::checkIsOpen(1150));

    open(UnderCitySelectFriendUI::createUnderCitySelectFriendUI(this));
    server.expectAmongOthers(0x430D);
    // This list is laid out differently from the caravan's: its count is one byte and the name
    // comes after the numbers instead of right behind the id.
    server.reply(0x430E, Wire().u8(1).u32(5).u8(1).u16(20).u8(0).str("Dora").u8(0).u16(0));
    settle();
    tap("\"Dora\"");
    // The string is not cleared between the three pickers: "none" comes from leaving the first,
    // the refused one adds nothing, and the third adds the friend. No number follows because no
    // event handler is attached here.
    EXPECT_EQ(heard, "none<Dora>");
    EXPECT_EQ(UnderCityAddFriend::GetInstance()->getFriendName(), "Dora");
}

/// The caravan's friend picker with as many friends as a frame holds, every odd one busy; names are "F" and four
/// digits.
class FullFriendPickerTest : public rig::RowListTest, public SelectFriendListener {
public:
    void friendSelected(SelectFriendData* data) override { heard += data ? "<" + data->getName() + ">" : "none"; }

protected:
    static std::string nameOf(int index) {
        char text[8];
        std::snprintf(text, sizeof text, "F%04d", index);
        return text;
    }

    // Entry i has id 100 + i, the name nameOf(i) and is busy when i is odd, so a test can work out
    // what a row must show from its index. Returns the number of friends, which is also the index
    // of the "No escort" row after them.
    int openFullPicker() {
        TradeSelectFriendUI* picker = open(TradeSelectFriendUI::createTradeSelectFriendUI(this));
        picker->eventTradeSelectFriend +=
            [this](int chosen, int, const std::string&) { heard += std::to_string(chosen); };
        server.expectAmongOthers(0x6A11);
        const rig::FullFrame friends = rig::fullFrame(2, [](int index) {
            return rig::Wire()
                .u32(static_cast<uint32_t>(100 + index))
                .str(nameOf(index))
                .u8(1)
                .u16(20)
                .u8(0)
                .u8(index % 2);
        });
        server.reply(0xD080, rig::Wire().u16(friends.count).add(friends.entries));
        settle();
        return friends.count;
    }

    std::string heard;
};

TEST_F(FullFriendPickerTest, AFullListBuildsAScreenOfRowsEachShownForItsOwnEntryAndATapFarDownPicksIt) {
    const int count = openFullPicker();
    ASSERT_GT(count, 1000);
    const rig::Pane rows = pane(node<vl_uiedit::UEScrollPan>("xznk")->getUIScrollView());
    expectAScreenOfRows(rows);
    // The two status texts are read from a free and a busy row instead of being written out. They
    // must differ, or the comparisons further down could not tell a stale row from a right one.
    const std::string freeStatus = scrollTo(rows, 0).getText("mz2");
    const std::string busyStatus = scrollTo(rows, 1).getText("mz2");
    EXPECT_NE(freeStatus, busyStatus);
    const std::string pickLabel = scrollTo(rows, 0).getText("nk");

    // The last row offers no escort; a friend's row shown after it has its own label again.
    EXPECT_EQ(scrollTo(rows, count).getText("nk"), "No escort");
    // The first two entries are neighbours, one even and one odd, so both statuses are checked
    // whatever the count is.
    for (const int entry : {count - 1, count - 2, count / 2 + 1, 2}) {
        const ui::Descendants row = scrollTo(rows, entry);
        EXPECT_EQ(row.getText("mz"), nameOf(entry)) << entry;
        EXPECT_EQ(row.getText("mz2"), entry % 2 ? busyStatus : freeStatus) << entry;
        EXPECT_EQ(row.getText("nk"), pickLabel) << entry;
        ASSERT_NE(row.getUENode("nk"), nullptr) << entry;
        EXPECT_EQ(row.getUENode("nk")->getTag(), entry);
    }

    // Only even entries are free to be picked, so this step relies on the frame holding an even
    // number of friends.
    scrollTo(rows, count - 2);
    tapIn(rows, count - 2, "nk");
    EXPECT_EQ(heard, "<" + nameOf(count - 2) + ">1");
}

// A portrait was kept under the tag 77, which the row that showed the 78th friend gave up for its next index as it
// scrolled: that row then held two portraits, the last friend's under the new.
TEST_F(FullFriendPickerTest, ARowScrolledOnHoldsTheNewFriendsPortraitAlone) {
    const int count = openFullPicker();
    const rig::Pane rows = pane(node<vl_uiedit::UEScrollPan>("xznk")->getUIScrollView());
    // The children of a portrait holder in the first row serve as the measure; a portrait left
    // behind would make a later row exceed it.
    const int fresh = scrollTo(rows, 0).getUENode("tx")->getChildrenCount();
    // Shows the 78th friend, then moves up by atTop - 1 rows (to 70 if atTop is 8), then jumps to
    // the middle, so that the row which held tag 77 is given to other friends.
    for (const int entry : {77, 77 - rows.atTop + 1, count / 2}) {
        scrollTo(rows, entry);
    }
    int shown = 0;
    // Walks down from the middle until an index has no row, so the number of rows in view need not
    // be known.
    for (int entry = count / 2; rows.view->getComponentByTag(entry); ++entry, ++shown) {
        const vl_uiedit::UEComponent* portrait = ui::Descendants(rows.view->getComponentByTag(entry)).getUENode("tx");
        ASSERT_NE(portrait, nullptr) << entry;
        EXPECT_EQ(portrait->getChildrenCount(), fresh) << entry;
    }
    EXPECT_GT(shown, 1);
}

}  // namespace
}  // namespace velora
