/*
 * Drives the gem, compose, enchant, suit and alchemy windows through taps on named nodes, against
 * a scripted server. A test opens a page, consumes the requests the client sent with expect,
 * answers them with hand-built replies, and then reads texts, visibility or node tags. Requests
 * and replies pair up by order, so a helper that both expects and replies works only while its
 * request is still unconsumed. Time moves only through calls such as pass, settle and
 * outwaitTimedRequests, which is how lost replies, reconnects and animations are reached. The
 * fixtures hold the piece and the canned replies that their tests share.
 */
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/strengthen/AlchemistUI.h"
#include "Classes/strengthen/StrengthenMagicSuit.h"
#include "platform/engine/text/Label.h"
#include "tests/Classes/strengthen/SmithyTest.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/RowLists.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::Wire;
using rig::WirePiece;
using testing::HasSubstr;

// The inlay page needs two replies before it shows its area: the holes of the chosen piece
// (0x2B50, 0x2B51) and the list of what fits them (0x2B4E, 0x2B4F). The helpers answer one each,
// so a test can hold either back.
class InlayTest : public rig::SmithyTest {
protected:
    // Three holes, each with its number, a byte that is 1 throughout and the gem in it, where 0
    // means empty. Holes 1 and 3 are filled and hole 2 is free, which has to agree with the gems
    // of the sword below.
    void answerHoles() {
        server.expect(0x2B50, named(sword));
        server.reply(0x2B51, Wire().u8(3).u8(1).u8(1).u32(kGem).u8(2).u8(1).u32(0).u8(3).u8(1).u32(kGem));
    }

    /// Red holes take sub type 1.
    void answerFits() {
        server.expect(0x2B4E);
        server.reply(0x2B4F, Wire().u8(1).u8(1).u8(1).u8(1));
    }

    // Two gems in three holes, hence the "Gems 2/3" that the tests look for. It stays const
    // because the bytes from named(sword) must be the same in each request that is compared with
    // them.
    const WirePiece sword{.gems = {kGem, 0, kGem}};
};

// The bag's only gem is of sub type 2 while the holes take sub type 1, so the last tap ends in the
// warning and not in a list.
TEST_F(InlayTest, NothingShowsUntilAllHasArrivedAndAFailedListIsAskedForAgain) {
    openSmithy(Tab::kInlayTab, {sword}, {stack(0, kGem, 1, 3, 2)});
    answerHoles();
    server.expect(0x2B4E);
    server.refuse(0x2B4F, "Busy");
    EXPECT_FALSE(sees("k8"));

    // Choosing the piece again is what repeats the refused request. The holes that came earlier
    // are kept: no second holes reply is sent, and the page still gets drawn.
    tap("itemshow1");
    answerFits();
    EXPECT_THAT(text("k6"), HasSubstr("Gems 2/3"));
    EXPECT_THAT(text("k7"), testing::MatchesRegex("Defence\\s+8\\s*"));
    tap("hbs1");
    expectTheWarningGoesWithTheSmithy("You have no gem that fits.");
}

TEST_F(InlayTest, HolesThatComeVeryLateAreStillDrawn) {
    openSmithy(Tab::kInlayTab, {sword});
    server.expect(0x2B50, named(sword));
    server.expect(0x2B4E);
    outwaitTimedRequests();
    // This reply lists a single hole, yet the text below reads 2/3: that count comes from the
    // piece's own gems, not from the holes reply. The text alone therefore does not tell which
    // holes reply was taken.
    server.reply(0x2B51, Wire().u8(1).u8(1).u8(1).u32(kGem));
    server.reply(0x2B4F, Wire().u8(1).u8(1).u8(1).u8(1));
    EXPECT_THAT(text("k6"), HasSubstr("Gems 2/3"));
}

/// Whether a reconnect clears the requests, or their waits run out.
class InlayLostTest : public InlayTest, public testing::WithParamInterface<bool> {
protected:
    /// Nothing may be asked on the old link or ahead of the login on the new one: it would be lost once more.
    void reconnectExpectingNothingUntilTheGameIsEntered() {
        // Stops short of the login's end, so that the silence can be checked while the link is up
        // but the game is not entered. The reply 0x2007 then completes the entry, and only after
        // it may the page ask.
        reconnectUntilEntering();
        settle();
        server.expectNothing();
        server.reply(0x2007);
        settle();
    }
};

