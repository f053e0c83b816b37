/*
 * Sends simulated touches to components on a stage and checks who receives them, along with
 * clipping, focus, dragging, drag and drop and alpha. A Witness records its events as words, and
 * take() returns and clears them, so each expectation covers the steps since the last one. Colours
 * are read from screenshots, where 0 means that nothing was drawn.
 */
#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/sprites/ColorLayer.h"
#include "tests/velorasoft/ui/StageTest.h"
#include "velorasoft/ui/UITargetedTouchDelegate.h"

namespace {

using rig::Witness;
using ComponentTest = rig::StageTest;

/// Takes the component out of the tree, and so frees it, as soon as it is touched.
struct Remover : vl::ITouchListener {
    void onTouchBegan(vl::UICompoment* source, const vl::TouchEvent*) override {
        // The listener goes first, because removeFromParent may free the component and source must
        // not be used after it.
        source->removeTouchListener(this);
        source->removeFromParent();
    }
    void onTouchMoved(vl::UICompoment*, const vl::TouchEvent*) override { FAIL(); }
    void onTouchEnded(vl::UICompoment*, const vl::TouchEvent*) override { FAIL(); }
};

TEST_F(ComponentTest, TheDeepestEnabledComponentTakesATouchEdgesIncluded) {
    Witness* parent = add(box({100, 100, 200, 200}));
    Witness* child = box({10, 20, 50, 50});
    parent->addChild(child);

    // The child starts at 110, 120, so this is its far corner, 50, 50 in its own coordinates, and
    // still counts as inside.
    tapAt(at(160, 170));
    EXPECT_EQ(child->take(), "began ended");
    EXPECT_EQ(child->getTouchBeginPoint(), vl::Point2D(50, 50));
    EXPECT_EQ(parent->take(), "");

    parent->setEnableChildren(false);
    // This point lies in the child too, but with its children disabled the parent takes the touch
    // itself.
    tapAt(at(130, 130));
    EXPECT_EQ(child->take(), "");
    EXPECT_EQ(parent->take(), "began ended");

    parent->setEnable(false);
    tapAt(at(130, 130));
    EXPECT_EQ(parent->take(), "");
}

TEST_F(ComponentTest, ClippingNestsAndHoldsForTouches) {
    // The clips intersect: outer covers 100 to 200 on both axes, inner 150 to 250 by 150 to 180,
    // which leaves 150 to 200 by 150 to 180 for the content.
    Witness* outer = add(box({100, 100, 100, 100}, 0xFF0000));
    Witness* inner = box({50, 50, 100, 30}, 0x00FF00);
    Witness* content = box({0, 0, 300, 300}, 0x0000FF);
    outer->setClipBounds(true);
    inner->setClipBounds(true);
    outer->addChild(engine::make<vl::UIStage>());  // Must not end the clipping of its siblings.
    outer->addChild(inner);
    inner->addChild(content);
    // Drawn after the clipped tree and outside its area, this box shows that the clipping has
    // ended.
    add(box({400, 400, 10, 10}, 0xFFFFFF));

    const auto shot = screenshot();
    EXPECT_EQ(shot.at(199, 179), 0x0000FFu);
    EXPECT_EQ(shot.at(199, 180), 0xFF0000u);
    EXPECT_EQ(shot.at(200, 160), 0u);
    EXPECT_EQ(shot.at(405, 405), 0xFFFFFFu);

    // Inside inner and content but right of outer, so the clipped part cannot be touched.
    tapAt(at(220, 160));
    EXPECT_EQ(content->take(), "");
    tapAt(at(190, 160));
    EXPECT_EQ(content->take(), "began ended");
}

TEST_F(ComponentTest, TheFocusFollowsTouchesAndASecondOneClearsIt) {
    Witness* first = add(box({0, 0, 50, 50}));
    Witness* second = add(box({100, 0, 50, 50}));
    tapAt(at(10, 10));
    EXPECT_EQ(stage->getFocuse(), first);
    // Touching the component that has the focus takes the focus away.
    tapAt(at(10, 10));
    EXPECT_EQ(stage->getFocuse(), nullptr);
    tapAt(at(110, 10));
    EXPECT_EQ(stage->getFocuse(), second);

    // The reference keeps the component alive, so it is the removal, not its destruction, that
    // clears the focus.
    const engine::Ref<Witness> kept = second;
    second->removeFromParent();
    EXPECT_EQ(stage->getFocuse(), nullptr);
}

TEST_F(ComponentTest, ARefusedEndCancels) {
    Witness* witness = add(box({0, 0, 50, 50}));
    // A touch whose end is refused is cancelled and does not count as the latest touch up.
    witness->acceptsEnd = false;
    tapAt(at(10, 10));
    EXPECT_EQ(witness->take(), "began cancelled");
    EXPECT_EQ(engine::TouchRouter::instance().getLatestTouchUpNode(), nullptr);
}

TEST_F(ComponentTest, AListenerMayFreeTheComponent) {
    Remover remover;
    Witness* parent = add(box({0, 0, 100, 100}));
    // A weak reference does not keep the component, so it expires once the tree lets go.
    const engine::Weak<Witness> child = box({0, 0, 50, 50});
    parent->addChild(child);
    child->addTouchListener(&remover);
    frames();

    // The drag goes on after the first touch has freed the component; Remover fails the test if a
    // move or an end still arrives.
    drag(at(10, 10), at(40, 40));
    EXPECT_TRUE(child.expired());
}

TEST_F(ComponentTest, ADraggableComponentFollowsTheFinger) {
    Witness* witness = add(box({100, 100, 50, 50}));
    witness->setEnableDragging(true);
    // The finger holds the component 10, 20 from its corner, and keeps that offset: 300 - 10 and
    // 320 - 20.
    drag(at(110, 120), at(300, 320));
    EXPECT_EQ(witness->getPosition(), engine::Point(290, 300));
}

TEST_F(ComponentTest, DragAndDropStartsAtSixteenPixels) {
    Witness* item = add(box({100, 100, 50, 50}));
    item->setEnableDragDrop(true);
    press(at(110, 110));
    // 15.9 pixels is still an ordinary move. At 16 the item is picked up, and from then on it
    // hears no more moves.
    moveTo(at(125.9f, 110));
    EXPECT_EQ(item->take(), "began moved");
    moveTo(at(126, 110));
    moveTo(at(400, 400));
    lift(at(400, 400));
    EXPECT_EQ(item->take(), "picked lost");
    EXPECT_EQ(stage->getDraggedObject(), nullptr);
}

TEST_F(ComponentTest, ALongTapCarriesAnEnlargedPictureToTheTopmostAcceptor) {
    Witness* lower = add(box({400, 400, 100, 100}));
    Witness* upper = add(box({400, 400, 100, 100}));
    // Lies on top of both but accepts no drops, so the drop passes through it to upper.
    add(box({400, 400, 100, 100}));
    lower->setEnableAcceptDragDrop(true);
    upper->setEnableAcceptDragDrop(true);
    Witness* item = add(box({100, 100, 40, 40}, 0xFF0000));
    item->setEnableDragDrop(true, 0, true);

    press(at(110, 110));
    // A move of 25 pixels does not pick the item up in this mode; holding the touch does,
    // somewhere in the two frames after the first 66.
    moveTo(at(135, 135));
    frames(66);
    EXPECT_EQ(item->take(), "began moved");
    frames(2);
    EXPECT_EQ(item->take(), "picked");

    moveTo(at(300, 300));
    const auto shot = screenshot();
    // The carried picture spans at least 280 to 339, 60 pixels against the item's 40, and the item
    // itself stays drawn in its place.
    EXPECT_EQ(shot.at(280, 280), 0xFF0000u);
    EXPECT_EQ(shot.at(339, 339), 0xFF0000u);
    EXPECT_EQ(shot.at(340, 340), 0u);
    EXPECT_EQ(shot.at(110, 110), 0xFF0000u);

    lift(at(450, 450));
    EXPECT_EQ(item->take(), "dropped");
    EXPECT_EQ(upper->take(), "accepted");
    EXPECT_EQ(lower->take(), "");
}

TEST_F(ComponentTest, DragAndDropWithoutAStageIsAnOrdinaryTouch) {
    // Shown without a stage. Neither the held touch nor the move of 35 pixels may start a drag
    // then.
    Witness* item = show(box({0, 0, 50, 50}));
    item->setEnableDragDrop(true, 0, true);
    item->setLongTapSeconds(0.01f);
    press({10, 10});
    frames();
    moveTo({45, 45});
    lift({45, 45});
    EXPECT_EQ(item->take(), "began moved ended");
}

TEST_F(ComponentTest, AlphaReachesEngineChildrenAndLetsGoOfThem) {
    Witness* parent = add(box({0, 0, 50, 50}));
    Witness* holder = box({0, 0, 50, 50});
    // Without frames of their own, parent and holder leave just the red layer to be measured.
    holder->setLayerRect(nullptr);
    parent->setLayerRect(nullptr);
    parent->addChild(holder);
    holder->setSupportNativeAlpha(true);
    holder->addChild(engine::ColorLayer::create({255, 0, 0, 255}, 50, 50));

    parent->setAlpha(0.5f);
    holder->setAlpha(0.5f);
    // The shift takes the red part: 255 * 0.5 * 0.5 is 63.75.
    EXPECT_NEAR(screenshot().at(10, 10) >> 16, 63, 1);
    parent->setAlpha(1);
    holder->setAlpha(1);
    EXPECT_EQ(screenshot().at(10, 10), 0xFF0000u);
}

TEST_F(ComponentTest, ATargetedDelegateFeedsAComponentThatTheRouterCannotReach) {
    Witness* witness = add(box({0, 0, 50, 50}));
    struct Wall : engine::Node {
        // No touch gets past this node to its children, so the witness can be reached by the
        // dispatcher alone.
        Node* takerOf(const engine::Touch&) const override { return nullptr; }
    };
    add(engine::make<Wall>())->addChild(witness);
    const auto delegate = engine::makeRef<vl::UITargetedTouchDelegate>(witness);
    engine::TouchDispatcher::instance().addTargetedDelegate(witness->getTouchDelegate(), 0, true);

    // Outside the component, so the delegate must not claim it: the record below holds the drag
    // and nothing else.
    tapAt(at(70, 10));
    drag(at(10, 10), at(20, 20), 1);
    EXPECT_EQ(witness->take(), "began moved ended");
    EXPECT_EQ(stage->getFocuse(), witness);
}

}  // namespace
