#pragma once

#include "platform/engine/base/Ref.h"

namespace engine {

/// Holds the receiver of a callback for the length of the call, if it is counted, so that it may drop its last owner in
/// there. Unlike a `Ref` it copes with a receiver that is destroyed outright meanwhile, as a member or a singleton is.
class KeepAlive {
public:
    template <class T>
    explicit KeepAlive(const T* receiver) : held_(baseOf<Object>(receiver)) {
        if (held_) {
            held_->retain();
        }
    }
    ~KeepAlive() {
        if (held_) {
            held_->release();
        }
    }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    Weak<const Object> held_;
};

}  // namespace engine
