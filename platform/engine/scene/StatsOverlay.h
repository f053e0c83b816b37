#pragma once

#include "platform/engine/base/Ref.h"

namespace engine {

class Label;

/// The developer's line in the corner of the screen: frame rate, node count and the application's own text.
class StatsOverlay {
public:
    void draw(float frameSeconds);

private:
    Ref<Label> label_;
    float seconds_ = 0;
    int frames_ = 0;
};

}  // namespace engine
