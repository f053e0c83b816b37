#include <array>

#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/pages/MercenaryTrainedLevelUp.h"
#include "Classes/mercenaries/pages/MercenaryTrainedUI.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MercenaryWire.h"
#include "ui/Layout.h"
#include "velorasoft/graphics/values/Color.h"
#include "velorasoft/uiedit/UELabel.h"

namespace velora {
namespace {

using rig::Wire;

class MercenaryTrainingTest : public rig::GameTest {
protected:
    MercenaryTrainingTest() {
        MercenaryList::getInstance();  // which hears the roster from then on
        server.push(0x6E01, rig::roster({{.id = 1}, {.id = 2, .name = "Wren"}}));
    }

    /// The training of one mercenary at a quality level, with 50 of the material held against a cost of 10.
    static Wire entry(uint64_t id, uint32_t quality) {
        Wire body;
        for (const uint32_t level : {quality, quality + 1}) {
            body.u64(id).u32(40).u32(level);
            for (int value = 0; value < 8; ++value) {
                body.u32(100 * level);
            }
        }
        return body.u32(0).u32(0).u32(50).u32(10).u32(0).u32(1).u32(2).u8(0);
    }

    /// One entry of the list, with the eight values now and after the step given whole.
    static Wire entry(uint64_t id, uint32_t quality, const std::array<uint32_t, 8>& now,
                      const std::array<uint32_t, 8>& next, uint32_t held, uint32_t cost, uint8_t state = 0) {
        Wire body;
        for (const auto& [level, values] : {std::pair{quality, now}, std::pair{quality + 1, next}}) {
            body.u64(id).u32(40).u32(level);
            for (const uint32_t value : values) {
                body.u32(value);
            }
        }
        return body.u32(0).u32(0).u32(held).u32(cost).u32(0).u32(1).u32(2).u8(state);
    }

    MercenaryTrainedUI* openPage() {
        MercenaryTrainedUI* page = open(MercenaryTrainedUI::createMercenaryTrainedUI(
            MercenaryList::getInstance()->getMercenaryDataByID(1), nullptr));
        server.expect(0x6EA0);
        return page;
    }

    static engine::Color3B colourOf(MercenaryTrainedUI& page, const std::string& label) {
        return page.getUELabel(label)->getLabel()->getColor();
    }

