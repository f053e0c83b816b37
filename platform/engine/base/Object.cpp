#include "platform/engine/base/Object.h"

namespace engine {
namespace {

/// The count of an object being destroyed: code that its destructor calls may hold it briefly without freeing it again.
constexpr int kDyingCount = 1 << 30;

thread_local AutoreleasePool* innermostPool = nullptr;

#ifdef VELORA_LIVE_COUNTS
std::atomic<long> liveObjects{0};
std::atomic<bool> countingLive{true};
#endif

}  // namespace

#ifdef VELORA_LIVE_COUNTS
Object::Counted::Counted() noexcept {
    if (countingLive.load(std::memory_order_relaxed)) {
        liveObjects.fetch_add(1, std::memory_order_relaxed);
    }
}

Object::Counted::Counted(const Counted&) noexcept : Counted() {}

Object::Counted::~Counted() {
    if (countingLive.load(std::memory_order_relaxed)) {
        liveObjects.fetch_sub(1, std::memory_order_relaxed);
    }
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
#endif

void Object::release() const {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        references_.store(kDyingCount, std::memory_order_relaxed);
        const_cast<Object*>(this)->expireWeakLink();
        delete this;
    }
}

Object* Object::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool::AutoreleasePool() : outer_(std::exchange(innermostPool, this)) {}

AutoreleasePool::~AutoreleasePool() {
    drain();
    innermostPool = outer_;
}

AutoreleasePool& AutoreleasePool::current() {
    if (!innermostPool) {
        thread_local AutoreleasePool outermost;
        return outermost;
    }
    return *innermostPool;
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        const Object* object = objects_.back();
        objects_.pop_back();
        object->release();
    }
}

}  // namespace engine
