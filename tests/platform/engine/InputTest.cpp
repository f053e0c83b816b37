/*
 * Feeds simulated touches, keys, text and accelerometer samples in through the host entry points
 * and checks who hears them and in what order. The probes write their callbacks to a shared trace
 * as "name.event", which the tests take as one string and compare. A touch is offered to the
 * router's nodes first (Button) and reaches the dispatcher's delegates (Target) when no node wants
 * it, unless a delegate has been made a priority node. Handlers attached with on() run inside the
 * callback, so a test can change the scene or drop an object in the middle of delivery.
 */
#include <gmock/gmock.h>

#include "desktop/host/Device.h"
#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/engine/EngineTest.h"

namespace engine {
namespace {

using enum TouchPhase;

/// Takes every touch that the router offers.
struct Button : Probe {
    using Probe::Probe;
    // There is no bounds check, so stacking order, visibility and busy state alone decide which
    // button wins. The cast is needed because the method is const but hands out a mutable node.
    Node* takerOf(const Touch&) const override { return const_cast<Button*>(this); }
    Node* on_touchBegan(Touch* touch) override {
        // Stored before note(), whose handler may remove this button from the scene.
        local = touch->getLocalPoint(this);
        note("began");
        return this;
    }
    void on_touchMoved(Touch* touch) override {
        // Records the previous point, not the current one, so after a single move it still equals
        // the point where the touch began.
        local = touch->getLocalPointPrevious(this);
        note("moved");
    }
    void on_touchEnded(Touch*) override { note("ended"); }
    // Noted under a word of its own, so that a touch taken away by force can be told from one that
    // ended.
    void on_touchForceCancel() override { note("taken"); }

    Point local;
};

/// Claims every touch that the dispatcher offers.
struct Target : Probe {
    Target(std::string name, int priority, bool swallows) : Probe(std::move(name)) {
        setTouchEnabled(true, priority, swallows);
    }
    bool claims(const Touch&) const override { return true; }
    void touchBegan(Touch*) override { note("began"); }
    void touchEnded(Touch*) override { note("ended"); }
    void touchCancelled(Touch*) override { note("cancelled"); }
    void keyBackClicked() override { note("back"); }
};

class InputTest : public rig::EngineTest {
public:
    static std::string finger(TouchPhase phase, int id = 0) {
        host::touch(phase, 130, 570, id);
        // Taking empties the trace, so the result also holds anything noted since the last take,
        // not just this phase.
        return trace.take();
    }

