#include <functional>
#include <string>

#include "Classes/app/MainController.h"
#include "Classes/arena/ArenaUI.h"
#include "Classes/dungeons/UnderCityAddedStrength.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/update/download/DownLoadResources.h"
#include "tests/support/game/ArenaWire.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::Wire;

constexpr const char* kNoAnswer = "The server does not answer. Please try again.";
constexpr float kPastTheWait = 10.5f;

/// The windows of the game as the player sees them answered: replies carry no request number, and a request that the
/// server never answers costs that request alone.
class RepliesToWindowsTest : public rig::WorldTest {
protected:
    engine::Weak<ItemDetail> openDetail(uint32_t templateId) {
        const engine::Weak<ItemDetail> detail =
            open(ItemDetail::create(new VipItemDetailNetMsg(templateId), nullptr, ""));
        server.expect(0x2B56, Wire().u32(templateId));
        return detail;
    }

    void answerDetail(uint32_t templateId, const std::string& name) {
        server.reply(0x2B57, rig::WireItem{.tempId = templateId, .name = name}.plainDetail());
        settle();
    }

    /// The name of the item that the window shows; empty while it shows nothing.
    static std::string shownItem(const ItemDetail* detail) {
        const PropItemDetailCommonData* shown = detail->getDetailData()->getDetailData();
        return detail->getSurface() && shown ? shown->name : std::string();
    }

    engine::Weak<ArenaUI> openArena() {
        const engine::Weak<ArenaUI> arena = open(ArenaUI::create());
        server.expect(0x5C29);
        return arena;
    }

    /// The arena's standings, with nobody in first place and the player's own row.
    void answerArena() {
        server.reply(0xD05A, rig::arena::WireArena{.rows = {rig::arena::rankRow(2, "Ann", true)}}.wire());
        settle();
    }

    /// Once the wait's time has passed, the arena still stands and shows its standings, and nothing said that the
    /// server does not answer.
    void expectArenaShownAfterTheWait(const engine::Weak<ArenaUI>& arena) {
        pass(kPastTheWait);
        settle();
        EXPECT_TRUE(arena && arena->getSurface());
        EXPECT_NE(warning(), kNoAnswer);
    }

    engine::Weak<UnderCityAddedStrength> openTopUp() {
        const engine::Weak<UnderCityAddedStrength> topUp =
            open(UnderCityAddedStrength::create(UnderCityAddedStrength::kOnItsOwn));
        server.expect(0x431B, Wire().u8(0));
        return topUp;
    }
};

TEST_F(RepliesToWindowsTest, ItemDetailsOpenedAfterOneWasLeftUnansweredEachShowTheirOwnItem) {
    const engine::Weak<ItemDetail> lost = openDetail(100);
    pass(kPastTheWait);
    settle();
    EXPECT_FALSE(lost);
    for (const auto& [templateId, name] : {std::pair(101U, "Sword"), std::pair(102U, "Shield")}) {
        const engine::Weak<ItemDetail> detail = openDetail(templateId);
        answerDetail(templateId, name);
        pass(kPastTheWait);
        settle();
        ASSERT_TRUE(detail) << name;
        EXPECT_EQ(shownItem(detail), name);
        EXPECT_NE(warning(), kNoAnswer) << name;
        detail->setClosedNoAppear();
        settle();
    }
}

TEST_F(RepliesToWindowsTest, AReplyForAnItemAskedBeforeAChangeOfMapShowsInNoWindowThatAskedForAnother) {
    openDetail(100);
    travel({});
    const engine::Weak<ItemDetail> sword = openDetail(101);
    answerDetail(100, "Potion");
    ASSERT_TRUE(sword);
    EXPECT_EQ(shownItem(sword), "");
    answerDetail(101, "Sword");
    EXPECT_EQ(shownItem(sword), "Sword");
}

