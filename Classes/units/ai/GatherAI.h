#pragma once

namespace velora {

/// Makes the hero gather one material after another until none is left in reach. The game world owns it.
class GatherAI {
public:
    /// Once a frame. When nothing is left, this has the world destroy the object.
    void update(float dt);

private:
    float delay_ = 0;
};

}  // namespace velora
