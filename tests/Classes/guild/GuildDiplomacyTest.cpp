/*
 * Plays through the guild's diplomacy page: its list of other guilds, the menu of each, the
 * questions before a war or a peace, and the window that answers requests to ally. Builders make
 * the list, its closing terms and the requests expected from the client. A helper opens the page
 * with the player's guild and rights already set, and others choose a row and a menu entry. Most
 * actions go the same way: a question, a request of type 0x3878, its answer, and then a fresh
 * list. Several tests put a new list in the middle of that, to check that an action stays with the
 * guild it was begun for.
 */
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/LegionCooprationInvate.h"
#include "Classes/guild/LegionDiplomatic.h"
#include "Classes/guild/LegionInfoMainUI.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "tests/support/game/GameTest.h"
#include "ui/Layout.h"

namespace velora {
namespace {

using rig::Wire;

// The one bit of the player's rights that these tests need; without it the menu offers only to
// view the leader.
constexpr uint32_t kDiplomacy = 0x200;

// The status chooses the row's text, colour and menu, and the seconds feed its countdown where it
// has one.
Wire guild(uint64_t id, const std::string& name, uint8_t status, uint32_t seconds = 0) {
    return Wire().u64(id).u32(1).str(name).u8(3).u8(status).u32(seconds);
}

/// The terms after the list: requests, alliances, free war, the two items, and the declare and stop values.
struct Terms {
    uint32_t requests = 0;
    uint8_t alliances = 0;
    int32_t freeWarIn = 0;
    uint8_t stopItemNeeded = 1;
    uint8_t earlyItemNeeded = 1;
    uint16_t declareItems = 0;
    uint16_t stopItems = 0;
    std::string stopItem = "Peace Token";
    std::string declareItem = "War Banner";
};

// The rows come after their count, and the terms after the rows. The fixed 2 behind the alliances
// is the limit shown as 0/2. The 50 and the 30 that follow the numbers of items owned are the
// prices in diamonds that the questions name.
Wire list(const std::vector<Wire>& guilds, const Terms& terms = {}) {
    Wire body = Wire().u16(1).u16(1).u32(static_cast<uint32_t>(guilds.size()));
    for (const Wire& row : guilds) {
        body.add(row);
    }
    body.u32(terms.requests).u8(terms.alliances).u8(2).u32(static_cast<uint32_t>(terms.freeWarIn));
    body.str(terms.stopItem).u8(terms.stopItemNeeded).u8(2).str(terms.declareItem).u8(terms.earlyItemNeeded).u8(3);
    return body.u16(terms.declareItems).u16(50).u16(terms.stopItems).u16(30);
}

// The body of the 0x3878 request: 1 declares war, 5 makes peace, 6 asks whether the two guilds are
// allied, and 3 and 4 answer a request to ally. The last byte is 1 when an item or diamonds are
// spent.
Wire handle(uint8_t type, uint64_t id, uint8_t paid) {
    return Wire().u8(type).u64(id).u8(paid);
}

class GuildDiplomacyTest : public rig::GameTest {
protected:
    // The guild and the rights are set first, as the page reads them for what it offers. The
    // result is null if the page is not there, so callers assert it before they go on.
    LegionDiplomatic* openDiplomacy(const Wire& reply, uint32_t rights = kDiplomacy) {
        rig::player().setLegionId(7001);
        rig::player().setLegionRight(rights);
        frame_ = open(LegionInfoMainUI::create(LegionInfoMainUI::kDiplomacyTab));
        server.expect(0x3876, Wire().u16(0).u8(1).u16(0).str(""));
        server.reply(0xD06F, reply);
        settle();
        return dynamic_cast<LegionDiplomatic*>(frame_->getChildByTag(514));
    }

    void select(int row) {
        tap("LegionDiplomatic/an[" + std::to_string(row) + "]");
        settle();
    }

    void choose(const std::string& entry) {
        tap("\"" + entry + "\"");
        settle();
    }

    /// Declares war on the guild of that row, the server's check answering whether the two are allied.
    void declareWar(int row, uint64_t id, uint8_t allied) {
        select(row);
        choose("Declare war");
        // The check comes before any question, and the two frames after its answer let the
        // question open.
        server.expect(0x3878, handle(6, id, 0));
        server.reply(0x3879, Wire().u64(id).u8(allied));
        frames(2);
    }

