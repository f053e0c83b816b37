#include <functional>

#include "Classes/app/config/CookiePool.h"
#include "Classes/arena/ArenaFinals.h"
#include "Classes/arena/ArenaRematchRank.h"
#include "Classes/arena/ArenaRematchSupport.h"
#include "Classes/arena/ArenaRematchUI.h"
#include "Classes/arena/ArenaUI.h"
#include "Classes/battle/skills/SkillMenu_DetailList.h"
#include "Classes/battle/skills/SkillMenu_RuneDetail.h"
#include "Classes/dungeons/UnderCityAddedStrength.h"
#include "Classes/dungeons/UnderCityMainUI.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/menus/NpcMenu.h"
#include "Classes/guild/LegionDefendersUI.h"
#include "Classes/guild/LegionFortress.h"
#include "Classes/guild/LegionInfo.h"
#include "Classes/guild/LegionLog.h"
#include "Classes/guild/LegionShopUI.h"
#include "Classes/guild/LegionSkill.h"
#include "Classes/guild/LegionStronghold.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/RoleBag.h"
#include "Classes/items/StorePack.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/mercenaries/MercenaryReborn.h"
#include "Classes/mounts/HorseDeblockingDetail.h"
#include "Classes/mounts/HorseDeblockingStrenghen.h"
#include "Classes/mounts/HorseUpgrade.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/inspect/OtherRoleCombat.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/rewards/DailyAwardUI.h"
#include "Classes/quests/rewards/OnlineRewardMainUI.h"
#include "Classes/shop/mall/ShopMainUI.h"
#include "Classes/shop/npcstore/NpcTrade.h"
#include "Classes/shop/recharge/FirstRechargeUI.h"
#include "Classes/shop/vip/CDKeyExchange.h"
#include "Classes/shop/vip/VipMainMenu.h"
#include "Classes/shop/vip/VipPrivilege.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "Classes/strengthen/AlchemistUI.h"
#include "Classes/strengthen/StrengthenMagicSuit.h"
#include "Classes/territory/TerritoryExploring.h"
#include "Classes/territory/TerritoryUI.h"
#include "Classes/world/navigation/WorldMapDetailUI.h"
#include "Classes/world/weather/WeatherDetailUI.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::Wire;

constexpr const char* kNoAnswer = "The server does not answer. Please try again.";
constexpr uint64_t kNpc = 0x0300000000000007;
constexpr uint64_t kPeddler = rig::entity(0, 6);
constexpr uint32_t kUnseenMap = 2;
constexpr float kPastTheWait = 10.5f;
constexpr float kWarningGone = 7.5f;
/// Past the six minutes after which a request sent without a wait is given up.
constexpr float kPastAgeing = 380;
/// A reply of empty lists, counts and texts, long enough for any of those asked for here.
const Wire kNothingListed = Wire().zeros(64);
/// The NPC's functions include the server's entries, which it asks for beside its greeting.
constexpr uint32_t kWithServerEntries = 1u << (21 - 3);

Wire stamina(uint16_t now, uint16_t most) {
    return Wire().u8(0).u16(0).u16(now).u16(most).u16(0).u16(5).u16(50).u32(0).u32(0).u32(0);
}

/// A request, the type of its reply, and the reply's body: empty lists, unless the reply names what it answers.
struct Asked {
    uint16_t request;
    uint16_t reply;
    Wire body = kNothingListed;
};

/// A window that asks while it opens, and what it asks then.
struct Covered {
    const char* name;
    std::function<MenuController*()> make;
    std::vector<Asked> asked;
};

/// The three ways in which a window's wait for its first reply can end.
enum class Way { NoReply, Reconnect, Reply };

class UnansweredWindowTest : public rig::WorldTest {
protected:
    UnansweredWindowTest() {
        finalist_->roleId = 9;
        // The mall asks for its areas once, before it can be opened.
        EXPECT_EQ(ShopMainUI::createShopMainUI({}), nullptr);
        server.expect(0x4E00);
        server.reply(0x4E01, Wire().u16(3).u16(7).u16(8).u16(9));
        TopMessage::getInstance()->closeNetWaiting();
    }

