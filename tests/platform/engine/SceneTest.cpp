/*
 * Checks the scene graph and the Director by running frames and comparing the outcome with exact
 * expectations. Probe nodes write their events to a shared trace; trace.take() returns it as one
 * string and empties it, so a take whose result is dropped marks where the part under test begins.
 * Tests of placement compare transforms or read back pixels instead. NodeTest works on nodes,
 * alone or in the fixture's scene, while DirectorTest first sets up a letterboxed view and then
 * swaps scenes, transitions and a whole application.
 */
#include <gmock/gmock.h>

#include "desktop/host/Device.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Primitives.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/scene/NodeRGB.h"
#include "platform/engine/scene/Transition.h"
#include "platform/engine/services/NotificationCenter.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/engine/EngineTest.h"

namespace engine {
namespace {

// The overrides call the base first, so a child's line comes before its parent's. The destructor
// may still call note, because the Probe part with the name and the reaction is destroyed after
// it.
struct Living : Probe {
    using Probe::Probe;
    ~Living() override { note("freed"); }
    void onEnter() override {
        Probe::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Probe::onEnterTransitionDidFinish();
        note("settle");
    }
    void onExit() override {
        Probe::onExit();
        note("exit");
    }
};

struct Drawn : Probe {
    using Probe::Probe;
    void draw() override { note("draw"); }
};

struct Block : Node {
    Block(Rect area, Color4F color) : area(area), color(color) {}
    // fillRect takes two opposite corners, not an origin and a size.
    void draw() override { primitives::fillRect(area.origin, {area.getMaxX(), area.getMaxY()}, color); }

    Rect area;
    Color4F color;
};

constexpr Color4F kRedFill{1, 0, 0, 1};

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01);
    EXPECT_NEAR(actual.y, expected.y, 0.01);
}

using NodeTest = rig::EngineTest;

TEST_F(NodeTest, TurnsClockwiseAndScalesAboutItsAnchor) {
    Node* parent = Node::create();
    parent->setPosition(0, 640);
    parent->setScaleY(-1);
    Node* node = Node::create();
    parent->addChild(node);
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5, 0.5});
    node->setPosition(100, 50);
    node->setScaleX(2);
    node->setRotation(90);

    // The anchor is (20, 10) in the node, so (40, 10) lies 20 to its right. The scale makes that
    // 40 and the clockwise quarter turn points it down, from (100, 50) to (100, 10). The parent
    // flips y about 640, which gives 630.
    expectNear(node->nodeToParentTransform().apply(Point(40, 10)), {100, 10});
    expectNear(node->convertToWorldSpace({40, 10}), {100, 630});
    expectNear(node->convertToNodeSpace({100, 630}), {40, 10});
    expectNear(node->boundingBox().origin, {90, 10});

    // The position now places the unscaled node's corner, so the centre moves by the anchor's
    // offset, (20, 10).
    node->ignoreAnchorPointForPosition(true);
    expectNear(node->boundingBox().center(), {120, 60});
}

TEST_F(NodeTest, DrawsByOrderThenByLastReordering) {
    Drawn* parent = show(make<Drawn>("parent"));
    Drawn* a = make<Drawn>("a");
    parent->addChild(a, 1);
    parent->addChild(make<Drawn>("b"), 1);
    parent->addChild(make<Drawn>("behind"), -1);
    frames();
    EXPECT_EQ(trace.take(), "behind.draw parent.draw a.draw b.draw");

    // The order is 1 already; setting it again must still move a after b, so it cannot be skipped
    // as no change.
    a->setZOrder(1);
    frames();
    EXPECT_EQ(trace.take(), "behind.draw parent.draw b.draw a.draw");
}

TEST_F(NodeTest, NodesRemovedWhileDrawingCostNoSiblingItsFrame) {
    Drawn* a = show(make<Drawn>("a"));
    show(make<Drawn>("b"));
    Drawn* c = show(make<Drawn>("c"));
    frames();
    trace.take();
    // The list of children shortens while it is being drawn. b must keep its turn, c must lose its
    // own, and a must outlive its draw, since note uses the name after the reaction.
    a->on("draw", [=] {
        a->removeFromParent();
        c->removeFromParent();
    });
    frames();
    EXPECT_EQ(trace.take(), "a.draw b.draw");
}