// The two lists are kept and wait for as long as it takes, but a reply that never comes (asked before a reconnect, or
// lost) would leave the area hidden for good: once they go unanswered the page asks again, once the link stands and
// once only, and shows them.
TEST_P(InlayLostTest, ListsThatGoUnansweredAreAskedForAgainAndThenShown) {
    openSmithy(Tab::kInlayTab, {sword});
    server.expect(0x2B50, named(sword));
    server.expect(0x2B4E);
    if (GetParam()) {
        reconnectExpectingNothingUntilTheGameIsEntered();
        // Entering the game sends requests of its own, so the two lists are picked out from among
        // them. What takeRequests returns afterwards is the rest, where a further 0x2B50 or 0x2B4E
        // would be a second ask.
        server.expectAmongOthers(0x2B50);
        server.expectAmongOthers(0x2B4E);
        const std::vector<rig::ClientFrame> others = server.takeRequests();
        EXPECT_TRUE(std::ranges::none_of(others, [](const rig::ClientFrame& frame) {
            return frame.type == 0x2B50 || frame.type == 0x2B4E;
        })) << "asked once";
        EXPECT_FALSE(sees("k8"));
        // Written out because answerHoles and answerFits would first expect requests that were
        // already consumed above. In the other branch the repeated requests are still waiting, so
        // the helpers do both halves.
        server.reply(0x2B51, Wire().u8(3).u8(1).u8(1).u32(kGem).u8(2).u8(1).u32(0).u8(3).u8(1).u32(kGem));
        server.reply(0x2B4F, Wire().u8(1).u8(1).u8(1).u8(1));
    } else {
        outwaitTimedRequests();
        EXPECT_FALSE(sees("k8"));
        answerHoles();
        answerFits();
    }
    EXPECT_TRUE(sees("k8"));
    EXPECT_THAT(text("k6"), HasSubstr("Gems 2/3"));
}

// False lets the waits run out on a standing link, true reconnects.
INSTANTIATE_TEST_SUITE_P(Lost, InlayLostTest, testing::Bool());

// The holes reply names no piece: one link answers in order, so the sword's late holes, even asked twice, are not taken
// for the shield's, whose own come after them.
TEST_F(InlayTest, APiecesLateHolesAreNotTakenForTheNextPieces) {
    // Its single gem makes the text 1/1, which cannot be mistaken for the sword's 2/3.
    const WirePiece shield{.part = 2, .id = 72, .gems = {kGem}};
    openSmithy(Tab::kInlayTab, {sword, shield});
    server.expect(0x2B50, named(sword));
    answerFits();
    // Just long enough for the wait to run out. The fits were answered, so only the holes are
    // asked for again; the second wait of the same length uses up that repeat as well, leaving two
    // sword requests unanswered when the shield is chosen.
    pass(10.5f);
    settle();
    server.expect(0x2B50, named(sword));
    pass(10.5f);
    settle();
    tap("itemshow2");
    server.expect(0x2B50, named(shield));
    // One reply for each of the two sword requests. Taking either for the shield would show the
    // area now, three holes for a piece that has one.
    for (int sent = 0; sent < 2; ++sent) {
        server.reply(0x2B51, Wire().u8(3).u8(1).u8(1).u32(kGem).u8(2).u8(1).u32(0).u8(3).u8(1).u32(kGem));
    }
    settle();
    EXPECT_FALSE(sees("k8")) << "the shield's holes are still to come";
    // The third reply pairs with the third request, the shield's, and so it is the first that may
    // show the area.
    server.reply(0x2B51, Wire().u8(1).u8(1).u8(1).u32(kGem));
    settle();
    EXPECT_TRUE(sees("k8"));
    EXPECT_THAT(text("k6"), HasSubstr("Gems 1/1"));
    tap("itemshow1");
    EXPECT_THAT(text("k6"), HasSubstr("Gems 2/3"));
}

// The one ask-again after a lost wait holds for one link: dropped by a reconnect, it is asked once more on the new
// link, and the area is drawn rather than left hidden without a word.
TEST_F(InlayTest, AnAskAgainDroppedByAReconnectIsAskedOnceMoreOnTheNewLink) {
    openSmithy(Tab::kInlayTab, {sword});
    server.expect(0x2B50, named(sword));
    server.expect(0x2B4E);
    pass(10.5f);
    settle();
    server.expectAmongOthers(0x2B50);  // its one ask-again on this link
    // Empties what the old link still had queued, so that expectNothing after the reconnect speaks
    // of the new link only.
    server.takeRequests();
    reconnectUntilEntering();
    settle();
    server.expectNothing();
    server.reply(0x2007);
    settle();
    server.expectAmongOthers(0x2B50);
    server.expectAmongOthers(0x2B4E);
    server.reply(0x2B51, Wire().u8(3).u8(1).u8(1).u32(kGem).u8(2).u8(1).u32(0).u8(3).u8(1).u32(kGem));
    server.reply(0x2B4F, Wire().u8(1).u8(1).u8(1).u8(1));
    settle();
    EXPECT_TRUE(sees("k8"));
    EXPECT_THAT(text("k6"), HasSubstr("Gems 2/3"));
}

