#include "Classes/dungeons/UnderCityAddedStrength.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/records/ItemDetailMessages.h"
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

}  // namespace
}  // namespace velora
