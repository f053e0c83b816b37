#pragma once

#include "velorasoft/graphics/node/VLNode.h"

namespace velora {

/// Makes a node of a y-down tree jump to a random spot nearby and bounce to rest, to the sound of a coin. The node's
/// actions keep the effect until then.
class ParabolaEffect : public engine::Object {
public:
    /// Starts at once; `seconds` is the length of the first jump.
    ParabolaEffect(engine::Node* node, float seconds);

    virtual bool getIsFinish() const { return finished_; }
    /// From where the node started.
    engine::Point getEndPoint() const { return endPoint_; }

private:
    void jumpOnceFinish(engine::Node* node);
    void jumpAllFinish() { finished_ = true; }

    int bounceHeight_ = 0;
    engine::Point endPoint_;
    bool finished_ = false;
};

/// A burst of spinning coins.
class ParticleCoin : public vl::VLNode {
public:
    enum Kind : int { kSmall = 0, kLarge = 1 };

    static ParticleCoin* create(int kind) { return engine::make<ParticleCoin>(kind); }

    explicit ParticleCoin(int kind);
};

}  // namespace velora
