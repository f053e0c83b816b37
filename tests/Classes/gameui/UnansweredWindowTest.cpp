#include <functional>

#include "Classes/app/config/CookiePool.h"
#include "Classes/dungeons/UnderCityAddedStrength.h"
#include "Classes/dungeons/UnderCityMainUI.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/shop/mall/ShopMainUI.h"
#include "Classes/world/navigation/WorldMapCookie.h"
#include "Classes/world/navigation/WorldMapWrap.h"
#include "tests/Classes/gameui/WindowsThatAsk.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::Wire;

constexpr const char* kNoAnswer = "The server does not answer. Please try again.";
constexpr uint64_t kPeddler = rig::entity(0, 6);
constexpr uint32_t kUnseenMap = 2;
/// The map that the hero stands on, and another.
constexpr uint32_t kHerosMap = 2;
constexpr uint32_t kOtherMap = 3;
constexpr float kPastTheWait = 10.5f;
constexpr float kWarningGone = 7.5f;
/// Past the six minutes after which a request sent without a wait is given up.
constexpr float kPastAgeing = 380;

Wire stamina(uint16_t now, uint16_t most) {
    return Wire().u8(0).u16(0).u16(now).u16(most).u16(0).u16(5).u16(50).u32(0).u32(0).u32(0);
}

/// The three ways in which a window's wait for its first reply can end.
enum class Way { NoReply, Reconnect, Reply };

class UnansweredWindowTest : public rig::WorldTest {
protected:
    UnansweredWindowTest() {
        // The mall asks for its areas once, before it can be opened.
        EXPECT_EQ(ShopMainUI::createShopMainUI({}), nullptr);
        server.expect(0x4E00);
        server.reply(0x4E01, Wire().u16(3).u16(7).u16(8).u16(9));
        TopMessage::getInstance()->closeNetWaiting();
    }

    /// The world map's cache has had the map's detail from the server.
    static void mapSeen(uint32_t mapId) {
        WorldMapDetailData seen;
        seen.mapId = mapId;
        cookie().insertDetail(mapId, seen);
    }

    static WorldMapCookie& cookie() {
        return *static_cast<WorldMapCookie*>(CookiePool::instance()->getCookieByType(LocalCookie::kWorldMapCookie));
    }

    /// The wait for what the window asked runs out: it is gone, no window counts as open, and the player is told why.
    template <class Window>
    void expectClosedWhenTheWaitRunsOut(const engine::Weak<Window>& window) {
        pass(kPastTheWait);
        settle();
        EXPECT_FALSE(window);
        EXPECT_FALSE(gameScene().isOpenUI());
        EXPECT_EQ(warning(), kNoAnswer);
    }

    /// Opens the world map on a map other than the hero's, which the cache has seen and which lists the peddler.
    engine::Weak<WorldMapDetailUI> openAnotherMap() {
        CookiePool::instance()->pushAllCookies();
        WorldMapDetailData other;
        other.mapId = kOtherMap;
        other.widthTiles = 64;
        other.heightTiles = 48;
        WorldMapElementData& snik = other.elements.emplace_back();
        snik.id = 2001;
        snik.name = "Snik";
        snik.mapId = kOtherMap;
        snik.funcFlags = 0x80000000;
        snik.tileX = 12;
        cookie().insertDetail(kOtherMap, other);
        const engine::Weak<WorldMapDetailUI> map = open(WorldMapDetailUI::create(kOtherMap));
        settle();
        EXPECT_EQ(map->getCurMapId(), kOtherMap);
        server.takeRequests();
        return map;
    }

    /// The hero's map that the window asked for does not come: the player is told so, and the window, open and in use,
    /// stays on the map that it showed, to be chosen from again.
    void expectToStayOnTheOtherMapWhenTheWaitRunsOut(const engine::Weak<WorldMapDetailUI>& map) {
        pass(kPastTheWait);
        settle();
        EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
        EXPECT_EQ(warning(), kNoAnswer);
        ASSERT_TRUE(map);
        EXPECT_EQ(map->getCurMapId(), kOtherMap);
        EXPECT_TRUE(gameScene().isOpenUI());
    }

