/*
 * Drives timers and actions with frames of chosen lengths and compares what they did with
 * worked-out values. A Ticker in the scene writes each callback into a shared trace; `run` steps
 * the frames and hands that trace back, so one string shows which calls came and in what order.
 * Handlers set with `on` act from inside a callback, to restart, stop or destroy what is running.
 * Motions are checked by the node's position instead.
 */
#include <gmock/gmock.h>

#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Colorable.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/engine/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::FloatEq;

struct Ticker : Probe {
    using Probe::Probe;
    void update(float) override { note("update"); }
    void tick(float seconds) {
        // Stored before the note, because the note runs the test's handler, which may take this
        // Ticker out of the scene and end its life.
        elapsed.push_back(seconds);
        note("tick");
    }
    void ring() { note("ring"); }
    void greet(Node*, const std::string& word) { note(word); }

    std::vector<float> elapsed;
};

class TimingTest : public rig::EngineTest {
public:
    /// Runs frames of one length, and gives what happened in them.
    std::string run(float seconds, int count = 1) {
        for (int i = 0; i < count; ++i) {
            step(seconds, false);
        }
        // Taking the trace empties it too, so a result holds only the calls since the last `run`.
        return trace.take();
    }

    Ticker* a = show(make<Ticker>("a"));
};

TEST_F(TimingTest, ATimerWaitsItsDelayRepeatsAndIsGivenTheElapsedTime) {
    // Interval 0.5, two repeats after the first call, delay 1. In frames of 0.4 the delay is
    // passed at 1.2; the 0.2 left over is not carried on, so each repeat waits two whole frames,
    // 0.8.
    a->schedule(&Ticker::tick, 0.5f, 2, 1);
    run(0.4f, 20);
    EXPECT_THAT(a->elapsed, ElementsAre(FloatEq(1.2f), FloatEq(0.8f), FloatEq(0.8f)));
    EXPECT_FALSE(a->isScheduled(&Ticker::tick));
}

TEST_F(TimingTest, SchedulingAgainKeepsOneTimerWithTheNewInterval) {
    a->schedule(&Ticker::tick, 10);
    a->schedule(&Ticker::ring, 10);
    run(1);
    // The second already counted stays: 1 + 1 reaches the new interval of 2 in the next frame.
    a->schedule(&Ticker::tick, 2);
    a->unschedule(&Ticker::ring);
    EXPECT_EQ(run(1), "a.tick");
    // A frame of 1 now counts as 10, five intervals long, yet a timer calls once a frame.
    Scheduler::instance().setTimeScale(10);
    EXPECT_EQ(run(1), "a.tick");
}

TEST_F(TimingTest, AOneShotCanScheduleItselfAgainForTheNextTick) {
    a->on("ring", [&] { a->scheduleOnce(&Ticker::ring); });
    a->scheduleOnce(&Ticker::ring);
    EXPECT_EQ(run(0, 2), "a.ring a.ring");
}

TEST_F(TimingTest, TimersAndActionsRunOnlyInTheSceneAndEndWithCleanup) {
    const auto b = makeRef<Ticker>("b");
    b->scheduleUpdate();
    b->schedule(&Ticker::update);
    b->runAction(act::repeatForever(act::call(b.get(), &Ticker::ring)));
    EXPECT_EQ(run(1), "");
    show(b.get());
    // Without cleanup the timers and the action only pause, and go on when b is shown again; with
    // `true` they are gone for good.
    b->removeFromParent(false);
    EXPECT_EQ(run(1), "");
    show(b.get());
    EXPECT_EQ(run(1), "b.ring b.update b.update");
    b->removeFromParent(true);
    show(b.get());
    EXPECT_EQ(run(1), "");
}

TEST_F(TimingTest, OwnersMayDestroyThemselvesAndEachOtherInACallback) {
    Ticker* b = show(make<Ticker>("b"));
    run(0);
    a->schedule(&Ticker::tick);
    b->schedule(&Ticker::tick);
    // b's tick is due in the same frame and must not come once b has left the scene.
    a->on("tick", [&] { scene()->removeAllChildren(false); });
    EXPECT_EQ(run(1, 2), "a.tick");

    auto plain = std::make_unique<Object>();
    Scheduler::instance().schedule(plain.get(), "once", [&](float) {
        // The closure still uses its captures after its owner is gone, so the scheduler has to
        // keep it alive until it returns.
        plain.reset();
        trace.add("plain");
    });
    EXPECT_EQ(run(1, 2), "plain");
}