TEST_F(InlayTest, AHoleListsTheGemsThatFitAndSetsOne) {
    // Seven gems of sub type 1, which fit. The finer gems in slot 0 are of sub type 2 and must be
    // left out, although they come first in the bag: the first cell has to read 7 and not 5.
    const rig::WireItem ruby = stack(1, kGem, 7, 3, 1);
    openSmithy(Tab::kInlayTab, {sword}, {stack(0, kFinerGem, 5, 3, 2), ruby});
    answerHoles();
    answerFits();
    tap("hbs1");
    // A touch beside the open list closes it without choosing a gem, and the next tap on the hole
    // opens it again.
    tapAt({100, 600});
    EXPECT_FALSE(sees("llj1"));
    tap("hbs1");
    EXPECT_EQ(text("llj1"), "7");
    // Only one stack fits, but the list still has four cells.
    EXPECT_EQ(count("llj1/ItemShow"), 4u);

    // Choosing a gem first fetches its details, and the button that sets it is tapped only after
    // they arrive.
    tap("llj1/ItemShow[0]");
    server.expect(0x2509);
    server.reply(0x250A, ruby.detailHead().u32(4).u8(0).u8(0));
    settle();
    tap("but1");
    // The 2 is the hole's number, the one that answerHoles leaves empty, followed by the gem to
    // set.
    server.expect(0x2B52, named(sword).u8(2).u32(kGem));
    server.reply(0x2B53);
    // Setting a gem changes both the piece and its holes, so both are fetched again.
    server.expect(0x2808);
    server.expect(0x2B50);
    EXPECT_FALSE(sees("llj1"));
}

TEST_F(InlayTest, RemovingAllTellsOnlyTheLastResult) {
    openSmithy(Tab::kInlayTab, {sword});
    answerHoles();
    answerFits();
    tap("chax");
    // One request per filled hole: 1 and 3 are sent, the empty hole 2 is skipped. With two results
    // due, the text of the first is held back and only that of the last is shown.
    server.expect(0x2B54, named(sword).u8(1));
    server.expect(0x2B54, named(sword).u8(3));
    server.reply(0x2B55, Wire().str("First out"));
    pass(0.5f);
    EXPECT_FALSE(sees("\"First out\""));
    server.reply(0x2B55, Wire().str("Last out"));
    pass(0.5f);
    EXPECT_TRUE(sees("\"Last out\""));
}

using ComposeTest = rig::SmithyTest;

TEST_F(ComposeTest, StepsArePredictedARefusalShowsAndLeavingFetchesTheBag) {
    openSmithy(Tab::kComposeTab, {}, {stack(0, kGem, 7, 3)});
    // The tags of the two buttons carry what is short: 0 for nothing, 0xFF01 for coins and 0xFF02
    // for gems. When both are short, coins win.
    const auto shortages = [] { return std::tuple(node("an1")->getTag(), node("pll")->getTag()); };
    EXPECT_EQ(shortages(), std::tuple(0, 0));
    tap("fh1");
    // No waiting screen may come up, or it would take the second tap, which is made before the
    // first request is answered.
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
    tap("fh1");
    server.expect(0x2B4C, Wire().u32(kGem));
    server.expect(0x2B4C, Wire().u32(kGem));
    // Three gems make one finer gem, so two taps leave 7 - 3 - 3 = 1 of the 3 needed, and 2 finer
    // ones. No reply has been sent yet: the page counts this by itself.
    EXPECT_THAT(text("wpk1"), HasSubstr("1/3"));
    EXPECT_EQ(text("llj1/ItemShow[1]"), "2");
    server.reply(0x2B4D);
    server.refuse(0x2B4D, "Cracked");
    EXPECT_EQ(warning(), "Cracked");

    EXPECT_EQ(shortages(), std::tuple(0xFF01, 0xFF01)) << "both gems and coins are short";
    tap("pll");
    EXPECT_TRUE(wasOffered("coins"));
    tap("llj1/ItemShow[1]");
    EXPECT_EQ(text("bsmz10"), "Fine Ruby");

    tap("fumo");
    // The bag was only predicted while composing, so leaving the tab fetches the real one, once.
    server.expect(0x2500);
    server.expectNothing();
}

