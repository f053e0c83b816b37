#include "desktop/replay/Cover.h"

#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemObtain.h"
#include "desktop/probe/Probe.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/game/GameTest.h"
#include "ui/Layout.h"

namespace desktop {
namespace {

using velora::ItemObtain;

struct Buttons : velora::ItemDetailFunctionSource {
    velora::tEItemDetaiBtnType bindButton(const std::string& name, velora::ItemDetailTempNetMsg*) override {
        return name == "but1" ? velora::kItemBtnUse : velora::kItemBtnNone;
    }
};

/// An item's detail with its button, and a passing notice whose body lies on that button.
class CoverTest : public rig::GameTest {
protected:
    CoverTest() {
        auto detail = engine::makeRef<velora::PropItemDetailCommonData>();
        detail->name = "Potion";
        detail->itemType = velora::kItemPower;
        const auto message = engine::makeRef<velora::EquipBagItemDetailNetMsg>(3, 70);
        message->setDetailCommonData(detail);
        open(velora::ItemDetail::create(message, &buttons, ""));
        button = probe::find("ItemDetail/but1");
    }

    ItemObtain* noticeOnTheButton(int type) {
        ItemObtain* notice = open(ItemObtain::creat(type, 1, 2, "Potion", 2, 0));
        // The surface lays its screen out downwards, against the world's y.
        const engine::Point gap = centre("ItemDetail/but1") - centre("ItemObtain/totalcontainers");
        notice->getSurface()->setPosition(notice->getSurface()->getPosition() + engine::Point{gap.x, -gap.y});
        return notice;
    }

    engine::Node* coverOfButton() const { return coverAt(button, probe::centreOf(button)); }

    Buttons buttons;
    engine::Node* button = nullptr;
};

TEST_F(CoverTest, ATitlesNoticeCoversTheButtonBeneathItsBodyUntilItGoes) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(coverOfButton(), nullptr);
    ItemObtain* notice = noticeOnTheButton(ItemObtain::kTitle);
    EXPECT_EQ(coverOfButton(), probe::find("ItemObtain/totalcontainers"));

    notice->setVisible(false);
    EXPECT_EQ(coverOfButton(), nullptr);
    notice->setVisible(true);
    notice->getSurface()->setforceDisableAllTouch(true);
    EXPECT_EQ(coverOfButton(), nullptr);
}

// The item notice's body lets touches through to what lies beneath it; its cell does not, and a replay's tap waits.
TEST_F(CoverTest, AnItemNoticeCoversTheButtonOnlyWithItsCell) {
    ItemObtain* notice = noticeOnTheButton(ItemObtain::kItem);
    EXPECT_EQ(coverOfButton(), nullptr);

    const engine::Point gap = centre("ItemDetail/but1") - centre("ItemObtain/tb");
    notice->getSurface()->setPosition(notice->getSurface()->getPosition() + engine::Point{gap.x, -gap.y});
    EXPECT_EQ(coverOfButton(), probe::find("ItemObtain/tb"));
}

TEST_F(CoverTest, ATouchTakenInTheTargetsOwnWindowOrByWhatHoldsItIsNotAStrayOne) {
    noticeOnTheButton(ItemObtain::kTitle);
    EXPECT_TRUE(tookInstead(probe::find("ItemObtain/totalcontainers"), button));
    EXPECT_FALSE(tookInstead(button, button));
    EXPECT_FALSE(tookInstead(button->getParent(), button));
    ASSERT_FALSE(button->getChildren().empty());
    EXPECT_FALSE(tookInstead(button->getChildren().front(), button));
    // Within one window its layout decides where a touch goes, as a row's button over the row's texts.
    EXPECT_FALSE(tookInstead(probe::find("ItemDetail/tz1"), button));

    // Nodes of no window, as the world's: one that takes a touch meant for another is not another window's, but
    // either of them against a window's button is.
    const engine::Ref<engine::Node> ground = engine::Node::create();
    const engine::Ref<engine::Node> unit = engine::Node::create();
    EXPECT_FALSE(tookInstead(ground, unit));
    EXPECT_TRUE(tookInstead(ground, button));
    EXPECT_TRUE(tookInstead(button, ground));
}

}  // namespace
}  // namespace desktop