    /// Chooses the peddler on another map: the window asks for the hero's map.
    engine::Weak<WorldMapDetailUI> chooseAnEntryOnAnotherMap() {
        const engine::Weak<WorldMapDetailUI> map = openAnotherMap();
        tap("WorldMapDetailUI/\"Snik\"");
        EXPECT_EQ(server.expectAmongOthers(0x3B00).body, Wire().u32(kHerosMap));
        EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting()) << "the spinner shows that his map is asked for";
        return map;
    }

    /// Opens each window, lets its wait end in one way, and checks what the player is left with.
    void runThrough(Way way) {
        for (const AskingWindow& window : windowsThatAskWhileOpening()) {
            server.takeRequests();
            const engine::Weak<MenuController> opened = open(window.make());
            for (const AskedOpening& asked : window.asked) {
                server.expectAmongOthers(asked.request);
            }
            ASSERT_TRUE(opened) << window.name;
            EXPECT_TRUE(gameScene().isOpenUI()) << window.name;
            end(way, window);
            EXPECT_EQ(static_cast<bool>(opened), way == Way::Reply) << window.name;
            EXPECT_EQ(gameScene().isOpenUI(), way == Way::Reply) << window.name;
            if (way != Way::Reply) {  // a reply may lead to questions of its own, which no one answers here
                EXPECT_EQ(warning(), kNoAnswer) << window.name;
            }
            // The reconnect has a wait of its own.
            if (way == Way::NoReply) {
                EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting()) << window.name << ": nothing to wait for";
            }
            gameScene().removeAllUIComponent();
            TopMessage::getInstance()->closeNetWaiting();
            pass(kWarningGone);
        }
    }

    void end(Way way, const AskingWindow& window) {
        switch (way) {
            case Way::NoReply:
                pass(kPastTheWait);
                break;
            case Way::Reconnect:
                server.hangUp();
                settle();
                tap("but1");
                server.expectConnection();
                break;
            case Way::Reply:
                for (const AskedOpening& asked : window.asked) {
                    server.reply(asked.reply, asked.body);
                }
                pass(kPastTheWait);
                break;
        }
        settle();
    }

    UnderCityAddedStrength* openTopUp() {
        UnderCityAddedStrength* topUp = open(UnderCityAddedStrength::create(UnderCityAddedStrength::kOnItsOwn));
        server.expect(0x431B, Wire().u8(0));
        return topUp;
    }

    /// The top-up opened, left unanswered, and opened again; then the first request's reply comes, late.
    engine::Weak<UnderCityAddedStrength> openAgainBeforeALateReply() {
        const engine::Weak<UnderCityAddedStrength> first = openTopUp();
        pass(kPastTheWait);
        settle();
        EXPECT_FALSE(first);
        const engine::Weak<UnderCityAddedStrength> second = openTopUp();
        server.reply(0x431C, stamina(5, 120));
        settle();
        return second;
    }
};

// Whatever its layout shows meanwhile, a window that lacks what it asked for has nothing to show, may have no button to
// close it by, and while it stays it counts as an open window, which holds back task pop-ups, guides and stories.
TEST_F(UnansweredWindowTest, EveryWindowThatAsksWhileOpeningClosesAndSaysSoWhenTheWaitRunsOut) {
    runThrough(Way::NoReply);
}

TEST_F(UnansweredWindowTest, EveryWindowThatAsksWhileOpeningClosesAndSaysSoWhenAReconnectClearsItsRequest) {
    runThrough(Way::Reconnect);
}

TEST_F(UnansweredWindowTest, EveryWindowThatAsksWhileOpeningStaysOnceItsRepliesCome) {
    runThrough(Way::Reply);
}

// The reply names nothing, and one link answers in order: the late reply is the request's that was given up and
// reaches nobody, and the window opened again builds from its own, which comes after it.
TEST_F(UnansweredWindowTest, ALateReplyGoesToTheRequestGivenUpAndTheWindowOpenedAgainBuildsFromItsOwn) {
    const engine::Weak<UnderCityAddedStrength> second = openAgainBeforeALateReply();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->getSurface());
    EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting()) << "it waits for its own";
    server.reply(0x431C, stamina(20, 120));
    settle();
    EXPECT_EQ(text("sj2"), "20/120");
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());

    // Now that it has a layout, an unanswered purchase leaves it open.
    tap("ksfb");
    server.expect(0x431B, Wire().u8(1));
    pass(kPastTheWait);
    settle();
    EXPECT_TRUE(second);
}