    std::vector<Covered> covered() {
        return {
            {"arena", [] { return ArenaUI::create(); }, {{0x5C29, 0xD05A}}},
            {"rank list", [] { return ArenaRematchRank::create(); }, {{0x5C4A, 0x5C4B}}},
            {"finals", [] { return ArenaFinals::create(); }, {{0x5C3E, 0x5C3F}}},
            {"support",
             [this] { return ArenaRematchSupport::create(finalist_); },
             {{0x5C4C, 0x5C4D, Wire().u32(9).zeros(60)}}},  // the finalist
            {"rematch", [] { return ArenaRematchUI::create(); }, {{0x5C3C, 0x5C3D}}},
            {"mall", [] { return ShopMainUI::createShopMainUI({}); }, {{0x4E02, 0x4E03, Wire().u16(7).zeros(62)}}},
            {"NPC store", [] { return NpcTrade::create(kNpc, nullptr, kPacksackFromNpcStore); }, {{0x2600, 0x2601}}},
            {"NPC dialog",
             [] { return NpcMenu::createNpcMenu(kNpc, kWithServerEntries, "Bertha"); },
             {{0x3606, 0x3607}, {0x3604, 0x3605}}},
            {"stamina top-up",
             [] { return UnderCityAddedStrength::create(UnderCityAddedStrength::kOnItsOwn); },
             {{0x431B, 0x431C}}},
            {"dungeon book",
             [] { return UnderCityMainUI::createUnderCityMainUI(); },
             {{0x4300, 0x4301}, {0x4323, 0x4324}}},
            {"warehouse", [] { return StorePack::create(9); }, {{0x2900, 0x2901}}},
            {"item detail",
             [] { return ItemDetail::create(new VipItemDetailNetMsg(100), nullptr, ""); },
             {{0x2B56, 0x2B57, Wire().u32(100).zeros(60)}}},  // the template
            {"combat power", [] { return OtherRoleCombat::create(9); }, {{0x2222, 0x2223}}},
            {"strongholds", [] { return LegionStronghold::create(); }, {{0x389C, 0xD091}}},
            {"guild battles", [] { return LegionDefendersUI::create(); }, {{0x38B3, 0x38B4}}},
            {"guild", [] { return LegionInfo::create(); }, {{0x3824, 0xD068}}},
            {"fortresses", [] { return LegionFortress::create(0); }, {{0x3824, 0xD068}, {0x386C, 0x386D}}},
            {"guild log", [] { return LegionLog::createLegionLog(); }, {{0x389E, 0xD09A}}},
            {"guild shop", [] { return LegionShopUI::create(kNpc); }, {{0x387B, 0x387C}}},
            {"guild skills", [] { return LegionSkill::create(); }, {{0x3852, 0x3853}}},
            {"alchemist", [] { return AlchemistUI::create(); }, {{0x6F00, 0x6F01}}},
            {"magic suits", [] { return StrengthenMagicSuit::create(); }, {{0x2B6F, 0x2B70}}},
            {"exchange code", [] { return CDKeyExchange::create(); }, {{0x4C80, 0x4C81}}},
            {"first recharge", [] { return FirstRechargeUI::create(); }, {{0x4C60, 0x4C61}}},
            {"daily award", [] { return DailyAwardUI::create(); }, {{0x5312, 0x5313}}},
            {"online reward", [] { return OnlineRewardMainUI::create(); }, {{0x530B, 0x530C}}},
            {"mount upgrade", [] { return HorseUpgrade::create(false); }, {{0x602A, 0x602B}}},
            // These two ask through the mount screens' hub.
            {"sealed slot", [] { return HorseDeblockingDetail::create(1); }, {{0x6022, 0x6023}}},
            {"re-roll", [] { return HorseDeblockingStrenghen::create(); }, {{0x6026, 0x6027}}},
            {"skills", [] { return SkillMenu_DetailList::create(); }, {{0x3318, 0x3319}, {0x331E, 0x331F}}},
            {"manor", [] { return TerritoryUI::create(); }, {{0x6320, 0xD074}}},
            {"exploring", [] { return TerritoryExploring::create(); }, {{0x6327, 0xD048}}},
            {"weather", [] { return WeatherDetailUI::createWeatherDetailUI(0); }, {{0x9026, 0x9027}}},
        };
    }

    /// Opens each window, lets its wait end in one way, and checks what the player is left with.
    void runThrough(Way way) {
        for (const Covered& window : covered()) {
            server.takeRequests();
            const engine::Weak<MenuController> opened = open(window.make());
            for (const Asked& asked : window.asked) {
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

    void end(Way way, const Covered& window) {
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
                for (const Asked& asked : window.asked) {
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

    std::shared_ptr<_FinalList> finalist_ = std::make_shared<_FinalList>();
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

// Each window, built from its replies, leaves by the back key as by its close, and none stays for want of a control
// that the key knows: a window whose questions go on waits for them under the spinner, as the player's touch does.
TEST_F(UnansweredWindowTest, EveryWindowBuiltFromItsRepliesLeavesByTheBackKey) {
    for (const Covered& window : covered()) {
        server.takeRequests();
        const engine::Weak<MenuController> opened = open(window.make());
        for (const Asked& asked : window.asked) {
            server.expectAmongOthers(asked.request);
        }
        end(Way::Reply, window);
        TopMessage::getInstance()->closeNetWaiting();
        pressBack();
        pass(1.5f);
        EXPECT_FALSE(opened) << window.name;
        gameScene().removeAllUIComponent();
        pass(kWarningGone);
    }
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

    pass(kPastTheWait);
    settle();
    EXPECT_FALSE(first);
    EXPECT_FALSE(gameScene().isOpenUI());
    EXPECT_EQ(warning(), kNoAnswer);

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
// as for its own.
TEST_F(UnansweredWindowTest, AWorldMapWindowClosesWhenTheRequestOfItsCacheAgesOut) {
    CookiePool::instance()->pushAllCookies();
    const engine::Weak<MenuController> map = open(WorldMapDetailUI::create(kUnseenMap));
    server.expectAmongOthers(0x3B00);
    ASSERT_TRUE(map);
    ASSERT_TRUE(passUntil([&] { return !map; }, kPastAgeing));
    EXPECT_FALSE(gameScene().isOpenUI());
    EXPECT_EQ(warning(), kNoAnswer);
}

// The skill windows ask the skill book, which asks the server for what it lacks with no wait of its own: a window
// that heard only the book's news would stay empty for good once that request is lost.
TEST_F(UnansweredWindowTest, TheSkillWindowsCloseWhenWhatTheirBookAsksForThemGoesUnanswered) {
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
    pass(kWarningGone);

    server.takeRequests();
    const engine::Weak<MenuController> skills = open(SkillMenu_DetailList::create());
    server.expectAmongOthers(0x3300);
    server.reply(0x3319, kNothingListed);
    server.reply(0x331F, kNothingListed);
    pass(kPastTheWait);
    settle();
    ASSERT_TRUE(skills) << "the book's request has no wait";
    ASSERT_TRUE(passUntil([&] { return !skills; }, kPastAgeing));
    EXPECT_FALSE(gameScene().isOpenUI());
    EXPECT_EQ(warning(), kNoAnswer);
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