// Leaving the gem tab fetches the bag once, for what it composed and for a change that the bag dropped while the tab
// held it, whichever tab comes next; the refine tab, left later, does not fetch it again.
TEST_F(ComposeTest, LeavingFetchesTheBagOnceForAComposeAndADroppedChange) {
    const struct {
        // False leaves the pushed change as the only reason to fetch the bag, so the last case
        // shows that it is enough without a compose.
        bool composes;
        std::vector<std::string> tabs;
    } cases[] = {
        {true, {"fumo"}},
        {true, {"jinglian", "fumo"}},
        {false, {"jinglian", "fumo"}},
    };
    for (const auto& [composes, tabs] : cases) {
        SCOPED_TRACE(testing::Message() << "composes " << composes << ", then " << tabs.front());
        openSmithy(Tab::kComposeTab, {}, {stack(0, kGem, 7, 3)});
        if (composes) {
            tap("fh1");
            server.expect(0x2B4C, Wire().u32(kGem));
        }
        // A bag change that arrives while the gem tab is open. The bag does not take it in then,
        // so the fetch on leaving has to make up for it.
        server.push(0x2504, Wire().u8(0).u8(0).add(rig::itemList({stack(5, kGem, 1)})));
        for (const std::string& tab : tabs) {
            tap(tab);
        }
        settle();
        // Opening the next tab may send requests of its own, so only those for the bag are
        // counted.
        EXPECT_EQ(std::ranges::count(server.takeRequests(), 0x2500, &rig::ClientFrame::type), 1);
        tap("close");
        settle();
        // Clears what closing sent, so that the next case starts with an empty queue.
        server.takeRequests();
    }
}

TEST_F(ComposeTest, AShortGemIsOfferedAndLeavingSendsNothing) {
    // Two gems where three are needed. The tap leads to an offer instead of a request, and as
    // nothing was composed, leaving has no bag to fetch.
    openSmithy(Tab::kComposeTab, {}, {stack(0, kGem, 2, 3)});
    EXPECT_EQ(std::tuple(node("an1")->getTag(), node("pll")->getTag()), std::tuple(0xFF02, 0xFF02));
    tap("fh1");
    EXPECT_TRUE(wasOffered("1303:600"));
    tap("fumo");
    server.expectNothing();
}

TEST_F(ComposeTest, AFullBagRefusesANewKindOfGem) {
    std::vector<rig::WireItem> full;
    // Each slot holds 5 gems. A compose takes 3 and leaves 2, so it frees no slot for the finer
    // gem, and the page refuses by itself without asking the server.
    for (uint16_t slot = 0; slot < 44; ++slot) {
        full.push_back(stack(slot, kGem, 5, 3));
    }
    openSmithy(Tab::kComposeTab, {}, full);
    tap("fh1");
    EXPECT_EQ(warning(), "Your bag is full.");
    server.expectNothing();
}

class EnchantTest : public rig::SmithyTest {
protected:
    static constexpr uint32_t kCharm = 700;

    // The button picks the page: fman1 opens the stars, fman2 the scrolls. The carried items are
    // in the bag before the page opens, as it looks there for dust, charms and scrolls.
    void openWith(const char* button, const std::vector<rig::WireItem>& carried) {
        openSmithy(Tab::kEnchantTab, {sword}, carried);
        tap(button);
        settle();
    }

    /// Of two tiers with five stars each. Charms are of type 4, sub type 9.
    void answerStars(uint8_t tier, uint8_t star) {
        // The 40 is the rate in percent without a charm, and 4 and 9 say which items count as
        // charms. The cost includes one kDust, so a test that makes attempts has to carry some.
        server.expect(0x2B63, named(sword));
        server.reply(0x2B64, Wire().u8(tier).u8(star).u32(40).u32(4).u32(9).u8(2).u8(5).add(cost(100, {{kDust, 1}})));
    }

    // One entry of a 0x2B72 list, which serves charms and scrolls alike. The caller puts the count
    // ahead of the entries.
    static Wire listed(uint32_t templateId, const std::string& name) {
        return Wire().u32(templateId).u16(70).u8(1).str(name).str("").u8(0);
    }

    // A scroll of the same name, "Fury", is the one that the page refuses.
    const WirePiece sword{.magic = "Fury"};
};

