#pragma once

#include <mutex>

#include "platform/engine/base/Ref.h"

namespace vl {

/// The counted base of what passes between threads; keep one in an engine::Ref.
class RefeCountObject : public engine::Object {
public:
    int retainCount() const { return getReferenceCount(); }
};

/// A holder of one value, shared by counting: `engine::makeRef<Reference<T>>()`. The count is of the holder's owners;
/// it says nothing about what a pointer in it points to. For one thread.
template <typename T>
class Reference : public RefeCountObject {
public:
    virtual T get() const { return value_; }
    virtual void set(const T& value) { value_ = value; }
    bool isSingleRefrence() const { return retainCount() == 1; }

private:
    T value_{};
};

/// A Reference through which one thread hands a value to another.
template <typename T>
class AtomicReference : public Reference<T> {
public:
    T get() const override {
        std::scoped_lock lock(mutex_);
        return Reference<T>::get();
    }

    void set(const T& value) override {
        std::scoped_lock lock(mutex_);
        Reference<T>::set(value);
    }

private:
    mutable std::recursive_mutex mutex_;
};

}  // namespace vl
