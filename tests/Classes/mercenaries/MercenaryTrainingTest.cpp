#include "Classes/mercenaries/pages/MercenaryTrainedUI.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MercenaryWire.h"
#include "ui/Layout.h"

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

}  // namespace
}  // namespace velora