TEST_F(UnansweredWindowTest, ALateReplyDoesNotOpenTheWindowAfterThePlayerWasToldThereWasNone) {
    const engine::Weak<UnderCityAddedStrength> topUp = openTopUp();
    pass(kPastTheWait);
    server.reply(0x431C, stamina(5, 120));
    settle();
    EXPECT_FALSE(topUp);
    EXPECT_FALSE(gameScene().isOpenUI());
}

// A voice clip that arrives or a dialog that takes the screen closes every wait; the window still closes once its reply
// is as late as a wait allows, and the player hears why.
TEST_F(UnansweredWindowTest, AWindowWhoseWaitWasClosedEarlyClosesWhenTheWaitWouldHaveRunOut) {
    const engine::Weak<UnderCityAddedStrength> topUp = openTopUp();
    TopMessage::getInstance()->closeNetWaiting();
    pass(5);
    settle();
    ASSERT_TRUE(topUp) << "its reply may still come";
    pass(kPastTheWait - 5);
    settle();
    EXPECT_FALSE(topUp);
    EXPECT_FALSE(gameScene().isOpenUI());
    EXPECT_EQ(warning(), kNoAnswer);
}

TEST_F(UnansweredWindowTest, AConnectionLostWhileTheWindowWaitsClosesItOnReconnecting) {
    const engine::Weak<UnderCityAddedStrength> topUp = openTopUp();
    server.hangUp();
    settle();
    ASSERT_TRUE(sees("\"The connection to the server was lost.\""));
    EXPECT_TRUE(topUp);

    tap("but1");
    server.expectConnection();
    settle();
    EXPECT_FALSE(topUp);
    EXPECT_FALSE(gameScene().isOpenUI());
}

// The book builds itself from its list; the stamina it asks for quietly beside it has no wait, and is given up when it
// has waited six minutes, while the player has been using the book.
TEST_F(UnansweredWindowTest, AWindowBuiltFromOneReplyStaysWhenWhatItAskedQuietlyBesideItAgesOut) {
    const engine::Weak<MenuController> book = open(UnderCityMainUI::createUnderCityMainUI());
    server.expectAmongOthers(0x4300);
    server.expectAmongOthers(0x4323);
    server.reply(0x4301, kNothingListed);
    pass(kPastTheWait);
    settle();
    ASSERT_TRUE(book);
    EXPECT_NE(book->getSurface(), nullptr);

    EXPECT_FALSE(passUntil([&] { return !book; }, kPastAgeing));
    EXPECT_TRUE(gameScene().isOpenUI());
    EXPECT_NE(warning(), kNoAnswer);
}

// A blank dialog that stayed kept every NPC from opening another, and with it the stores, the warehouse and the quest
// steps that start there.
TEST_F(UnansweredWindowTest, AnNpcDialogLeftUnansweredClosesAndWalkingUpAgainOpensANewOne) {
    const Unit* peddler = spawn({.id = kPeddler, .tile = {20, 28}});
    tapUnit(peddler);
    tapUnit(peddler);
    ASSERT_TRUE(passUntil([] { return sees("NpcMenu"); }));
    server.expectAmongOthers(0x3606);
    const engine::Weak<engine::Node> first = gameScene().getGameMenu()->getChildByTag(NpcMenu::kTag);
    ASSERT_TRUE(first);
    expectClosedWhenTheWaitRunsOut(first);

    server.takeRequests();
    tapUnit(peddler);
    ASSERT_TRUE(passUntil([] { return sees("NpcMenu"); }));
    server.expectAmongOthers(0x3606);
    server.reply(0x3607, Wire().str("Well met.").u16(1));
    settle();
    EXPECT_TRUE(gameScene().getGameMenu()->getChildByTag(NpcMenu::kTag));
}

