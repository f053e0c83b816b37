#include <functional>

#include "Classes/arena/ArenaFinals.h"
#include "Classes/arena/ArenaRematchRank.h"
#include "Classes/arena/ArenaRematchSupport.h"
#include "Classes/arena/ArenaUI.h"
#include "Classes/dungeons/UnderCityAddedStrength.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/guild/LegionStronghold.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/StorePack.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/mall/ShopMainUI.h"
#include "Classes/shop/npcstore/NpcTrade.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::Wire;

constexpr const char* kNoAnswer = "The server does not answer. Please try again.";
constexpr uint64_t kNpc = 0x0300000000000007;
constexpr float kPastTheWait = 10.5f;

Wire stamina(uint16_t now, uint16_t most) {
    return Wire().u8(0).u16(0).u16(now).u16(most).u16(0).u16(5).u16(50).u32(0).u32(0).u32(0);
}

/// A window that builds its layout from its first reply, and that reply's request.
struct Covered {
    const char* name;
    std::function<MenuController*()> make;
    uint16_t request;
};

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
            {"arena", [] { return ArenaUI::create(); }, 0x5C29},
            {"rank list", [] { return ArenaRematchRank::create(); }, 0x5C4A},
            {"finals", [] { return ArenaFinals::create(); }, 0x5C3E},
            {"support", [this] { return ArenaRematchSupport::create(finalist_); }, 0x5C4C},
            {"mall", [] { return ShopMainUI::createShopMainUI({}); }, 0x4E02},
            {"NPC store", [] { return NpcTrade::create(kNpc, nullptr, kPacksackFromNpcStore); }, 0x2600},
            {"stamina top-up", [] { return UnderCityAddedStrength::create(UnderCityAddedStrength::kOnItsOwn); },
             0x431B},
            {"warehouse", [] { return StorePack::create(9); }, 0x2900},
            {"item detail", [] { return ItemDetail::create(new VipItemDetailNetMsg(100), nullptr, ""); }, 0x2B56},
            {"strongholds", [] { return LegionStronghold::create(); }, 0x389C},
        };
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

// Without a layout there is no button to close it by, and while it stays it counts as an open window, which holds back
// task pop-ups, guides and stories.
TEST_F(UnansweredWindowTest, EveryWindowBuiltFromItsFirstReplyClosesWhenTheWaitForItRunsOut) {
    for (const Covered& window : covered()) {
        const engine::Weak<MenuController> opened = open(window.make());
        server.expect(window.request);
        ASSERT_TRUE(opened) << window.name;
        EXPECT_TRUE(gameScene().isOpenUI()) << window.name;
        pass(kPastTheWait);
        settle();
        EXPECT_FALSE(opened) << window.name;
        EXPECT_FALSE(gameScene().isOpenUI()) << window.name;
        EXPECT_EQ(warning(), kNoAnswer) << window.name;
        server.takeRequests();
    }
}

// The reply names nothing but what was asked, which the window opened again asked too: the late reply is its answer,
// and its own reply then goes to the request that was given up.
TEST_F(UnansweredWindowTest, ALateReplyAnswersTheWindowOpenedAgainForItAskedTheSame) {
    const engine::Weak<UnderCityAddedStrength> second = openAgainBeforeALateReply();
    ASSERT_TRUE(second);
    EXPECT_EQ(text("sj2"), "5/120");
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
    server.reply(0x431C, stamina(20, 120));
    settle();
    EXPECT_EQ(text("sj2"), "5/120");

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

// A voice clip that arrives or a dialog that takes the screen closes every wait; the window still closes, as quietly,
// once its reply is as late as a wait allows.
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
    EXPECT_EQ(warning(), "");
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

}  // namespace
}  // namespace velora