TEST_F(EnchantTest, EachAttemptFetchesTheStarsAgainUpToTheLast) {
    openWith("fman1", {stack(0, kDust, 9)});
    answerStars(1, 3);
    EXPECT_TRUE(sees("dx3") && sees("dw4") && !sees("dx4") && !sees("jnsj"));
    EXPECT_EQ(node("jns")->getTag(), 1);

    // The 0 after the piece means that no charm is used. The piece is fetched again after each
    // attempt whatever the result, and the stars are asked for only after its details came, which
    // is why answerStars follows.
    const auto attempt = [&](const char* button, uint8_t result) {
        tap(button);
        server.expect(0x2B65, named(sword).u32(0));
        server.reply(0x2B66, {}, result);
        server.expect(0x2808);
        server.reply(0x2809, sword.detail());
    };
    attempt("jns", 1);
    // With the fifth star the tier is full, and the next attempt goes through another button,
    // jnsj.
    answerStars(1, 5);
    EXPECT_TRUE(sees("xk/SimpleAnimat"));
    attempt("jnsj", 0);
    // The last star of the last of two tiers: nothing is left to raise, so the notice replaces the
    // cost and the rate.
    answerStars(2, 5);
    EXPECT_TRUE(sees("msmax") && !sees("ksnk") && !sees("cgl2"));
}

// The page asked for its stars while opening, so it goes once nobody waits for them any more; the request is kept, so a
// reply that still comes is taken, and draws nothing.
TEST_F(EnchantTest, StarsThatNeverComeCloseThePageAndAVeryLateReplyDrawsNothing) {
    openWith("fman1", {stack(0, kDust, 9)});
    server.expect(0x2B63, named(sword));
    outwaitTimedRequests();
    settle();
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
    // Tier 1 with three stars would show dx3 on an open page, so its absence tells that nothing
    // was drawn. The reply is written out because answerStars would expect a second request.
    server.reply(0x2B64, Wire().u8(1).u8(3).u32(40).u32(4).u32(9).u8(2).u8(5).add(cost(100, {{kDust, 1}})));
    EXPECT_FALSE(sees("dx3"));
}

TEST_F(EnchantTest, ACharmRaisesTheRateUntilItIsPutBack) {
    openWith("fman1", {stack(0, kCharm, 1, 4, 9)});
    answerStars(1, 0);
    const auto openList = [&](const char* through) {
        tap(through);
        // The last byte picks the list: 1 for charms, 2 for scrolls.
        server.expect(0x2B71, named(sword).u8(1));
        server.reply(0x2B72, Wire().u32(1).add(listed(kCharm, "Charm")));
    };
    openList("xc4");
    tap("bt");
    server.expect(0x2B69, named(sword).u32(kCharm));
    server.reply(0x2B6A, Wire().u32(75));
    EXPECT_EQ(text("cgl2"), "75%");

    openList("glclk/ItemShow");
    // A touch beside the list leaves the page without a charm. The rate returns to the 40 known
    // from the stars, with no new request.
    tapAt({900, 600});
    EXPECT_EQ(text("cgl2"), "40%");
    tap("jns1");
    EXPECT_TRUE(wasOffered("1360:501"));
}

TEST_F(EnchantTest, WithoutAScrollTheDialogLeadsWhereTheConfigurationSays) {
    rig::mountFiles({{"newtxt/item.ini",
                      "[warning]\n2=You have no scroll.\n[cost_tips]\n3=Evolving gives {0%s}.\n"
                      "[cost_desc]\n3=scrolls\n[cost_goto]\n3=1302\n"}});
    // Drops the copy already read, so that the mounted text is the one in use. It has to come
    // before the page opens.
    GlobalConfig::removeConfig("newtxt/item.ini");
    openWith("fman2", {});
    server.expect(0x2B6D);
    server.reply(0x2B6E, Wire().u32(4).u32(8));
    tap("xc4");
    settle();
    EXPECT_EQ(warning(), "You have no scroll.");
    EXPECT_TRUE(sees("\"Evolving gives scrolls.\""));
    // With no scroll in the bag the list of scrolls is not even asked for.
    server.expectNothing();
    // Locks screen 1302, the one that cost_goto names, and gives 99 as what it takes. The dialog's
    // button then shows that number instead of opening the screen.
    server.push(0x341C, Wire().u32(1).u32(1302).u32(99).u8(0).str("").u8(0));
    tap("but1");
    settle();
    EXPECT_TRUE(sees("\"99\""));  // that screen is still locked
}