// A page of a window closes by itself, and its window, which has its own way out, stays; the tab makes a new one.
TEST_F(UnansweredWindowTest, APageThatAsksWhileOpeningClosesInsideItsWindowWhichStays) {
    const engine::Weak<VipMainMenu> vip = open(VipMainMenu::create(VipMainMenu::kPrivilegeTab));
    server.expectAmongOthers(0x5602);
    ASSERT_TRUE(vip);
    const engine::Weak<VipPrivilege> page = vip->getPrivilege();
    ASSERT_TRUE(page);

    pass(kPastTheWait);
    settle();
    EXPECT_FALSE(page);
    EXPECT_TRUE(vip);
    EXPECT_TRUE(gameScene().isOpenUI());
    EXPECT_EQ(warning(), kNoAnswer);
}

// The world map asks its cache, which asks the server for a map that it has not seen; the window waits for that request
// as for its own, for the overlay's time rather than the six minutes of a question asked without a wait: the player is
// not left before an empty map with no word.
TEST_F(UnansweredWindowTest, AWorldMapWindowClosesAndSaysSoWhenTheWaitForTheRequestOfItsCacheRunsOut) {
    CookiePool::instance()->pushAllCookies();
    const engine::Weak<MenuController> map = open(WorldMapDetailUI::create(kUnseenMap));
    server.expectAmongOthers(0x3B00);
    ASSERT_TRUE(map);
    EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting()) << "the spinner shows that the map is asked for";
    expectClosedWhenTheWaitRunsOut(map);
}

// Once the server has answered, the window asks no more: a map already seen opens from the cache, with no spinner.
TEST_F(UnansweredWindowTest, AWorldMapSeenBeforeOpensWithoutAWait) {
    CookiePool::instance()->pushAllCookies();
    mapSeen(kUnseenMap);
    server.takeRequests();
    const engine::Weak<MenuController> map = open(WorldMapDetailUI::create(kUnseenMap));
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
    pass(kPastTheWait);
    settle();
    EXPECT_TRUE(map);
}

// A map chosen on the overview, which closes as it asks for it, is waited for as the one opened: the map's window,
// still showing the map before, does not stand silent.
TEST_F(UnansweredWindowTest, AMapChosenOnTheOverviewIsWaitedForAndSaysWhenItDoesNotCome) {
    CookiePool::instance()->pushAllCookies();
    mapSeen(kUnseenMap);
    const engine::Weak<MenuController> map = open(WorldMapDetailUI::create(kUnseenMap));
    tap("WorldMapDetailUI/but1");
    server.expectAmongOthers(0x3B02);
    server.reply(0x3B03, Wire().u16(1).u32(3).u8(0).u32(0).str(""));
    settle();
    server.takeRequests();
    tap("WorldMapBigMapUI/map3");
    server.expect(0x3B00, Wire().u32(3));
    EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting()) << "the spinner shows that the map is asked for";
    pass(kPastTheWait);
    settle();
    EXPECT_EQ(warning(), kNoAnswer);
    EXPECT_TRUE(map);
}

// An entry chosen on a map other than the hero's turns the window back to his map, so that the run can be followed: the
// window waits for that map under the spinner, which goes when the map comes and shows it.
TEST_F(UnansweredWindowTest, AWorldMapTurningBackToTheHerosMapWaitsForItUnderTheSpinner) {
    const engine::Weak<WorldMapDetailUI> map = chooseAnEntryOnAnotherMap();
    server.reply(0x3B01, Wire().u16(0).u16(0).u16(64).u16(48));
    settle();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getCurMapId(), kHerosMap);
    // The run to the peddler waits for its way too, after the map: the spinner goes when that has come as well.
    EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting()) << "the run's way is still awaited";
    server.expectAmongOthers(0x9300);
    server.reply(0x9301, {}, 1);
    settle();
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
    EXPECT_NE(warning(), kNoAnswer);
}

