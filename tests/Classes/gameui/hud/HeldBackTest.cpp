#include <gtest/gtest.h>

#include "Classes/gameui/hud/HudKit.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/game/GameTest.h"

namespace velora {
namespace {

using HeldBackTest = rig::GameTest;

TEST_F(HeldBackTest, AnOwnerGivesBackWhatItHeldOnceAndAsTheControlsOwnRuleLastAsked) {
    const engine::Ref<engine::Node> skill = engine::Node::create();
    const engine::Ref<engine::Node> chat = engine::Node::create();
    const engine::Ref<engine::Node> map = engine::Node::create();
    hud::HeldBack held;
    held.hold(*skill);
    held.hold(*chat);
    held.hold(*skill);
    EXPECT_FALSE(skill->isVisible());
    EXPECT_FALSE(chat->isVisible());
    EXPECT_TRUE(map->isVisible()) << "a control that it never held";

    // The game hides the chat button meanwhile: it stays hidden once given back.
    hud::setShown(chat, false);
    held.giveBack();
    EXPECT_TRUE(skill->isVisible());
    EXPECT_FALSE(chat->isVisible());

    // Given back again, after the game has hidden the skill and shown the chat as their rules ask: nothing changes.
    hud::setShown(skill, false);
    hud::setShown(chat, true);
    held.giveBack();
    EXPECT_FALSE(skill->isVisible());
    EXPECT_TRUE(chat->isVisible());

    // Held again after giving back, it holds again.
    held.hold(*chat);
    EXPECT_FALSE(chat->isVisible());
    held.giveBack();
    EXPECT_TRUE(chat->isVisible());

    // What another owner has held since it gave back is no longer its own to give back.
    hud::HeldBack other;
    other.hold(*chat);
    held.giveBack();
    EXPECT_FALSE(chat->isVisible()) << "given back again, it showed a control that another holds";
    other.giveBack();
    EXPECT_TRUE(chat->isVisible());
}

TEST_F(HeldBackTest, AControlGoneWhileHeldIsPassedOver) {
    engine::Ref<engine::Node> gone = engine::Node::create();
    const engine::Ref<engine::Node> kept = engine::Node::create();
    hud::HeldBack held;
    held.hold(*gone);
    held.hold(*kept);
    gone = nullptr;
    // A node made where the gone one was must not be taken for it.
    const engine::Ref<engine::Node> newcomer = engine::Node::create();
    newcomer->setVisible(false);
    held.giveBack();
    EXPECT_TRUE(kept->isVisible());
    EXPECT_FALSE(newcomer->isVisible());
}

TEST_F(HeldBackTest, TwoOwnersEachGiveBackOnlyWhatTheyHeld) {
    const engine::Ref<engine::Node> shared = engine::Node::create();
    const engine::Ref<engine::Node> own = engine::Node::create();
    hud::HeldBack offer;
    hud::HeldBack dialog;
    offer.hold(*shared);
    dialog.hold(*shared);
    dialog.hold(*own);

    offer.giveBack();
    EXPECT_FALSE(own->isVisible()) << "the offer's box gave back what only the dialog held";
    dialog.giveBack();
    EXPECT_TRUE(own->isVisible());
    EXPECT_TRUE(shared->isVisible()) << "the second holder took the first one's hiding for the control's own rule";

    // The control that both held stays as the game then asks.
    hud::setShown(shared, false);
    offer.giveBack();
    dialog.giveBack();
    EXPECT_FALSE(shared->isVisible());
}

}  // namespace
}  // namespace velora
