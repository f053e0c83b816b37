#pragma once

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace engine {
class Node;
}

namespace velora {

/// Moves a node after another, ever faster, until they meet; that takes a second at most. Its owner updates it.
class TraceEffect : public engine::Object {
public:
    /// The point that is chased lies at `offset` from the target. It finishes if either node goes.
    TraceEffect(engine::Node* mover, engine::Node* target, engine::Point offset);

    virtual void update(float dt);
    bool getIsFinish() const { return finished_ || !mover_ || !target_; }

protected:
    engine::Point getTarget() const;
    bool isInArea() const;

    engine::Weak<engine::Node> mover_;
    bool finished_ = false;

private:
    engine::Weak<engine::Node> target_;
    engine::Point offset_;
    float elapsed_ = 0;
};

/// A chase that first swings away from the target in an arc.
class TraceOtherEffect : public TraceEffect {
public:
    TraceOtherEffect(engine::Node* mover, engine::Node* target, engine::Point offset);

    void update(float dt) override;

private:
    /// Towards the target, from 0 to 359 with y pointing down.
    int getFinalDegree() const;
    /// One step of the arc, unless it is over.
    void move();
    /// Ends the chase where a step has met the target, or takes the next step.
    void moveActionEnd();

    int degree_ = 0;
    float stepLength_ = 64;
    float stepTime_ = 0.1f;
    bool closingIn_ = false;
};

}  // namespace velora