// When the hero's map does not come the player is told so, and the window stays. The run to the peddler asked its way
// as well, and neither comes: the player is told at the time that one question would tell him, not once the map's wait
// and then the way's have run out one after the other.
TEST_F(UnansweredWindowTest, AWorldMapTurningBackToTheHerosMapSaysWhenItDoesNotComeAndStays) {
    const engine::Weak<WorldMapDetailUI> map = chooseAnEntryOnAnotherMap();
    server.expectAmongOthers(0x9300);
    expectToStayOnTheOtherMapWhenTheWaitRunsOut(map);
}

// The window's turn back to the hero's map is its own question and waits as one, whether or not a run started from the
// map is under way, whose reopening on arrival also waits: with no run, the player still sees the map asked for and is
// told when it does not come.
TEST_F(UnansweredWindowTest, AWorldMapTurningBackToTheHerosMapWaitsOfItsOwnWithNoRunUnderWay) {
    const engine::Weak<WorldMapDetailUI> map = openAnotherMap();
    WorldMapWrap::setNeedAutoOpen(false);
    map->reqLocalMapDetail();
    EXPECT_EQ(server.expectAmongOthers(0x3B00).body, Wire().u32(kHerosMap));
    EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting()) << "the spinner shows that his map is asked for";
    expectToStayOnTheOtherMapWhenTheWaitRunsOut(map);
}

// The skill windows ask the skill book, which asks the server for what it lacks: a window that heard only the book's
// news would stay empty for good once that request is lost.
TEST_F(UnansweredWindowTest, TheSkillWindowsCloseWhenWhatTheirBookAsksForThemIsLostWithTheLink) {
    CookiePool::instance()->pushAllCookies();
    const engine::Weak<MenuController> runes = open(SkillMenu_RuneDetail::create(7, {300, 200}));
    server.expectAmongOthers(0x3306);
    ASSERT_TRUE(runes);
    server.hangUp();
    settle();
    tap("but1");
    server.expectConnection();
    settle();
    EXPECT_FALSE(runes);
    EXPECT_EQ(warning(), kNoAnswer);
}

// Nor are they left silent for the six minutes of a question asked without a wait: they wait for it as for their own,
// under the spinner and for the overlay's time.
TEST_F(UnansweredWindowTest, TheSkillWindowsCloseAndSaySoWhenTheWaitForWhatTheirBookAsksRunsOut) {
    CookiePool::instance()->pushAllCookies();
    struct Opened {
        const char* name;
        std::function<MenuController*()> make;
        uint16_t asked;
        /// The window's own questions, answered: only the book's is left.
        std::vector<uint16_t> answered;
    };
    const std::vector<Opened> windows = {
        {"runes", [] { return SkillMenu_RuneDetail::create(7, {300, 200}); }, 0x3306, {}},
        {"skills", [] { return SkillMenu_DetailList::create(); }, 0x3300, {0x3319, 0x331F}},
    };
    for (const Opened& window : windows) {
        SCOPED_TRACE(window.name);
        server.takeRequests();
        const engine::Weak<MenuController> opened = open(window.make());
        server.expectAmongOthers(window.asked);
        for (const uint16_t reply : window.answered) {
            server.reply(reply, kNothingListed);
        }
        ASSERT_TRUE(opened);
        EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting()) << "the spinner shows that the book asks";
        expectClosedWhenTheWaitRunsOut(opened);
        pass(kWarningGone);
    }
}

