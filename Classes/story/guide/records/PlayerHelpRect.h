#pragma once

namespace velora {

/// A rectangle of the guide, in layout coordinates: from the top-left of the used screen, y downward.
struct PlayerHelpRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const PlayerHelpRect&) const = default;
};

}  // namespace velora