TEST_F(TimingTest, MotionsPassTheirMiddleAndEndExactly) {
    // Each motion lasts one second at most and starts from (10, 10). For the eased sequence, half
    // time becomes the root of 0.5, 0.7071; the delay takes 0.5 of that, so the move is at 0.2071
    // / 0.5 = 0.4142 of 100, giving x = 51.42.
    const struct {
        Ref<Action> action;
        Point middle;
        Point end;
    } cases[] = {
        {act::moveTo(1, {30, 50}), {20, 30}, {30, 50}},
        {act::moveBy(1, {30, 50}), {25, 35}, {40, 60}},
        {act::jumpBy(1, {20, 0}, -8, 1), {20, 2}, {30, 10}},
        {act::jumpTo(1, {30, 10}, 8, 2), {20, 10}, {30, 10}},
        {act::bezierTo(1, {10, 50}, {50, 50}, {50, 10}), {30, 40}, {50, 10}},
        {act::bezierBy(1, {0, 40}, {40, 40}, {40, 0}), {30, 40}, {50, 10}},
        {act::spawn(act::moveBy(0.25f, {8, 0}), act::moveBy(1, {0, 8})), {18, 14}, {18, 18}},
        {act::repeat(act::moveBy(0.2f, {2, 0}), 5), {15, 10}, {20, 10}},
        {act::easeOut(act::sequence(act::delay(0.5f), act::moveBy(0.5f, {100, 0})), 2), {51.42, 10}, {110, 10}},
        {act::easeSineIn(act::moveBy(1, {100, 0})), {39.29, 10}, {110, 10}},
        {act::easeExponentialIn(act::moveBy(1, {32, 0})), {11, 10}, {42, 10}},
        {act::easeExponentialOut(act::moveBy(1, {32, 0})), {41, 10}, {42, 10}},
        {act::easeBounceOut(act::moveBy(1, {64, 0})), {59, 10}, {74, 10}},
        {act::sequence(act::place({0, 0}), act::moveBy(0, {1, 1})), {1, 1}, {1, 1}},
    };
    for (const auto& motion : cases) {
        SCOPED_TRACE(&motion - cases);
        for (int round = 0; round < 3; ++round) {
            a->setPosition(10, 10);
            // Two rounds reuse one action, which must start afresh, and the third runs a clone of
            // it after use.
            a->runAction(round < 2 ? motion.action.get() : motion.action->clone());
            run(0.1f, 5);
            // Looser than the check of the end, since some middles are rounded to two decimals.
            EXPECT_NEAR(a->getPosition().distanceTo(motion.middle), 0, 0.01);
            run(0.1f, 5);
            EXPECT_NEAR(a->getPosition().distanceTo(motion.end), 0, 1e-4);
            EXPECT_EQ(a->numberOfRunningActions(), 0);
        }
    }
}

TEST_F(TimingTest, ScalesTurnsFadesAndBlinks) {
    ColorNode* node = show(ColorNode::create());
    node->setScaleY(-1);
    node->setRotation(350);
    node->setOpacity(10);
    node->runAction(act::spawn(act::scaleBy(1, 3), act::rotateTo(1, 10), act::fadeOut(1), act::blink(1, 1)));
    // After a quarter: scale goes from -1 towards -3, so -1.5; rotation takes the short way
    // through 360, so 355; the fade starts from 255 and not from the 10 set above, so 191.
    run(0.25f);
    EXPECT_FLOAT_EQ(node->getScaleY(), -1.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 355);
    EXPECT_EQ(node->getOpacity(), 191);
    EXPECT_FALSE(node->isVisible());
    run(1);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(TimingTest, ALongFrameSkipsNoCall) {
    a->runAction(act::repeatForever(act::sequence(act::delay(1), act::call(a, &Ticker::greet, std::string("hi")))));
    // Unlike a timer, the action makes up for a long frame: two rounds fit in 2.5 seconds, and the
    // half left over counts towards the third.
    EXPECT_EQ(run(2.5f), "a.hi a.hi");
    EXPECT_EQ(run(0.5f), "a.hi");
}

TEST_F(TimingTest, StoppingFromInsideDropsThePendingCalls) {
    const auto ring = [&] { return act::call(a, &Ticker::ring); };
    a->on("ring", [&] { a->stopActionByTag(7); });
    a->runAction(act::spawn(act::sequence(ring(), ring()), ring())->setTag(7));
    EXPECT_EQ(run(1, 2), "a.ring");

    const Weak<Node> watched = a;
    // Removing the node destroys it, so both the next step and the separate action below are
    // dropped, and `a` must not be used afterwards.
    a->runAction(act::sequence(act::removeSelf(), ring()));
    a->runAction(ring());
    EXPECT_EQ(run(1), "");
    EXPECT_FALSE(watched);
}

TEST_F(TimingTest, AnActionCanRestartItselfAndKeepsItsReceiver) {
    // Never shown, so the action has to keep the receiver alive.
    Ticker* receiver = make<Ticker>("receiver");
    Action* action = a->runAction(act::sequence(act::delay(1), act::call(receiver, &Ticker::ring)));
    receiver->on("ring", [&] { a->runAction(action); });
    EXPECT_EQ(run(0.5f, 5), "receiver.ring receiver.ring");
}

TEST_F(TimingTest, OneActionCanServeSeveralNodes) {
    Node* b = show(Node::create());
    Node* c = show(Node::create());
    Action* move = act::moveBy(1, {10, 0});
    // The same move runs twice here and on two other nodes at overlapping times, so progress and
    // starting point must belong to each run, not to the shared action.
    a->runAction(act::sequence(move, move));
    b->runAction(act::sequence(act::delay(0.5f), move));
    c->runAction(move);
    run(0.25f, 8);
    EXPECT_THAT((std::array{a->getPositionX(), b->getPositionX(), c->getPositionX()}), ElementsAre(20, 10, 10));
}

}  // namespace
}  // namespace engine