TEST_F(NodeTest, LifeCycleEventsComeOnceHoweverTheTreeChanges) {
    Living* parent = make<Living>("parent");
    Living* child = make<Living>("child");
    parent->addChild(child);
    // late joins while the parent is still entering its children, and must be entered and settled
    // once, not again by the parent's own pass.
    child->on("enter", [=] { parent->addChild(make<Living>("late")); });
    show(parent);
    EXPECT_EQ(trace.take(), "late.enter child.enter parent.enter child.settle late.settle parent.settle");

    frames();
    // The child asks for its removal in the middle of being removed; the inner call must neither
    // repeat the exit nor release twice.
    child->on("exit", [=] { child->removeFromParent(); });
    child->removeFromParent();
    EXPECT_EQ(trace.take(), "child.exit child.freed");
}

TEST_F(NodeTest, AddingAChildThatHasAParentMovesIt) {
    Node* child = show(Node::create());
    Node* parent = show(Node::create());
    frames();
    parent->addChild(child, 0, 5);
    EXPECT_EQ(scene()->getChildrenCount(), 1);
    EXPECT_EQ(parent->getChildByTag(5), child);
    EXPECT_EQ(scene()->findChildRecursion(child), child);
    EXPECT_TRUE(child->isRunning());
}

TEST_F(NodeTest, OpacityCascadesOnlyWhenAskedTo) {
    ColorNode* parent = ColorNode::create();
    ColorNode* child = ColorNode::create();
    parent->addChild(child);
    parent->setOpacity(51);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);

    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(51);
    child->setOpacity(100);
    EXPECT_EQ(child->getOpacity(), 100);
    EXPECT_EQ(child->getDisplayedOpacity(), 20);
}

TEST_F(NodeTest, AColourGroupAveragesAndArrangesItsChildren) {
    NodeRGB* group = NodeRGB::create();
    EXPECT_EQ(group->getColor(), kWhite);
    EXPECT_FALSE(group->isOpacityModifyRGB());
    for (auto [color, box] : {std::pair(Color3B{200, 100, 0}, Rect(-20, -10, 10, 10)),
                              std::pair(Color3B{0, 100, 200}, Rect(0, 0, 30, 30))}) {
        ColorNode* child = ColorNode::create();
        child->setColor(color);
        child->setPosition(box.origin);
        child->setContentSize(box.size);
        group->addChild(child);
    }
    EXPECT_EQ(group->getColor(), (Color3B{100, 100, 100}));
    EXPECT_EQ(group->unionBBoxOfChildren(), Rect(-20, -10, 50, 40));
    group->arrangeChildrenPositionAccordingToSelfOrigin();
    EXPECT_EQ(group->unionBBoxOfChildren(), Rect(0, 0, 50, 40));

    // A child without colour or opacity adds nothing to the sum but counts in the divisor: 200 / 3
    // is cut to 66, and (90 + 90 + 0) / 3 = 60.
    group->addChild(Node::create());
    group->setOpacity(90);
    EXPECT_EQ(group->getColor(), (Color3B{66, 66, 66}));
    EXPECT_EQ(group->getOpacity(), 60);
}

TEST_F(NodeTest, AnOrbitNarrowsTheNodeAboutItsAnchor) {
    Block* card = show(make<Block>(Rect(0, 0, 200, 100), kRedFill));
    card->setContentSize({200, 100});
    card->setAnchorPoint({0.5, 0.5});
    card->setPosition(300, 300);
    card->runAction(act::orbit(0, 0, 60));
    frames();
    // Turned by 60 degrees, the card keeps about cos 60 = 0.5 of its width of 200, so it covers x
    // from 250 to 350 around its anchor at 300.
    EXPECT_EQ(pixel({255, 345}), 0xFF0000u);
    EXPECT_EQ(pixel({245, 300}), 0u);
}

// The 960 by 640 design area fits the 1280 by 720 surface at the smaller of 1.333 and 1.125, so it
// takes 1080 by 720 pixels and leaves a bar of 100 on the left and on the right.
class DirectorTest : public rig::EngineTest {
public:
    DirectorTest() : EngineTest({1280, 720}) { director.setViewPort(960, 640, Director::kViewLetterbox, 1); }

    Director& director = Director::instance();
};

TEST_F(DirectorTest, CentresTheDesignAreaAndDrawsBeyondIt) {
    EXPECT_EQ(director.getViewScaleSize(), Size(1080, 720));
    EXPECT_EQ(director.getViewPosition(), Point(100, 0));
    expectNear(director.convertToGL({100, 0}), {0, 640});
    expectNear(director.convertToUI({960, 0}), {1180, 720});

    // The block lies in the left bar. Its 80 units are 90 pixels: x from 10 to 99 and, counted
    // from the top, y from 630 to 719. Two of the pixels are its corners, two lie just outside.
    show(make<Block>(Rect(-80, 0, 80, 80), kRedFill));
    const desktop::Screenshot shot = screenshot();
    EXPECT_EQ(shot.at(10, 630), 0xFF0000u);
    EXPECT_EQ(shot.at(99, 719), 0xFF0000u);
    EXPECT_EQ(shot.at(100, 719), 0u);
    EXPECT_EQ(shot.at(10, 629), 0u);

    int foregrounds = 0;
    const Subscription heard =
        NotificationCenter::instance().subscribe(kEventComeToForeground, [&](Object*) { ++foregrounds; });
    loseContext();
    EXPECT_EQ(foregrounds, 1);
    EXPECT_TRUE(screenshot().pixels == shot.pixels);
}

