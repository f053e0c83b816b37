/*
 * Frees counted objects when their last reference goes, and defers releases through autorelease
 * pools. The pools of a thread form a stack through `innermostPool` and `outer_`, and
 * `autorelease` adds to the top one. With `VELORA_LIVE_COUNTS` defined, each object also carries a
 * `Counted`, which keeps a total of live objects and lists those made by watched threads since the
 * last mark.
 */
#include "platform/engine/base/Object.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

/// The count of an object being destroyed: code that its destructor calls may hold it briefly without freeing it again.
constexpr int kDyingCount = 1 << 30;

thread_local AutoreleasePool* innermostPool = nullptr;

#ifdef VELORA_LIVE_COUNTS
std::atomic<long> liveObjects{0};
std::atomic<bool> countingLive{true};

/// The objects made since the last mark, while they live. Never destroyed, as objects may go at any point of the exit.
struct SinceMark {
    std::mutex mutex;
    std::unordered_map<const Object*, unsigned long long> alive;
    unsigned long long made = 0;
};

/// Whether this thread marked: the objects that other threads make (a download's, a socket's) are not listed.
thread_local bool watched = false;

SinceMark& sinceMark() {
    static auto* const objects = new SinceMark;
    return *objects;
}
#endif

}  // namespace

#ifdef VELORA_LIVE_COUNTS
Object::Counted::Counted(const Object* made) noexcept : owner(made) {
    if (countingLive.load(std::memory_order_relaxed)) {
        liveObjects.fetch_add(1, std::memory_order_relaxed);
    }
    // `marked` records that this object was listed, so the destructor takes it off the list
    // whichever thread runs it, and even if watching has been turned off since.
    if (watched && countingLive.load(std::memory_order_relaxed)) {
        SinceMark& since = sinceMark();
        const std::lock_guard lock(since.mutex);
        since.alive.emplace(owner, ++since.made);
        marked = true;
    }
}

Object::Counted::~Counted() {
    if (countingLive.load(std::memory_order_relaxed)) {
        liveObjects.fetch_sub(1, std::memory_order_relaxed);
    }
    if (marked) {
        SinceMark& since = sinceMark();
        const std::lock_guard lock(since.mutex);
        since.alive.erase(owner);
    }
}

void Object::markLive() {
    watched = true;
    SinceMark& since = sinceMark();
    const std::lock_guard lock(since.mutex);
    // `made` is not reset, so serials keep rising from one mark to the next.
    since.alive.clear();
}

std::vector<Object::Made> Object::madeSinceMark() {
    SinceMark& since = sinceMark();
    const std::lock_guard lock(since.mutex);
    std::vector<Made> made;
    made.reserve(since.alive.size());
    // The map has no useful order; sort by the serial to get the order of making.
    for (const auto& [object, serial] : since.alive) {
        made.push_back({object, serial});
    }
    return made;
}

// Returns the previous setting, so that a caller can put it back.
bool Object::watch(bool on) {
    return std::exchange(watched, on);
}

long Object::liveCount() {
    return countingLive.load(std::memory_order_relaxed) ? liveObjects.load(std::memory_order_relaxed) : -1;
}

void Object::countLive(bool on) {
    countingLive.store(on, std::memory_order_relaxed);
}
#else
long Object::liveCount() {
    return -1;
}

void Object::countLive(bool) {}

void Object::markLive() {}

std::vector<Object::Made> Object::madeSinceMark() {
    return {};
}

bool Object::watch(bool) {
    return false;
}
#endif

void Object::release() const {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // With the count this high, a retain and release from within the destructor cannot bring
        // it down to 1 and delete the object twice.
        references_.store(kDyingCount, std::memory_order_relaxed);
        const_cast<Object*>(this)->expireWeakLink();
        delete this;
    }
}

// Gives one reference to the pool, which releases it when drained. Each further call costs one
// more reference.
Object* Object::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool::AutoreleasePool() : outer_(std::exchange(innermostPool, this)) {}

// Drains while still the innermost, so that objects autoreleased by the destructors it sets off
// land here and are released too. Pools must go in the reverse order of their making.
AutoreleasePool::~AutoreleasePool() {
    drain();
    innermostPool = outer_;
}

AutoreleasePool& AutoreleasePool::current() {
    if (!innermostPool) {
        // Its constructor makes it the innermost, so later calls on this thread find it below.
        thread_local AutoreleasePool outermost;
        return outermost;
    }
    return *innermostPool;
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        const Object* object = objects_.back();
        // Taken off before the release, which may run a destructor that adds to `objects_`.
        objects_.pop_back();
        object->release();
    }
}

}  // namespace engine