    static uint32_t qualityOf(uint64_t id) {
        return MercenaryList::getInstance()->getMercenaryDataByID(id)->getBaseInfo()->getQualityLV();
    }
};

TEST_F(MercenaryTrainingTest, ALevelUpRaisesTheMercenaryThatTheReplyNames) {
    MercenaryTrainedUI* page = open(
        MercenaryTrainedUI::createMercenaryTrainedUI(MercenaryList::getInstance()->getMercenaryDataByID(1), nullptr));
    server.expect(0x6EA0);
    server.reply(0x6EA1, Wire().u32(2).add(entry(1, 10)).add(entry(2, 10)));
    EXPECT_EQ(page->getText("hfs"), "10");

    page->requestTrained(2);  // as a script may, while the page shows the first
    server.expect(0x6EA2, Wire().u64(2));
    server.reply(0x6EA3, Wire().u32(0).u32(0).u8(1).add(entry(2, 11)).u32(11).u32(5).u32(0));
    EXPECT_EQ(qualityOf(2), 11u);
    EXPECT_EQ(qualityOf(1), 1u);
    EXPECT_TRUE(sees("MercenaryTrainedLevelUp"));
}

TEST_F(MercenaryTrainingTest, ThePanelsShowTheStarsOfTheTierAndOnlyGainsInGreen) {
    MercenaryTrainedUI* page = openPage();
    const std::array<uint32_t, 8> now{100, 20, 30, 40, 50, 60, 70, 80};
    const std::array<uint32_t, 8> next{150, 20, 25, 40, 50, 60, 70, 80};
    server.reply(0x6EA1, Wire().u32(1).add(entry(1, 13, now, next, 6, 6)));

    const ui::UEPFileNode* present = page->getUEFileNode("1");
    ASSERT_NE(present, nullptr);
    EXPECT_EQ(present->getUENode("xxa3")->getChildrenCount(), 1);  // lit
    EXPECT_EQ(present->getUENode("xxa4")->getChildrenCount(), 2);  // lit, and marked as not yet earned
    EXPECT_EQ(present->getUENode("xxa10")->getChildrenCount(), 2);
    EXPECT_EQ(page->getUEFileNode("2")->getUENode("xxa4")->getChildrenCount(), 1);  // quality 14

    EXPECT_EQ(text("MercenaryTrainedUI/2/sz1"), "150(+50)");
    EXPECT_EQ(text("MercenaryTrainedUI/2/sz2"), "20");
    EXPECT_EQ(text("MercenaryTrainedUI/2/sz3"), "25");
    EXPECT_EQ(colourOf(*page, "hfs"), engine::Color3B(255, 255, 255));
}

// The values are 32 bits without a sign: a value or a gain beyond what an int holds is the most, not a negative figure
// that hides the gain, and a loss beyond it is no gain.
TEST_F(MercenaryTrainingTest, ValuesAndGainsBeyondWhatAnIntHoldsAreHeldAtItsMost) {
    openPage();
    const std::array<uint32_t, 8> now{0, UINT32_MAX, 0x80000000, 0, 0, 0, 0, 0};
    const std::array<uint32_t, 8> next{3'000'000'000, 0, 0x80000005, 0, 0, 0, 0, 0};
    server.reply(0x6EA1, Wire().u32(1).add(entry(1, 13, now, next, 6, 6)));
    EXPECT_EQ(text("MercenaryTrainedUI/2/sz1"), "2147483647(+2147483647)");
    EXPECT_EQ(text("MercenaryTrainedUI/2/sz2"), "0");
    EXPECT_EQ(text("MercenaryTrainedUI/2/sz3"), "2147483647(+5)");
}

TEST_F(MercenaryTrainingTest, AMercenaryAtTheTopShowsNoNextStepYetMayStillBeTrained) {
    MercenaryTrainedUI* page = openPage();
    const std::array<uint32_t, 8> values{};
    server.reply(0x6EA1, Wire().u32(1).add(entry(1, 20, values, values, 5, 6, 1)));
    EXPECT_EQ(colourOf(*page, "hfs"), engine::Color3B(UtilExt::kTextRed));
    for (const char* name : {"MercenaryTrainedUI/2", "MercenaryTrainedUI/hp", "MercenaryTrainedUI/szs",
                             "MercenaryTrainedUI/an", "MercenaryTrainedUI/jt"}) {
        EXPECT_FALSE(sees(name)) << name;
    }
    EXPECT_EQ(page->getUEFileNode("1")->getUENode("xxa10")->getChildrenCount(), 1);  // all ten of the tier

    page->onTouchFromUEComp("fh", nullptr);  // the page itself does not refuse, whatever the layout hides
    server.expect(0x6EA2, Wire().u64(1));
}

TEST_F(MercenaryTrainingTest, TheLevelUpShowLightsTheTenthStarRaisesItsLinesTogetherAndATapSkipsThenCloses) {
    MercenaryTrainedUI* page = openPage();
    server.reply(0x6EA1, Wire().u32(1).add(entry(1, 19)));
    page->requestTrained(1);
    server.expect(0x6EA2, Wire().u64(1));
    server.reply(0x6EA3, Wire().u32(0).u32(0).u8(1).add(entry(1, 20)).u32(20).u32(1000).u32(0));
    auto* show = node<MercenaryTrainedLevelUp>("MercenaryTrainedLevelUp");

    pass(0.6f);  // the stars are drawn, the tenth one still marked as not earned
    EXPECT_EQ(show->getUENode("xxa9")->getChildrenCount(), 1);
    EXPECT_EQ(show->getUENode("xxa10")->getChildrenCount(), 2);
    engine::Node* caption = show->getUENode("sfd1");
    engine::Node* tier = show->getUENode("sfd2");
    tier->setPositionY(caption->getPositionY() + 40);

    pass(1.5f);
    EXPECT_EQ(show->getUENode("xxa10")->getChildrenCount(), 1);
    EXPECT_TRUE(tier->isVisible());
    EXPECT_FLOAT_EQ(tier->getPositionY(), caption->getPositionY());
    // The blue tier is named in a blue that reads on the show's dark panel, as the blue items' names do, not the deep
    // blue that sank into it.
    for (const char* name : {"sfd2", "sfd3"}) {
        const uint32_t rgb = dynamic_cast<vl_uiedit::UELabel*>(show->getUENode(name))->getLabel()->getColor().toRGB();
        EXPECT_GE(vl::readingContrast(rgb, 0x000000), vl::kLeastReadingContrast) << name << std::hex << " " << rgb;
        EXPECT_GT(rgb & 0xFF, rgb >> 16 & 0xFF) << name;  // still blue
    }

    show->onTouchFromUEComp("nk", nullptr);
    frames(2);
    EXPECT_EQ(text("MercenaryTrainedLevelUp/sfd5"), "1000");
    EXPECT_TRUE(sees("MercenaryTrainedLevelUp/sfd4"));
    show->onTouchFromUEComp("nk", nullptr);
    pass(1);
    EXPECT_FALSE(sees("MercenaryTrainedLevelUp"));
}

}  // namespace
}  // namespace velora