    // Kept so that a test can close the whole window and open it again with other terms.
    LegionInfoMainUI* frame_ = nullptr;
};

TEST_F(GuildDiplomacyTest, EachStatusHasItsTextsColourAndMenu) {
    // One guild for each status from 0 to 4, and one with 9, which is none of them: its text is
    // empty and its menu holds only the leader.
    const std::vector<Wire> guilds = {guild(1, "Ravens", 0), guild(2, "Owls", 1, 90), guild(3, "Falcons", 2, 3600),
                                      guild(4, "Wolves", 3), guild(5, "Stags", 4),    guild(6, "Odd", 9)};
    LegionDiplomatic* window = openDiplomacy(list(guilds));
    ASSERT_TRUE(window);
    EXPECT_THAT(texts("LegionDiplomatic/3"),
                testing::ElementsAre("At peace", "At war", "Allied", "At peace", "At peace", ""));
    ASSERT_EQ(texts("LegionDiplomatic/4").size(), guilds.size());
    // 90 seconds are 01:30, or 01:29 if the clock has ticked once while the page settled.
    EXPECT_THAT(texts("LegionDiplomatic/4")[1], testing::MatchesRegex("01:(30|29) left"));
    EXPECT_EQ(texts("LegionDiplomatic/4")[3], "War is possible");
    EXPECT_EQ(texts("LegionDiplomatic/4")[4], "Asked to ally");
    EXPECT_EQ(node<ui::UEPLabel>("LegionDiplomatic/4[1]")->getLabel()->getColor(),
              engine::Color3B::fromRGB(UtilExt::kTextRed));
    EXPECT_EQ(node<ui::UEPLabel>("LegionDiplomatic/3[2]")->getLabel()->getColor(), engine::Color3B(255, 255, 0));
    EXPECT_EQ(text("LegionDiplomatic/tmt"), "Alliances: 0/2");
    EXPECT_FALSE(sees("LegionDiplomatic/tz1"));  // war is free now

    const std::vector<std::pair<int, std::vector<std::string>>> menus = {
        {0, {"Ally", "Declare war", "View leader"}}, {1, {"Make peace", "View leader"}},
        {2, {"Declare war", "View leader"}},         {3, {"Declare war", "View leader"}},
        {4, {"Ally", "Declare war", "View leader"}}, {5, {"View leader"}},
    };
    for (const auto& [row, entries] : menus) {
        select(row);
        EXPECT_EQ(texts("FunctionMenu/Label"), entries) << row;
        // The menu is closed before the next row is chosen, so that the texts read belong to one
        // menu only.
        node<FunctionMenu>("FunctionMenu")->setClosedNoAppear();
        settle();
    }
}

TEST_F(GuildDiplomacyTest, WithoutTheRightOnlyTheLeaderCanBeViewedAndTheClockIsLeftAlone) {
    LegionDiplomatic* window = openDiplomacy(list({guild(1, "Ravens", 0)}, {.freeWarIn = 100}), 0);
    ASSERT_TRUE(window);
    EXPECT_FALSE(sees("LegionDiplomatic/xx"));
    EXPECT_TRUE(sees("LegionDiplomatic/tmt"));
    select(0);
    EXPECT_THAT(texts("FunctionMenu/Label"), testing::ElementsAre("View leader"));
}

TEST_F(GuildDiplomacyTest, DeclaringWarChecksFirstAndAsksOnceMoreForAnAlly) {
    LegionDiplomatic* window = openDiplomacy(list({guild(1, "Ravens", 0), guild(3, "Falcons", 2, 3600)}));
    ASSERT_TRUE(window);
    // The server answers that the two are allied, so a question about breaking the alliance comes
    // before the usual one. Ravens at the end is not allied and gets the usual question at once.
    declareWar(1, 3, 1);
    EXPECT_TRUE(sees("\"Your guilds are allied. Break the alliance and declare war?\""));
    tap("but1");
    frames(2);
    EXPECT_TRUE(sees("\"Declare war on Falcons?\""));
    tap("but1");
    // War is free by the default terms, so the request goes out with nothing paid.
    server.expect(0x3878, handle(1, 3, 0));
    server.reply(0x3879, Wire().u64(3).u8(0));
    server.expect(0x3876);
    server.reply(0xD06F, list({guild(1, "Ravens", 0), guild(3, "Falcons", 1, 95)}));
    settle();

    declareWar(0, 1, 0);
    EXPECT_TRUE(sees("\"Declare war on Ravens?\""));
}

TEST_F(GuildDiplomacyTest, AnEarlyWarNeedsTheBannerOrThePrice) {
    struct Case {
        Terms terms;
        std::string said;
    };
    // War is 100 seconds from being free in all three. With no early way it is refused with a
    // warning; with no banner owned the price is asked; with two banners the question names the
    // banner instead.
    const std::vector<Case> cases = {
        {{.freeWarIn = 100, .earlyItemNeeded = 0}, "Your guild cannot declare war again yet."},
        {{.freeWarIn = 100}, "Declare war early for 50 diamonds? Ravens will be told."},
        {{.freeWarIn = 100, .declareItems = 2}, "War Banner"},  // in the quality's colour
    };
    for (const Case& one : cases) {
        LegionDiplomatic* window = openDiplomacy(list({guild(1, "Ravens", 0)}, one.terms));
        ASSERT_TRUE(window);
        EXPECT_TRUE(sees("LegionDiplomatic/tz1"));
        declareWar(0, 1, 0);
        if (one.terms.earlyItemNeeded == 0) {
            EXPECT_EQ(warning(), one.said);
        } else {
            EXPECT_TRUE(sees("\"" + one.said + "\"")) << one.said;
            tap("but1");
            // Diamonds or banner, the request is the same: the last byte says that the early war
            // is paid for.
            server.expect(0x3878, handle(1, 1, 1));
            server.reply(0x3879, Wire().u64(1).u8(0));
            server.expect(0x3876);
            server.reply(0xD06F, list({guild(1, "Ravens", 1, 95)}));
        }
        frame_->setClosedNoAppear();
        settle();
    }
}

// A guild's and an item's names are the server's: markup, brackets and the signs of the span markup in them are their
// letters, shown as written in the questions that name them beside the questions' own colour.
TEST_F(GuildDiplomacyTest, TheQuestionsShowTheNamesOfGuildsAndItemsAsWritten) {
    // As markup, these tags would disappear and leave only Ravens to be read. The items' names try
    // brackets, a bar and a colour tag in the same way.
    const std::string guildName = "R<f size=\"3000\">av</f>ens";
    Terms terms{.freeWarIn = 100, .declareItems = 2, .stopItems = 2};
    terms.declareItem = "War [Banner] <b>";
    terms.stopItem = "Peace|link=x|<color=0xff>";
    LegionDiplomatic* window = openDiplomacy(list({guild(1, guildName, 0)}, terms));
    ASSERT_TRUE(window);
    declareWar(0, 1, 0);
    EXPECT_THAT(text("PopUpUI"), testing::HasSubstr("Declare war early with\u00a0" + terms.declareItem + "? " +
                                                    guildName + " will be told."));
    // Making peace needs a guild at war, so the window is opened a second time with the same names
    // and another status.
    frame_->setClosedNoAppear();
    settle();

    window = openDiplomacy(list({guild(1, guildName, 1, 90)}, terms));
    ASSERT_TRUE(window);
    select(0);
    choose("Make peace");
    frames(2);
    EXPECT_THAT(text("PopUpUI"),
                testing::HasSubstr("Make peace with " + guildName + "? It takes\u00a0" + terms.stopItem + "."));
}

TEST_F(GuildDiplomacyTest, StoppingAWarPaysOnlyWhenAnItemIsNeeded) {
    // No item is needed here, so peace is asked for without a question and with nothing paid.
    LegionDiplomatic* window = openDiplomacy(list({guild(2, "Owls", 1, 90)}, {.stopItemNeeded = 0}));
    ASSERT_TRUE(window);
    select(0);
    choose("Make peace");
    server.expect(0x3878, handle(5, 2, 0));
    server.reply(0x3879, Wire().u64(2).u8(0));
    server.expect(0x3876);  // the fresh list
    // This list is built with the default terms, in which the item is needed. None is owned, so
    // the next attempt asks for the 30 diamonds and sends the paid byte as 1.
    server.reply(0xD06F, list({guild(2, "Owls", 1, 90)}));
    settle();

    select(0);
    choose("Make peace");
    frames(2);
    EXPECT_TRUE(sees("\"Make peace with Owls for 30 diamonds?\""));
    tap("but1");
    server.expect(0x3878, handle(5, 2, 1));
}

TEST_F(GuildDiplomacyTest, AnAllianceIsRefusedForAGuildAskedAlreadyOrOverTheLimit) {
    // Two alliances are already the limit. Stags still gets the warning that it was asked, so that
    // check comes ahead of the limit.
    LegionDiplomatic* window = openDiplomacy(list({guild(1, "Ravens", 0), guild(5, "Stags", 4)}, {.alliances = 2}));
    ASSERT_TRUE(window);
    select(1);
    choose("Ally");
    EXPECT_EQ(warning(), "Stags has already been asked to ally.");
    // Gives the first warning time to go, so that the second one is not read while it still
    // stands.
    pass(2.5f);
    select(0);
    choose("Ally");
    EXPECT_EQ(warning(), "Your guild has as many alliances as it may.");
    server.expectNothing();
}

TEST_F(GuildDiplomacyTest, ADialogKeepsItsGuildThroughARefresh) {
    LegionDiplomatic* window = openDiplomacy(list({guild(1, "Ravens", 0)}));
    ASSERT_TRUE(window);
    select(0);
    choose("Declare war");
    server.expect(0x3878);
    server.reply(0x3879, Wire().u64(1).u8(0));
    frames(2);
    // The question about Ravens is open when a list without Ravens arrives. The answer must still
    // declare war on guild 1, not on the guild that now stands in its row.
    window->refreshLegionList(false, false);
    server.expect(0x3876);
    server.reply(0xD06F, list({guild(9, "Others", 0)}));
    settle();
    tap("but1");
    server.expect(0x3878, handle(1, 1, 0));
}

// A countdown's refresh may come while a guild's menu is open and put another guild in its row: the menu still acts on
// its own guild, and on none once the list no longer holds it.
TEST_F(GuildDiplomacyTest, AMenuActsOnItsGuildThroughARefresh) {
    LegionDiplomatic* window = openDiplomacy(list({guild(1, "Ravens", 0), guild(5, "Stags", 0)}));
    ASSERT_TRUE(window);
    const auto refresh = [&](const std::vector<Wire>& guilds) {
        window->refreshLegionList(false, false);
        server.expect(0x3876);
        server.reply(0xD06F, list(guilds));
        settle();
    };
    select(1);  // Stags
    refresh({guild(1, "Ravens", 0), guild(9, "Owls", 0)});
    // Stags is no longer listed and Owls has its row. A menu that went by the row would start a
    // war with Owls.
    choose("Declare war");
    server.expectNothing();

    select(1);  // Owls
    // Owls moves from the second row to the first while its menu is open, and the request must
    // still carry its id, 9.
    refresh({guild(9, "Owls", 0), guild(4, "Wolves", 0)});
    choose("Declare war");
    server.expect(0x3878, handle(6, 9, 0));

    // The check's answer names its guild too.
    refresh({guild(9, "Owls", 0), guild(4, "Wolves", 0), guild(1, "Ravens", 0)});
    server.reply(0x3879, Wire().u64(9).u8(0));
    frames(2);
    tap("but1");
    server.expect(0x3878, handle(1, 9, 0));
}

TEST_F(GuildDiplomacyTest, ACountdownStopsAtZeroAndRefreshesOnceASecondLater) {
    ASSERT_TRUE(openDiplomacy(list({guild(2, "Owls", 1, 2)})));
    std::string shown = text("LegionDiplomatic/4");
    EXPECT_THAT(shown, testing::EndsWith(" left"));
    float waited = 0;
    std::vector<rig::ClientFrame> sent;
    // The text is read before each half second passes, so what is left at the end is the last one
    // shown before the request went out. The limit of ten seconds ends the loop if none is ever
    // sent.
    while (sent.empty() && waited < 10) {
        shown = text("LegionDiplomatic/4");
        pass(0.5f);
        waited += 0.5f;
        sent = server.takeRequests();
    }
    EXPECT_EQ(shown, "00 left");
    EXPECT_GE(waited, 2.0f);  // the first tick also counts the time before the reply
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 0x3876);
    pass(2);  // no more while the list is on its way
    server.expectNothing();
    // An empty list ends the wait: the rows go and a warning says that nobody is listed.
    server.reply(0xD06F, list({}));
    settle();
    EXPECT_EQ(count("LegionDiplomatic/an"), 0u);
    EXPECT_EQ(warning(), "No other guild is listed.");
}

// The refresh that a countdown sends has no wait; while it is on its way the clock stands still. Once no reply is to be
// expected (here a reconnect cleared it), the clock goes on and asks again.
TEST_F(GuildDiplomacyTest, ARefreshThatIsNeverAnsweredLetsTheClockGoOnAndAskAgain) {
    ASSERT_TRUE(openDiplomacy(list({guild(2, "Owls", 1, 2)})));
    // Long enough for the two seconds to run out and the refresh to be sent. It is left unanswered
    // on purpose, and the next two seconds bring no second one.
    pass(4);
    server.expect(0x3876);
    pass(2);
    server.expectNothing();
    // Drops the reply that is being waited for, as a reconnect does; only then may the clock ask
    // again.
    NewSendHandler::cleanAllNetMsg();
    pass(2);
    server.expect(0x3876);
}

// The requests' count is kept as an int: one of 2^32 - 1 is the most that it holds, not -1 that hides the badge.
TEST_F(GuildDiplomacyTest, RequestsBeyondWhatAnIntHoldsStillShowTheBadge) {
    ASSERT_TRUE(openDiplomacy(list({guild(1, "Ravens", 0)}, {.requests = UINT32_MAX})));
    EXPECT_TRUE(sees("LegionDiplomatic/jb"));
    EXPECT_TRUE(sees("LegionDiplomatic/jb1"));
}

TEST_F(GuildDiplomacyTest, TheRequestsAreAnsweredRowByRowAndTheLastClosesTheWindow) {
    LegionDiplomatic* window = openDiplomacy(list({guild(1, "Ravens", 0)}, {.requests = 3}));
    ASSERT_TRUE(window);
    EXPECT_TRUE(sees("LegionDiplomatic/jb"));
    // The badge came from the list's count of 3, but the answer to the tap decides: with none in
    // it there is a warning and no window.
    tap("LegionDiplomatic/xx");
    server.expect(0x387A);
    server.reply(0xD070, Wire().u32(0));
    frames();
    EXPECT_EQ(warning(), "Nobody has applied.");

    tap("LegionDiplomatic/xx");
    server.expect(0x387A);
    // The count, then an icon, an id and a name for each request: Wolves 4, Stags 5 and Elks 6.
    Wire requests = Wire().u32(3).u32(0).u64(4).str("Wolves").u32(257).u64(5).str("Stags");
    server.reply(0xD070, requests.u32(2).u64(6).str("Elks"));
    settle();
    LegionCooprationInvate* invitation = window->getInvitation();
    ASSERT_TRUE(invitation);
    // 257 is 0x101, so the icon kept is 1.
    EXPECT_EQ(invitation->getListData()[1].legionIcon, 1);  // the low byte of 257
    // Remembered to show that the layout closes up: with one row fewer this node ends lower down.
    const float doneY = node("LegionCooprationInvate/fha")->getPositionY();
    // The second button of the second row answers Stags with type 4; the first button sends type 3
    // further down.
    tap("LegionCooprationInvate/bt2[1]");
    server.expect(0x3878, handle(4, 5, 0));
    server.reply(0x3879, Wire().u64(5).u8(0));
    server.expect(0x3876);
    server.reply(0xD06F, list({guild(1, "Ravens", 0)}));
    settle();
    EXPECT_THAT(texts("LegionCooprationInvate/tx1"), testing::ElementsAre("Wolves", "Elks"));
    EXPECT_LT(node("LegionCooprationInvate/fha")->getPositionY(), doneY);
    // Elks had the third row until Stags was answered. A button that kept its old guild would send
    // 5 here instead of 6.
    tap("LegionCooprationInvate/bt1[1]");  // the row that moved up answers for Elks
    server.expect(0x3878, handle(3, 6, 0));

    server.reply(0x3879, Wire().u64(99).u8(0));  // a guild that is not listed closes it
    settle();
    EXPECT_FALSE(window->getInvitation());
    EXPECT_FALSE(sees("LegionCooprationInvate"));
    // Two requests of the same type are expected, so each needs its own line.
    server.expect(0x3876);  // the window's own request, then the owner's
    server.expect(0x3876);
}

}  // namespace
}  // namespace velora