// One link answers in order: a slow server's late reply to the first top-up is not taken for the second's, which
// builds from its own. A server that dropped the first costs the second its reply, and the second closes and says so.
TEST_F(RepliesToWindowsTest, TheStaminaTopUpOpenedAgainAfterAnUnansweredRequestBuildsFromItsOwnReply) {
    for (const bool slow : {true, false}) {
        const engine::Weak<UnderCityAddedStrength> first = openTopUp();
        pass(kPastTheWait);
        settle();
        EXPECT_FALSE(first);
        const engine::Weak<UnderCityAddedStrength> second = openTopUp();
        server.reply(0x431C, Wire().u8(0).u16(0).u16(10).u16(120).u16(0).u16(5).u16(50).u32(0).u32(0).u32(0));
        settle();
        ASSERT_TRUE(second) << slow;
        EXPECT_FALSE(second->getSurface()) << slow << ": the first one's stamina builds nothing";
        if (slow) {
            server.reply(0x431C, Wire().u8(0).u16(0).u16(20).u16(120).u16(0).u16(5).u16(50).u32(0).u32(0).u32(0));
            settle();
            EXPECT_EQ(text("sj2"), "20/120");
        }
        pass(kPastTheWait);
        settle();
        EXPECT_EQ(bool(second), slow);
        EXPECT_EQ(warning() == kNoAnswer, !slow);
        if (second) {
            second->setClosedNoAppear();
            settle();
        }
    }
}

/// How long after it closed a window is opened again: at once, or more than ten seconds after.
struct Reopening {
    const char* name;
    float secondsClosed;
};

class WindowOpenedAgainTest : public RepliesToWindowsTest, public testing::WithParamInterface<Reopening> {};

// A window closed before its reply and opened again asks the same question: the reply that comes shows in the window
// opened again, whether the server dropped the first question or answers both. Opened again more than ten seconds after
// it closed, its first question, given up since as no wait stood for it, is as abandoned as one whose window has just
// gone.
TEST_P(WindowOpenedAgainTest, AWindowOpenedAgainAfterItsFirstQuestionWentUnansweredShowsTheReply) {
    struct Window {
        const char* name;
        std::function<engine::Weak<MenuController>()> open;
        std::function<void()> answer;
        std::function<bool(MenuController&)> showsTheReply;
    };
    const Window windows[] = {
        {"the arena", [&] { return engine::Weak<MenuController>(openArena().get()); }, [&] { answerArena(); },
         [](MenuController& arena) { return arena.getSurface() != nullptr; }},
        {"an item's detail", [&] { return engine::Weak<MenuController>(openDetail(100).get()); },
         [&] { answerDetail(100, "Potion"); },
         [](MenuController& detail) { return shownItem(&static_cast<ItemDetail&>(detail)) == "Potion"; }},
    };
    for (const bool slow : {false, true}) {
        for (const Window& window : windows) {
            SCOPED_TRACE(std::string(window.name) +
                         (slow ? ": the server answers both" : ": the server dropped the first"));
            window.open()->setClosedNoAppear();
            settle();
            if (GetParam().secondsClosed > 0) {
                pass(GetParam().secondsClosed);
                settle();
            }
            const engine::Weak<MenuController> again = window.open();
            window.answer();
            if (slow) {
                window.answer();
            }
            pass(kPastTheWait);
            settle();
            ASSERT_TRUE(again);
            EXPECT_TRUE(window.showsTheReply(*again));
            EXPECT_NE(warning(), kNoAnswer);
            again->setClosedNoAppear();
            settle();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Reopened, WindowOpenedAgainTest,
                         testing::Values(Reopening{"AtOnce", 0}, Reopening{"LongAfter", kPastTheWait}),
                         [](const testing::TestParamInfo<Reopening>& info) { return std::string(info.param.name); });

// The requests of a login end with it: one that went unanswered before the player gave up the lost link takes no reply
// of the next login's, and the next login's arena has its answer.
TEST_F(RepliesToWindowsTest, TheArenaOfTheNextLoginHasItsAnswerThoughTheLastOnesWentUnanswered) {
    DownLoadResources::choices().forceHDResFlag = true;  // the art that the sample's update chose: nothing to download
    openArena();
    pass(kPastTheWait);
    settle();
    ASSERT_EQ(warning(), kNoAnswer);
    server.hangUp();
    settle();
    tap("but2");  // the player gives the lost link up
    ASSERT_EQ(MainController::getInstance()->getGameSceneIndex(), GAMESTATE_LOGIN);
    ASSERT_TRUE(passUntil([] { return !GameScene::getInstance(); }));
    pass(1);
    faults.take();
    server.connectClient();
    enterWorld();
    const engine::Weak<ArenaUI> arena = openArena();
    answerArena();
    expectArenaShownAfterTheWait(arena);
}

}  // namespace
}  // namespace velora