TEST_F(DirectorTest, ScissorsInPixels) {
    director.setScissorInView(80, 8, 160, 16);
    std::array<GLint, 4> box{};
    glGetIntegerv(GL_SCISSOR_BOX, box.data());
    // x is 80 * 1.125 + 100 = 190; the width, 160 * 1.125 = 180, takes no offset.
    EXPECT_THAT(box, testing::ElementsAre(190, 9, 180, 18));
}

TEST_F(DirectorTest, FreesTheOldSceneBeforeTheNewOneEnters) {
    // The delay is still running at the swap, and must not keep the old node alive.
    show(make<Living>("old"))->runAction(act::delay(60));
    frames();
    trace.take();
    director.replaceScene(Scene::createWith(make<Living>("new")));
    EXPECT_EQ(trace.take(), "");
    frames();
    EXPECT_EQ(trace.take(), "old.exit old.freed new.enter new.settle");
}

TEST_F(DirectorTest, AFadeGoesThroughBlackAndThenSettlesTheNewScene) {
    show(make<Living>("old"))->addChild(make<Block>(Rect(-80, 0, 80, 80), kRedFill));
    Scene* next = Scene::createWith(make<Living>("new"));
    next->addChild(make<Block>(Rect(-80, 0, 80, 80), Color4F{0, 0, 1, 1}));
    trace.take();
    director.replaceScene(Transition::fade(1, next));
    // (-40, 40) is the middle of both blocks. The new scene enters at the start of the fade, but
    // settles only after the old one has left at its end.
    EXPECT_EQ(pixel({-40, 40}), 0xFF0000u);
    EXPECT_EQ(trace.take(), "new.enter");
    step(0.5f, false);
    EXPECT_EQ(pixel({-40, 40}), 0u);
    step(0.5f, false);
    EXPECT_EQ(trace.take(), "old.exit old.freed new.settle");
    EXPECT_EQ(scene(), next);
    EXPECT_EQ(pixel({-40, 40}), 0x0000FFu);
}

TEST_F(DirectorTest, AReplacedTransitionTakesBothItsScenesAlong) {
    director.replaceScene(Transition::zoomFlip(1.5f, Scene::createWith(make<Living>("never"))));
    frames(2);
    director.replaceScene(Scene::createWith(make<Living>("new")));
    frames();
    EXPECT_EQ(trace.take(), "never.enter never.exit never.freed new.enter new.settle");
}

TEST_F(DirectorTest, RunsTheApplicationFromStartToEnd) {
    struct Game : Application {
        bool onStart() override {
            Drawn* node = make<Drawn>("node");
            node->schedule("tick", 0, [node](float) { node->note("tick"); });
            Director::instance().runWithScene(Scene::createWith(node));
            return true;
        }
        void onFrame() override { trace.add("frame"); }
    };
    director.shutDown();
    host::surfaceCreated(1280, 720, [] { return std::make_unique<Game>(); });
    // A surface created while the game runs must not build a second game, so this factory aborts
    // if it is called.
    host::surfaceCreated(1280, 720, []() -> std::unique_ptr<Game> { std::abort(); });
    frames(2);
    // The tick scheduled in onStart first comes in the second frame, ahead of onFrame and the
    // drawing.
    EXPECT_EQ(trace.take(), "frame node.draw node.tick frame node.draw");

    host::pause();
    frames();
    EXPECT_EQ(trace.take(), "frame node.draw");

    // This node has a running action but no scene, so freeing the running scene alone would not
    // empty the weak reference.
    const Weak<Node> neverShown = Node::create();
    neverShown->runAction(act::delay(1));
    director.end();
    frames();
    EXPECT_FALSE(scene());
    EXPECT_FALSE(neverShown);
    EXPECT_TRUE(desktop::exitRequested());
    desktop::StandIns::instance().restoreTable();
    EXPECT_FALSE(desktop::exitRequested());  // the host's next user finds no exit asked for
}

}  // namespace
}  // namespace engine
