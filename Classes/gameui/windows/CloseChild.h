#pragma once

#include "platform/engine/scene/Node.h"

namespace velora {

/// Is told when a deferred close happens.
class CloseChildListner {
public:
    virtual ~CloseChildListner() = default;
    virtual void childClosed(void* data) = 0;
};

/// Closes a node from inside one of its own callbacks: it shrinks to nothing and goes in the next step of the actions.
class CloseChild : public engine::Node {
public:
    static CloseChild* create() { return engine::create<CloseChild>(); }

    /// `listener` may be null. Without `removeAfter` the node stays, at full scale again.
    static void closeChild(engine::Node* node, void* data, CloseChildListner* listener, bool removeAfter);
    void doClose(engine::Node* target);

private:
    engine::Weak<CloseChildListner> listener_;
    void* data_ = nullptr;
    bool removeAfter_ = false;
};

}  // namespace velora
