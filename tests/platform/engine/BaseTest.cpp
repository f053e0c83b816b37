/*
 * Checks the engine's base types one by one: counted objects with their owning and weak pointers,
 * the listener list, the random numbers, the clock and text formatting. The object tests share
 * Thing, whose hook reports its destruction, and use the end of a scope or a thread to drain a
 * pool. Random, the clock and the live count are state of the whole process, so the order of calls
 * within those tests matters.
 */
#include <gmock/gmock.h>

#include <thread>

#include "platform/engine/base/Clock.h"
#include "platform/engine/base/ListenerList.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/base/Ref.h"

namespace engine {
namespace {

using testing::ElementsAre;

// No Object itself, yet a Weak to it can watch a Thing, which is one through its other base.
struct Interface {
    virtual ~Interface() = default;
};

struct Thing : Interface, Object {
    ~Thing() override {
        if (onDestroy) {
            onDestroy(this);
        }
    }
    // create passes its arguments here, and gives null when the answer is false.
    bool init(bool succeeds) { return succeeds; }

    std::function<void(Thing*)> onDestroy;
};

TEST(Object, ACreatedObjectOutlivesItsPoolOnlyIfKept) {
    Ref<Thing> kept;
    Weak<Interface> dropped;
    {
        const AutoreleasePool pool;
        kept = create<Thing>(true);
        dropped = create<Thing>(true);
        EXPECT_EQ(create<Thing>(false), nullptr);
        EXPECT_TRUE(dropped);
    }
    EXPECT_EQ(kept->getReferenceCount(), 1);
    EXPECT_TRUE(dropped.expired());
}

TEST(Object, ADyingObjectIsGoneForWatchersAndMayBeHeldBriefly) {
    auto thing = makeRef<Thing>();
    const Weak<Thing> watcher = thing;
    int destructions = 0;
    thing->onDestroy = [&](Thing* dying) {
        EXPECT_FALSE(watcher);
        // Takes and drops a reference while the count has already run out; that must not destroy
        // the object a second time.
        const Ref<Thing> briefly = dying;
        ++destructions;
    };
    thing = nullptr;
    EXPECT_EQ(destructions, 1);
}

TEST(Object, ACopyHasItsOwnCountAndWatchers) {
    const auto original = makeRef<Thing>();
    const Ref<Thing> second = original;
    const Weak<Thing> watcher = original;
    EXPECT_EQ(Thing(*original).getReferenceCount(), 1);
    EXPECT_TRUE(watcher);
}

TEST(Object, AThreadDrainsItsPoolWhenItEnds) {
    bool destroyed = false;
    std::thread([&] { make<Thing>()->onDestroy = [&](Thing*) { destroyed = true; }; }).join();
    EXPECT_TRUE(destroyed);
}

TEST(Object, TheLiveCountFollowsConstructionsCopiesAndTheLastRelease) {
    const long before = Object::liveCount();
    ASSERT_GE(before, 0) << "the tests' build counts live objects";
    {
        const AutoreleasePool pool;
        const auto kept = makeRef<Thing>();
        const Thing copy(*kept);
        make<Thing>();
        std::thread([] { make<Thing>(); }).join();
        // The three are kept, its copy and the one still in this pool; the thread's own went with
        // the thread's pool.
        EXPECT_EQ(Object::liveCount(), before + 3);
        kept->retain();
        kept->release();
        EXPECT_EQ(Object::liveCount(), before + 3);
    }
    EXPECT_EQ(Object::liveCount(), before);
}

TEST(Object, AProcessThatTurnsTheCountingOffReadsNoCount) {
    Object::countLive(false);
    make<Thing>();
    EXPECT_EQ(Object::liveCount(), -1);
}

TEST(ListenerList, SurvivesChangesAndDestructionDuringAWalk) {
    auto list = std::make_unique<ListenerList<int>>();
    for (int listener : {1, 2, 3, 4}) {
        list->add(listener);
    }
    std::vector<int> called;
    list->forEach([&](int listener) {
        called.push_back(listener);
        if (listener == 1) {
            list->remove(1);
            list->remove(2);
            // Added again during the walk, 2 goes behind 4 and is not called in this walk, which
            // leaves 3, 4, 2.
            list->add(2);
        }
    });
    EXPECT_THAT(called, ElementsAre(1, 3, 4));
    EXPECT_FALSE(list->addUnique(2));

    called.clear();
    list->forEach([&](int listener) {
        called.push_back(listener);
        list.reset();
    });
    EXPECT_THAT(called, ElementsAre(3));
}

TEST(Random, FollowsLrand48AndIgnoresSeedsOncePinned) {
    Random::pin(42);
    Random::seed(7);
    // Seeds the C library's own generator alike; the two are drawn in turn below, so they match
    // only if they share no state.
    srand48(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Random::next(), lrand48());
    }
}

TEST(Clock, MovesOnlyByHandOnceSet) {
    Clock::set(5'000);
    Clock::advance(1.25);
    // 5000 ms and 1.25 s make 6250 ms.
    EXPECT_EQ(Clock::nowMillis(), 6'250);
    Clock::followSystem();
    EXPECT_GT(Clock::nowSeconds(), 1'600'000'000);
}

TEST(Log, FormatsTextOfAnyLength) {
    const std::string text(20'000, 'x');
    EXPECT_EQ(format("%s%d", text.c_str(), 7), text + "7");
}

}  // namespace
}  // namespace engine