// What the skill window asks of its book once open, a skill's detail or a normal attack's, is waited for under the
// spinner too, and the player is told when it does not come; the window stays, to be asked again, and the panel that
// waited for the detail goes. A detail that the book has had from the server shows at once, with no spinner.
TEST_F(UnansweredWindowTest, TheDetailsThatTheSkillWindowAsksItsBookForSayWhenTheyDoNotCome) {
    CookiePool::instance()->pushAllCookies();
    engine::Weak<MenuController> skills;
    const auto openSkills = [&] {
        gameScene().removeAllUIComponent();
        settle();
        server.takeRequests();
        skills = open(SkillMenu_DetailList::create());
        server.reply(0x3301, Wire().u16(1).u32(11).u16(1).u8(1).u16(1).u16(2).u16(2).u16(0));  // no detail in it
        server.reply(0x3319, Wire().u16(3).u16(1));
        server.reply(0x331F, Wire().u32(41).u32(1).u32(2).u32(1).u32(41).str("Blow").u16(1).u16(9).u16(1).zeros(16));
        pass(1);
        settle();
        server.takeRequests();
        ASSERT_TRUE(skills);
        ASSERT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
    };
    /// `panelGone` checks that the panel that waited for the detail has gone: no panel stands empty, or with another
    /// skill's detail.
    const auto leftUnanswered = [&](const std::function<void()>& panelGone) {
        server.expect(0x3302);
        EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting()) << "the spinner shows that the book asks";
        pass(kPastTheWait);
        settle();
        EXPECT_EQ(warning(), kNoAnswer);
        EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
        EXPECT_TRUE(skills);
        panelGone();
        pass(kWarningGone);
    };
    const auto slideOut = [&] {
        tap("mk2");
        pass(0.5f);
        server.takeRequests();
    };

    openSkills();
    tap("button1");
    tap("nk1/1/butt1");
    {
        SCOPED_TRACE("a normal attack's detail, which the book always asks for");
        leftUnanswered([] { EXPECT_FALSE(sees("mzk")); });
    }

    openSkills();
    const float out = node("mzk")->getPositionX();
    tap("j1/jnq");
    {
        SCOPED_TRACE("a skill's detail");
        leftUnanswered([&] { EXPECT_EQ(node("mzk")->getPositionX(), out); });
    }
    slideOut();
    tap("j1/jnq");
    server.expect(0x3302);
    // Answering again, the server answers in order the askings given up too: the normal attack's, then the skill's.
    const auto detailOf = [](uint32_t id, uint8_t type) {
        return Wire().u32(id).u16(1).u8(type).u16(1).str("Skill").str("<f>Old</f>").str("").zeros(40);
    };
    server.reply(0x3303, detailOf(41, 4));
    server.reply(0x3303, detailOf(11, 1));
    server.reply(0x3303, detailOf(11, 1));
    settle();
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
    slideOut();
    tap("j1/jnq");
    server.expectNothing();
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting()) << "the book holds it now";
}

// A window that sends an action and closes at once is not there when the refusal comes: the player reads it all the
// same, once, and no spinner is left over the screen.
TEST_F(UnansweredWindowTest, ARefusalOfWhatAWindowSentAsItClosedIsToldAfterItHasGone) {
    struct SentAndClosed {
        const char* name;
        std::function<void()> send;
        uint16_t reply;
    };
    const std::vector<SentAndClosed> windows = {
        {"guild application",
         [this] {
             FunctionMenu* menu = FunctionMenu::createFunctionMenu();
             menu->addFunction(kFunctionLegionApply, kFunctionCloseNone);
             menu->setName("Bob");
             menu->setId64("5000000000");
             menu->show({400, 300}, {0, 0.2f}, 0, 0);
             open(menu);
             tap("\"Apply\"");
             settle();
             tap("but1");
             server.expect(0x3806);
         },
         0x3807},
        {"mercenary revival (no wait)",
         [this] {
             open(MercenaryRebornFromMainUI::create(0, 7));
             tap("fh");
             server.expect(0x6E92);
         },
         0x6E93},
        {"guild battle result's way out (no wait)",
         [this] {
             const Wire gate = Wire().str("Gate").u32(3).u8(1).u8(3).u8(1);
             server.push(
                 0x38B5,
                 Wire().u8(0).u8(0).str("Embers").str("Owls").u32(500).u32(40).u16(260).u8(1).u16(1).add(gate).u32(25));
             ASSERT_TRUE(passUntil([] { return sees("LegionDefendersResultUI/close"); }, 3));
             tap("LegionDefendersResultUI/close");
             server.expect(0x38B7);
         },
         0x38B8},
    };
    for (const SentAndClosed& window : windows) {
        SCOPED_TRACE(window.name);
        window.send();
        pass(0.5f);
        settle();
        ASSERT_FALSE(gameScene().isOpenUI()) << "the window has gone";
        server.refuse(window.reply, "Not now");
        settle();
        EXPECT_EQ(warning(), "Not now");
        EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
        pass(kWarningGone);
    }
}

}  // namespace
}  // namespace velora