TEST_F(EnchantTest, ADialogThatNamesADungeonOpensItAtThatPlace) {
    // The file stands in for the whole item text file, with the warning that tells of a bag without a scroll.
    rig::mountFiles({{"newtxt/item.ini",
                      "[cost_tips]\n3=Scrolls drop in the crypt.\n[cost_goto]\n3=1100,4,5,6\n"
                      "[warning]\n2=You have no scroll.\n"},
                     {"luacode/UnderCityMainUICCB.lua", R"(
                         UnderCityMainUICCB = {}
                         function UnderCityMainUICCB.showUnderCityMainUIForm(...)
                             offered = table.concat({...}, ",")
                         end)"}});
    GlobalConfig::removeConfig("newtxt/item.ini");
    record().setMajorCity(true);
    openWith("fman2", {});
    server.expect(0x2B6D);
    server.reply(0x2B6E, Wire().u32(4).u32(8));
    tap("xc4");
    settle();
    EXPECT_TRUE(sees("\"Scrolls drop in the crypt.\""));
    tap("but1");
    settle();
    // The first number, 1100, picks the window. The other three are passed on to it, with a 0
    // added.
    EXPECT_TRUE(wasOffered("4,5,6,0"));
}

TEST_F(EnchantTest, TheSameScrollIsRefusedAndADearOneLeadsToCoins) {
    // Both are of type 4, sub type 8, the kind that the reply 0x2B6E names as scrolls.
    openWith("fman2", {stack(0, 801, 1, 4, 8), stack(1, 802, 1, 4, 8)});
    server.expect(0x2B6D);
    server.reply(0x2B6E, Wire().u32(4).u32(8));
    tap("xc4");
    server.expect(0x2B71, named(sword).u8(2));
    server.reply(0x2B72, Wire().u32(2).add(listed(801, "Fury")).add(listed(802, "Calm")));
    tap("bt[0]");
    EXPECT_EQ(warning(), "It has that enchantment already.");

    tap("bt[1]");
    server.expect(0x2B6B, named(sword).u32(802));
    server.reply(0x2B6C, Wire().u32(5001).u8(0));
    EXPECT_EQ(node("jnsj")->getTag(), 5001) << "the price, where the guide and scripts look";
    tap("jnsj");
    EXPECT_TRUE(wasOffered("coins"));

    tap("clk1/ItemShow");
    server.expect(0x2B71);
    server.reply(0x2B72, Wire().u32(1).add(listed(802, "Calm")));
    EXPECT_EQ(count("bt"), 1u);
    tap("bt[0]");
    server.expect(0x2B6B, named(sword).u32(802));
    // As a signed 32-bit tag this price would read -1,294,967,296 and pass for affordable. The tap
    // must still lead to the coins, so the check cannot rest on the tag.
    server.reply(0x2B6C, Wire().u32(3'000'000'000u).u8(0));
    EXPECT_EQ(text("tlsl1"), "3,000,000,000") << "a price past the tag's signed range";
    tap("jnsj");
    EXPECT_TRUE(wasOffered("coins"));
    server.expectNothing();
}

using EnchantRowsTest = rig::RowListsIn<EnchantTest>;

TEST_F(EnchantRowsTest, AFullFrameOfScrollsBuildsAScreenOfRowsAndATapFarDownPicksThatScroll) {
    openWith("fman2", {stack(0, 801, 1, 4, 8)});
    server.expect(0x2B6D);
    server.reply(0x2B6E, Wire().u32(4).u32(8));
    tap("xc4");
    // Counting from 10,000 keeps the names equally long, so the entries are all of one size.
    const auto nameOf = [](int index) { return "P" + std::to_string(10'000 + index); };
    const rig::FullFrame scrolls =
        rig::fullFrame(4, [&](int index) { return listed(static_cast<uint32_t>(5'000 + index), nameOf(index)); });
    ASSERT_GT(scrolls.count, 2'000);
    server.expect(0x2B71, named(sword).u8(2));
    server.reply(0x2B72, Wire().u32(static_cast<uint32_t>(scrolls.count)).add(scrolls.entries));
    settle();
    rig::Pane rows = pane(node<vl_uiedit::UEScrollPan>("hd")->getUIScrollView());
    expectAScreenOfRows(rows);
    const engine::Node* second = rows.view->getComponentByTag(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPositionY(), rows.view->getComponentByTag(0)->getPositionY() + rows.rowHeight + 10);
    // The rows lie 10 apart, so from here on the height stands for the distance from one row to
    // the next, which scrolling to an entry needs.
    rows.rowHeight += 10;

    // The name is a label added under nk1 and has no name of its own to look it up by, so it is
    // found by its type.
    const auto nameIn = [](const ui::Descendants& row) {
        for (const auto& child : row.getUENode("nk1")->getChildren()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) {
                return label->getString();
            }
        }
        return std::string();
    };
    const ui::Descendants top(rows.view->getComponentByTag(0));
    // Taken before any scrolling, as the measure for later rows: a reused row that kept its old
    // cell or label would have more children.
    const auto cells = top.getUENode("tx")->getChildrenCount();
    const auto texts = top.getUENode("nk1")->getChildrenCount();
    const int far = scrolls.count - 2;
    // Far down, the middle, the top and far down again, so that rows are reused in both directions
    // and an entry is built a second time.
    for (const int entry : {far, scrolls.count / 2, 0, far}) {
        const ui::Descendants row = scrollTo(rows, entry);
        EXPECT_EQ(nameIn(row), nameOf(entry)) << entry;
        EXPECT_EQ(row.getUENode("tx")->getChildrenCount(), cells) << entry << ": a reused row's cell is replaced";
        EXPECT_EQ(row.getUENode("nk1")->getChildrenCount(), texts) << entry;
    }
    tapIn(rows, far, "bt");
    server.expect(0x2B6B, named(sword).u32(static_cast<uint32_t>(5'000 + far)));
}

TEST_F(EnchantTest, SuitsAreListedByIdAndACompleteOneShowsItsBonus) {
    open(StrengthenMagicSuit::create());
    const auto suit = [](uint32_t id, uint32_t worn, const char* name) {
        return Wire().u32(id).u32(worn).u32(3).u32(50).str(name).str("");
    };
    // Sent as 9, 4 and listed as 4, 9. Wolf has 3 of 3 pieces and shows its bonus of 50; Bear has
    // 1 of 3, so only one bonus text is found.
    server.reply(0x2B70, Wire().u32(2).add(suit(9, 3, "Wolf")).add(suit(4, 1, "Bear")));
    EXPECT_THAT(texts("ms1"), testing::ElementsAre("Bear", "Wolf"));
    EXPECT_THAT(texts("ms6"), testing::ElementsAre("(50"));
}

TEST_F(EnchantTest, ASuitlessReplyLeavesTheRowAsLaidOut) {
    open(StrengthenMagicSuit::create());
    server.reply(0x2B70, Wire().u32(0));
    settle();
    EXPECT_TRUE(sees("1"));
}

using SuitRowsTest = rig::RowListTest;

TEST_F(SuitRowsTest, AFullFrameOfSuitsBuildsAScreenOfRowsAndATapFarDownDescribesThatSuit) {
    // Stands in for the script that shows a suit's text and keeps it in a global, which the test
    // reads back after the tap.
    rig::mountFiles({{"luacode/legionAndJudianInfo.lua",
                      "legionAndJudianInfo = {showUIFormWithText = function(text) shown = text end}"}});
    const auto nameOf = [](int index) { return "S" + std::to_string(10'000 + index); };
    // Every third suit is complete; the ids are sent backwards, and the list goes by id.
    const rig::FullFrame suits = rig::fullFrame(4, [&](int index) {
        // Id, pieces worn, pieces needed, bonus, name and description. Bonus, name and description
        // all carry the index, so a row that mixes two suits is noticed.
        return Wire()
            .u32(static_cast<uint32_t>(90'000 - index))
            .u32(index % 3 == 0 ? 3 : 1)
            .u32(3)
            .u32(static_cast<uint32_t>(index))
            .str(nameOf(index))
            .str("D" + std::to_string(index));
    });
    ASSERT_GT(suits.count, 2'000);
    open(StrengthenMagicSuit::create());
    server.reply(0x2B70, Wire().u32(static_cast<uint32_t>(suits.count)).add(suits.entries));
    settle();
    rig::Pane rows = pane(node<vl_uiedit::UEScrollPan>("gdk")->getUIScrollView());
    expectAScreenOfRows(rows);
    const engine::Node* first = rows.view->getComponentByTag(0);
    const engine::Node* second = rows.view->getComponentByTag(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPositionY(), first->getPositionY() + rows.rowHeight + 1) << "a pixel between rows";
    rows.rowHeight += 1;

    // Entry 0 has the smallest id, which is the last one sent.
    const auto sent = [&](int entry) { return suits.count - 1 - entry; };
    // The last but one entry was sent as index 1, so the tap at the end has to give "D1".
    const int far = suits.count - 2;
    for (const int entry : {far, suits.count / 2, 0, far}) {
        const ui::Descendants row = scrollTo(rows, entry);
        EXPECT_EQ(row.getText("ms1"), nameOf(sent(entry))) << entry;
        const bool complete = sent(entry) % 3 == 0;
        EXPECT_EQ(row.getUENode("nk2")->isVisible(), complete) << entry;
        EXPECT_EQ(row.getUENode("ms3")->isVisible(), !complete) << entry << ": a reused row shows the suit's own state";
        if (complete) {
            EXPECT_EQ(row.getText("ms6"), "(" + std::to_string(sent(entry))) << entry;
        }
    }
    tapIn(rows, far, "ms4");
    EXPECT_EQ(rig::runLua("return shown"), "D" + std::to_string(sent(far)));
}

// An id is kept in its button's tag, an int: ids of 2^31 and more, negative there, still find their own suit.
TEST_F(SuitRowsTest, ATapFindsTheSuitOfAnIdBeyondAnIntsRange) {
    rig::mountFiles({{"luacode/legionAndJudianInfo.lua",
                      "legionAndJudianInfo = {showUIFormWithText = function(text) shown = text end}"}});
    const auto suit = [](uint32_t id, const char* description) {
        return Wire().u32(id).u32(1).u32(3).u32(50).str("S").str(description);
    };
    open(StrengthenMagicSuit::create());
    server.reply(0x2B70, Wire()
                             .u32(4)
                             .add(suit(0xFFFF'FFFF, "last"))
                             .add(suit(0x8000'0000, "half"))
                             .add(suit(0x7FFF'FFFF, "most"))
                             .add(suit(0, "none")));
    settle();
    const rig::Pane rows = pane(node<vl_uiedit::UEScrollPan>("gdk")->getUIScrollView());
    // The order of the ids as unsigned numbers. Sorted as ints, 0x80000000 and 0xFFFFFFFF would be
    // negative and come ahead of 0, giving half, last, none, most.
    const char* const expected[] = {"none", "most", "half", "last"};
    for (int entry = 0; entry < 4; ++entry) {
        tapIn(rows, entry, "ms4");
        EXPECT_EQ(rig::runLua("return shown"), expected[entry]) << entry;
    }
}

class AlchemyTest : public rig::GameTest {
protected:
    // The window asks for its state as soon as it opens. That request is consumed here, so each
    // test begins with its own answer to it, a refusal included.
    AlchemyTest() {
        open(AlchemistUI::create());
        server.expect(0x6F00);
    }

    // The reply gives the uses spent out of 2, the next price (5), the gold made (900) and its
    // multiplier.
    void use(const char* button, uint8_t spent, uint32_t multiplier) {
        tap(button);
        server.expect(0x6F02);
        server.reply(0x6F03, Wire().u8(spent).u8(2).u32(5).u32(900).u32(multiplier));
    }
};

TEST_F(AlchemyTest, TheWindowCanBeLeftAfterAFailedQuery) {
    // A refused query leaves the window without its state, and it must still close at a tap.
    server.refuse(0x6F01, "Closed");
    tap("close");
    settle();
    EXPECT_FALSE(sees("AlchemistUI"));
}

TEST_F(AlchemyTest, ThePurseThePriceAndTheGainShowTheirDigitsGrouped) {
    rig::player().setMoney(2'000'200);
    rig::player().setDiamond(12'000);
    // Both amounts follow the player's data at once, before the window has any answer from the
    // server.
    EXPECT_EQ(text("sz"), "2,000,200");
    EXPECT_EQ(text("sz0"), "12,000");
    server.reply(0x6F01, Wire().u8(1).u8(2).u32(1'500).u32(0));
    EXPECT_EQ(text("hfs"), "1,500");
    tap("fh");
    server.expect(0x6F02);
    server.reply(0x6F03, Wire().u8(2).u8(2).u32(1'500).u32(25'000).u32(0));
    pass(2.5f);
    pass(1);
    EXPECT_EQ(text("g2"), "25,000");
}

TEST_F(AlchemyTest, AResultFollowsTheCoinsAndGoesByItselfOrAtATouch) {
    server.reply(0x6F01, Wire().u8(0).u8(2).u32(0).u32(0));
    use("py", 1, 1);
    pass(2.5f);
    // While the coins are still falling, a tap on close neither closes the window nor brings the
    // result forward: the result still appears a second later.
    tap("close");
    EXPECT_FALSE(sees("k1"));
    pass(1);
    EXPECT_EQ(text("k1"), "You have made gold 900");
    // Long enough for the result to go by itself. The window is then back with the next price, the
    // 5 from the reply.
    pass(15.5f);
    EXPECT_EQ(text("hfs"), "5");

    use("fh", 2, 5);
    pass(3.5f);
    EXPECT_TRUE(sees("y5") && !sees("y4"));
    // Now the result is up, so the same tap only dismisses it. The window stays, and with 2 of 2
    // uses spent the button fh is gone.
    tap("close");
    pass(1);
    EXPECT_TRUE(sees("g3") && !sees("fh"));
}

}  // namespace
}  // namespace velora
