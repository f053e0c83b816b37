#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/base/Object.h"

namespace engine {

/// The `Base` part of an object. `T` may be a bare interface, whose implementer need not have such a part (null then).
template <class Base, class T>
const Base* baseOf(const T* object) {
    if constexpr (std::is_convertible_v<const T*, const Base*>) {
        return object;
    } else {
        static_assert(std::is_polymorphic_v<T>, "T must derive from the engine's base, or be an interface");
        return dynamic_cast<const Base*>(object);
    }
}

/// Keeps a counted object alive, and converts to and from a plain pointer. `T` must be complete only where a pointer is
/// stored, so a header can forward-declare it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : Ref(object, baseOf<Object>(object)) {}
    Ref(const Ref& other) : Ref(other.object_, other.counted_) {}
    Ref(Ref&& other) noexcept { swap(other); }
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() {
        if (counted_) {
            counted_->release();
        }
    }

    /// The old object is released last, so its destructor already sees the new value.
    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }

    /// Takes over the reference that a new object starts with.
    static Ref adopt(T* object) {
        Ref result;
        result.object_ = object;
        result.counted_ = baseOf<Object>(object);
        return result;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }

    void reset() { *this = nullptr; }
    void swap(Ref& other) noexcept {
        std::swap(object_, other.object_);
        std::swap(counted_, other.counted_);
    }

private:
    Ref(T* object, const Object* counted) : object_(object), counted_(counted) {
        if (counted_) {
            counted_->retain();
        }
    }

    T* object_ = nullptr;
    const Object* counted_ = nullptr;
};

/// Constructs an object that only the result owns; no pool is involved.
template <class T, class... Args>
Ref<T> makeRef(Args&&... args) {
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

/// Watches an object without keeping it: null once the object is gone. `T` may be forward-declared, and may be a
/// delegate interface; an implementer that is not `Watchable` is then taken to outlive the watcher.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : object_(object) {
        if (const Watchable* watched = baseOf<Watchable>(object)) {
            link_ = watched->getWeakLink();
        }
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Weak(const Ref<U>& object) : Weak(object.get()) {}
    Weak(const Weak&) = default;
    Weak& operator=(const Weak&) = default;

    T* get() const { return expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

    /// Whether there was an object and it has gone, as opposed to there never having been one.
    bool expired() const { return link_ && !link_->target; }
    void reset() { *this = Weak(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<Watchable::Link> link_;
};

}  // namespace engine
