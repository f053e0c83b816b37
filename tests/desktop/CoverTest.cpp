#include "desktop/replay/Cover.h"

#include "Classes/battle/panels/UserDeathUI.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemObtain.h"
#include "Classes/social/chat/TouchChat.h"
#include "desktop/host/Window.h"
#include "desktop/probe/Probe.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/WorldTest.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/forms/BlockTouchNode.h"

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

// A map button takes a touch only where its picture is not clear, so that shapes may overlap: a replay's tap on the
// button beneath its clear half goes through, as the player's does, and one beneath its opaque half waits.
TEST_F(CoverTest, APixelTestedButtonCoversTheButtonBeneathOnlyWithItsPicture) {
    desktop::Screenshot half{80, 80, {}};
    for (int i = 0; i < 80 * 80; ++i) {
        const uint8_t alpha = i % 80 < 40 ? 255 : 0;
        half.pixels.insert(half.pixels.end(), {200, 40, 40, alpha});
    }
    const std::string element =
        "<com.vista2d.studio.ui.edit.gui.UEButton name='ditu1' visible='true' x='0' y='0' "
        "width='80' height='80'><layout style='NULL' img='half.png'/>"
        "</com.vista2d.studio.ui.edit.gui.UEButton>";
    rig::mountFiles({{"ui_edit/res/half.png", half.png().value()},
                     {"ui_edit/map/pixel.gui.xml",
                      "<com.vista2d.studio.ui.edit.gui.UERoot name='root' visible='true' lock='' enable='false' "
                      "enable_childs='true' x='0' y='0' width='80' height='80' uiAnchor='TOP_LEFT'><childs>" +
                          element + "</childs></com.vista2d.studio.ui.edit.gui.UERoot>"}});
    ui::UESurfaceNode* map = ui::UEEditDecode::getInstance()->createFromFile("map/pixel.gui.xml");
    ASSERT_NE(map, nullptr);
    show(map)->setScaleY(-1);
    map->setPositionY(engine::Director::instance().getWinSize().height);
    engine::Node* shape = probe::find("ditu1");
    ASSERT_NE(shape, nullptr);
    const auto laidOn = [&](engine::Point part) {
        const engine::Point gap = probe::centreOf(button) - shape->convertToWorldSpace(part);
        map->setPosition(map->getPosition() + gap);
        frames();
    };
    const engine::Point middle = probe::centreOf(button);

    laidOn({20, 40});
    const engine::Node* cover = coverOfButton();
    EXPECT_EQ(cover, shape);
    tapAt(middle);
    EXPECT_EQ(engine::TouchRouter::instance().getLatestTouchUpNode(), shape);

    laidOn({60, 40});
    EXPECT_EQ(coverOfButton(), nullptr);
    tapAt(middle);
    EXPECT_EQ(engine::TouchRouter::instance().getLatestTouchUpNode(), button);
}

// What lies over the button is what a real touch there reaches, as the game's touch dispatch answers it: the blocker
// that swallows every touch while a window opens is no widget and has no hit test of its own, yet no finger reaches
// the button under it. Each answer is held against a touch made there.
TEST_F(CoverTest, WhatCoversTheButtonIsWhatATouchThereReaches) {
    const engine::Point middle = probe::centreOf(button);
    const auto touched = [&] {
        press(middle);
        engine::Node* taker = engine::TouchRouter::instance().getTouchingNode();
        lift(middle);
        return taker;
    };
    velora::BlockTouchNode::open();
    const engine::Node* cover = coverOfButton();
    ASSERT_NE(cover, nullptr) << "the blocker lies over the button";
    EXPECT_TRUE(dynamic_cast<const velora::BlockTouchNode*>(cover));
    EXPECT_EQ(touched(), cover);

    velora::BlockTouchNode::close();
    frames(2);
    EXPECT_EQ(coverOfButton(), nullptr);
    EXPECT_EQ(touched(), button);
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

/// The game scene, with its HUD.
class CoverInTheWorldTest : public rig::WorldTest {};

// The dead hero's dialog takes every touch that its buttons do not, over the whole HUD, but for the chat button that it
// keeps above itself: a replay's tap on a button of the HUD waits as the player's finger would, and one on the chat
// button goes through, as the player's does.
TEST_F(CoverInTheWorldTest, TheDeathDialogCoversTheHudButTheChatButtonAboveIt) {
    engine::Node* pad = probe::find("TargetButton");
    engine::Node* chat = velora::TouchChat::getInstance()->getChatButton();
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(coverAt(pad, probe::centreOf(pad)), nullptr);

    hero().setHP(0);
    server.push(0x3700, rig::Wire().u32(30).u8(2).u32(20).u32(0).str("Emberwatch").str("Goblin"));
    settle();
    pass(0.5f);
    ASSERT_TRUE(velora::UserDeathUI::getInstance());
    const engine::Node* cover = coverAt(pad, probe::centreOf(pad));
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(velora::UserDeathUI::getInstance()->findChildRecursion(cover));
    EXPECT_EQ(coverAt(chat, probe::centreOf(chat)), nullptr);

    tapAt(probe::centreOf(chat));
    settle();
    EXPECT_TRUE(sees("ChildMenuUI")) << "the chat opens above the dialog";
}

}  // namespace
}  // namespace desktop
