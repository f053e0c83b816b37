#pragma once

#include "platform/engine/base/Object.h"

namespace engine {

/// Changes the finished picture of a node and its descendants, whose drawing it brackets.
class NodeEffect : public Object {
public:
    virtual void beginDraw() = 0;
    virtual void endDraw() = 0;
};

}  // namespace engine