    TouchRouter& router = TouchRouter::instance();
};

TEST_F(InputTest, TheFrontNodeTakesATouchAndKeepsIt) {
    show(make<Target>("target", 0, true));
    show(make<Button>("back"));
    Button* front = make<Button>("front");
    front->setPosition(100, 50);
    show(Node::create())->addChild(front);

    EXPECT_EQ(finger(Began, 9), "front.began");
    // The host's y runs down and the scene's runs up over a height of 640: (130, 570) becomes
    // (130, 70), and less the front's position (100, 50) that is (30, 20).
    EXPECT_EQ(front->local, Point(30, 20));
    EXPECT_TRUE(router.IsGetTouchingNode(front));
    // The holder is known at once, but the router's down and up flags turn true only after a frame
    // has run.
    EXPECT_FALSE(router.isCurTouchDown());
    frames();
    EXPECT_TRUE(router.isCurTouchDown());

    // Sent without finger(), so "front.moved" stays in the trace and comes out with the "ended"
    // below.
    host::touch(Moved, 900, 40, 9);
    EXPECT_EQ(front->local, Point(30, 20));
    EXPECT_EQ(router.getTouchingPoint(), Point(900, 600));
    EXPECT_EQ(finger(Ended, 9), "front.moved front.ended");
    EXPECT_FALSE(router.IsGetTouchingNode(front));
    EXPECT_EQ(router.getLatestTouchUpNode(), front);
    EXPECT_TRUE(router.isNodeCurTouchUp());
    frames();
    EXPECT_TRUE(router.isCurTouchUp());
    EXPECT_FALSE(router.isNodeCurTouchUp() || router.isCurTouchDown());

    front->getParent()->setVisible(false);
    EXPECT_EQ(finger(Began), "back.began");
    // A cancelled touch reaches a node as "ended", yet it leaves the latest touch-up node as it
    // was.
    EXPECT_EQ(finger(Cancelled), "back.ended");
    EXPECT_EQ(router.getLatestTouchUpNode(), front);
}

TEST_F(InputTest, ASecondFingerPassesBusyNodesAndThoseThatRefuseIt) {
    show(make<Button>("back"));
    Node* group = show(Node::create());
    group->addChild(make<Button>("front"));
    finger(Began, 0);
    // The busy front is passed over without being told of a touch that it does not get.
    EXPECT_EQ(finger(Began, 1), "back.began");
    EXPECT_EQ(finger(Ended, 1), "back.ended");

    group->setEnableChildrenMutiTouch(false);
    EXPECT_EQ(finger(Began, 1), "back.began");
}

// A second finger that only a busy node wants is refused there, and goes on to none of the dispatcher's delegates.
TEST_F(InputTest, ASecondFingerThatOnlyABusyNodeWantsGoesNowhere) {
    show(make<Target>("target", 0, true));
    show(make<Button>("front"));
    finger(Began, 0);
    EXPECT_EQ(finger(Began, 1), "");
    // The null taker is what keeps target from hearing finger 1, although it claims everything.
    EXPECT_EQ(TouchDispatcher::instance().takerAt(Director::instance().convertToGL({130, 570})), nullptr);
    finger(Ended, 0);
    EXPECT_EQ(finger(Began, 1), "front.began");
}

TEST_F(InputTest, PriorityNodesComeFirstWhileTheyAreInTheScene) {
    const Ref<Button> guide = show(make<Button>("guide"));
    Target* story = show(make<Target>("story", 0, true));
    show(make<Button>("front"));
    router.addPriorityTouchNode(story);
    // The node added last is asked first, so guide comes before story.
    router.addPriorityTouchNode(guide);
    EXPECT_EQ(finger(Began), "guide.began");
    finger(Ended);

    guide->removeFromParent();
    EXPECT_EQ(finger(Began), "story.began");
    // Story holds the touch as a delegate of the dispatcher, so the router has no touching node to
    // report.
    EXPECT_EQ(router.getTouchingNode(), nullptr);
    EXPECT_EQ(finger(Ended), "story.ended");

    show(guide.get());
    // Guide is back in the scene and in front, but leaving cost it its place ahead of story.
    EXPECT_EQ(finger(Began), "story.began");
    finger(Ended);
    story->setVisible(false);
    router.setPriorityTouchNodeEnable(false);
    EXPECT_EQ(finger(Began), "guide.began");
}

TEST_F(InputTest, AFreedTouchGoesNowhere) {
    Button* button = show(make<Button>("button"));
    // Frees everything again from inside the forced cancel; "taken" must still be noted once only.
    button->on("taken", [&] { router.on_freeAllTouch(true); });
    finger(Began);
    EXPECT_TRUE(router.on_freeTouch(button, true));
    EXPECT_FALSE(router.on_freeTouch(button, true));
    EXPECT_EQ(finger(Ended), "button.taken");
}

TEST_F(InputTest, AHolderMayDestroyItselfInAnyHook) {
    show(Node::create());
    for (const char* event : {"began", "moved", "ended"}) {
        const Weak<Button> button = make<Button>("button");
        show(Node::create())->addChild(button);
        button->on(event, [&] { button->getParent()->removeFromParent(); });
        frames();
        press({1, 1});
        moveTo({2, 2});
        lift({2, 2});
        EXPECT_FALSE(button);
        // The rest of the gesture must add nothing: a button removed in "began" hears neither the
        // move nor the lift.
        EXPECT_THAT(trace.take(), testing::EndsWith(event));
        EXPECT_FALSE(router.getTouchingNode() || router.getLatestTouchUpNode());
    }
}

TEST_F(InputTest, DelegatesAreAskedByPriorityUntilOneSwallows) {
    show(make<Target>("last", 200, true));
    Target* first = show(make<Target>("first", -999, false));
    show(make<Target>("wall", -129, true));
    frames();
    // Lower numbers are asked first, whatever the order of showing: -999 does not swallow and
    // passes the touch on, -129 swallows it, and 200 is never asked.
    EXPECT_EQ(finger(Began), "first.began wall.began");
    // A second Began for a finger that is still down first cancels the old touch for its holders,
    // then starts anew.
    EXPECT_EQ(finger(Began), "first.cancelled wall.cancelled first.began wall.began");

    first->on("ended", [&] { scene()->removeAllChildren(); });
    // Wall also held this touch, but it left the scene during first's callback and so is not told.
    EXPECT_EQ(finger(Ended), "first.ended");
}

TEST_F(InputTest, LayersHearKeysWhileInTheScene) {
    const auto layer = makeRef<Target>("layer", 0, true);
    layer->setKeypadEnabled(true);
    EXPECT_FALSE(host::keyPressed(Key::Back));
    show(layer.get());
    EXPECT_TRUE(host::keyPressed(Key::Back));
    layer->removeFromParent();
    EXPECT_FALSE(host::keyPressed(Key::Back));
    EXPECT_EQ(trace.take(), "layer.back");
}

TEST_F(InputTest, TextGoesToTheOneAttachedDelegate) {
    struct Input : Probe, ImeDelegate {
        using Probe::Probe;
        bool canAttachWithIME() override { return true; }
        // Decides whether another delegate may take over: b is refused while this is false for a.
        bool canDetachWithIME() override { return willing; }
        void didDetachWithIME() override { note("detached"); }
        void insertText(std::string_view text) override { note(std::string(text)); }
        bool willing = false;
    };
    const auto a = makeRef<Input>("a");
    auto b = makeRef<Input>("b");
    EXPECT_TRUE(a->attachWithIME());
    ime::setIMEKeyboardState(true, a);
    EXPECT_FALSE(b->attachWithIME());
    host::insertText("x");
    a->willing = true;
    EXPECT_TRUE(b->attachWithIME());
    EXPECT_FALSE(a->detachWithIME());
    // Ignored, because a is no longer the attached delegate; the keyboard stays open for b.
    ime::setIMEKeyboardState(false, a);
    EXPECT_TRUE(desktop::keyboardOpen());

    // Drops b's last reference while b is handling the text. Afterwards "z" reaches nobody and the
    // keyboard closes, without a "detached" from b.
    b->on("y", [&] { b = nullptr; });
    host::insertText("y");
    host::insertText("z");
    EXPECT_EQ(trace.take(), "a.x a.detached b.y");
    EXPECT_FALSE(desktop::keyboardOpen());
}

TEST_F(InputTest, TheAccelerometerIsOnWhileItHasAListener) {
    struct : AccelerometerListener {
        void didAccelerate(const Acceleration& sample) override { x = sample.x; }
        double x = 0;
    } listener;
    accelerometer::setListener(&listener);
    EXPECT_TRUE(desktop::accelerometerEnabled());
    host::accelerated({.x = 2});
    // The listener lives on the stack, so it must be unset before the test returns. The sample of
    // 3 then goes unheard and x stays 2.
    accelerometer::setListener(nullptr);
    host::accelerated({.x = 3});
    EXPECT_FALSE(desktop::accelerometerEnabled());
    EXPECT_EQ(listener.x, 2);
}

}  // namespace
}  // namespace engine
