#pragma once

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/base/Watchable.h"

namespace engine {

/// The reference-counted base. An object starts with one reference, which belongs to whoever constructed it; one that
/// lives on the stack or as a member simply never gives that reference up.
class Object : public Watchable {
public:
    Object() = default;
    /// The count belongs to the identity, not to the value, so derived classes copy like plain values.
    Object(const Object& other) : Watchable(other) {}
    Object& operator=(const Object&) { return *this; }

    void retain() const { references_.fetch_add(1, std::memory_order_relaxed); }
    /// Watchers see null before the first destructor runs.
    void release() const;
    /// Hands one reference to the calling thread's innermost pool.
    Object* autorelease();
    int getReferenceCount() const { return references_.load(std::memory_order_relaxed); }
    /// Whether the caller holds the only reference. When it does, whatever other threads did with the object before
    /// they let go of theirs is visible to it, so that it may reuse the object.
    bool isSoleReference() const { return references_.load(std::memory_order_acquire) == 1; }

    /// How many objects are alive now, on every thread; -1 in a build or a process that does not count them. The builds
    /// of the tests and the benchmarks count (VELORA_LIVE_COUNTS); the one for playing does not, and pays nothing for
    /// it.
    static long liveCount();
    /// Whether this process counts, where the build does; it does from the start. Every count changes one atomic that
    /// all threads share, so a program that times the library without reading the count turns it off, before the first
    /// object is made.
    static void countLive(bool on);
    /// From now on, `madeSinceMark` lists the objects that the calling thread (the game's) makes after this call and
    /// that are still alive; where objects are not counted, it lists none. A test program marks at each test's start,
    /// so that what the test made and left alive after its put-back can be named.
    static void markLive();
    /// One of them, with the number of its making, which an object made later at the same address does not share.
    struct Made {
        const Object* object;
        unsigned long long serial;
        bool operator==(const Made&) const = default;
    };
    /// The objects made since the last `markLive` and alive now.
    static std::vector<Made> madeSinceMark();
    /// Makes what is to last as long as the process, held from a static on purpose (the engine's shaders, the game's
    /// controller, a control that every map shows): nothing that `make` makes is among those made since the mark. A
    /// store of one login or of one run is not such a thing: its owner holds it.
    ///
    ///     static TouchWheel* const wheel = engine::Object::forTheProcess([] { return new TouchWheel(size); });
    template <class Make>
    static auto forTheProcess(Make make) {
        const bool watched = watch(false);
        auto made = make();
        watch(watched);
        return made;
    }

private:
    /// Whether `madeSinceMark` lists what this thread makes from now on, where it marked; gives what it was.
    static bool watch(bool on);

    /// Counts its owner's life. Empty, and of no size, where nothing is counted.
    struct Counted {
#ifdef VELORA_LIVE_COUNTS
        explicit Counted(const Object* owner) noexcept;
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) noexcept { return *this; }
        ~Counted();

        const Object* owner;
        bool marked = false;
#else
        explicit constexpr Counted(const Object*) noexcept {}
#endif
    };

    mutable std::atomic<int> references_{1};
    [[no_unique_address, maybe_unused]] Counted counted_{this};
};

/// Holds autoreleased references until it is drained or destroyed. Every thread has an outermost pool, drained when the
/// thread ends and, on the game thread, after each frame; a local pool takes over for its scope.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    static AutoreleasePool& current();

    void add(const Object* object) { objects_.push_back(object); }
    /// Also releases whatever the destructors autorelease meanwhile.
    void drain();

private:
    AutoreleasePool* outer_;
    std::vector<const Object*> objects_;
};

/// Constructs an autoreleased object from constructor arguments.
template <class T, class... Args>
T* make(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

/// Autoreleases a new object if `initialiser` accepts the arguments, and otherwise frees it and gives null:
/// `return engine::initialised(new Sprite, &Sprite::initWithFile, path);`. Written inside the class, this also reaches
/// private constructors and initialisers.
template <class T, class Initialiser, class... Args>
T* initialised(T* object, Initialiser&& initialiser, Args&&... args) {
    if (!std::invoke(std::forward<Initialiser>(initialiser), object, std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// The usual factory, for a public default constructor and a public `bool init(args...)`:
/// `static ShopUI* create(int tab) { return engine::create<ShopUI>(tab); }`.
template <class T, class... Args>
T* create(Args&&... args) {
    return initialised(new T(), [&](T* object) { return object->init(std::forward<Args>(args)...); });
}

}  // namespace engine
