#pragma once

#include "platform/engine/actions/Action.h"

namespace engine {

/// Makes everything that a node draws sway up and down, like air over a fire. It gives the node a grid as its effect,
/// which stays after the action until `setEffect(nullptr)` removes it.
class WaveAction : public Action {
public:
    struct Shape {
        /// The cells of the grid, which lies over the whole screen.
        int columns = 4;
        int rows = 4;
        /// How often it sways in the action's duration.
        int waves = 1;
        /// In points.
        float amplitude = 2;
    };

    static WaveAction* create(float duration, const Shape& shape) { return make<WaveAction>(duration, shape); }

    WaveAction(float duration, const Shape& shape) : Action(duration), shape_(shape) {}

    /// May be called while the action runs.
    void initWithDuration(float duration, const Shape& shape);

    Action* clone() const override { return make<WaveAction>(*this); }

protected:
    void update(float progress) override;

private:
    Shape shape_;
};

}  // namespace engine
