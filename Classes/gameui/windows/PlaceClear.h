#pragma once

#include <vector>

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace velora {

/// The boxes on the screen that a notice leaves: what the player taps, and what he reads. It leaves the icons too, the
/// pictures that tell something of their own, as a currency's beside its sum or the ring of the hero's portrait, and
/// the picture that a text stands on alone beyond its letters, as the end of a title's ribbon (`whereATextLies`), where
/// a place leaves them as well; where none does, it lies on them rather than on what he taps or reads, or rather than
/// wait.
struct Kept {
    std::vector<engine::Rect> controls;
    std::vector<engine::Rect> words;
    std::vector<engine::Rect> icons;
    /// Of the icons, the ribbons that the titles stand on alone.
    std::vector<engine::Rect> ribbons = {};
    size_t size() const { return controls.size() + words.size(); }
};

/// Where a notice whose box on the screen is `box` goes so as to lie on none of `taken`, and stay on the screen: the
/// nearest such place up or down, else sideways too, that leaves its icons too, else of those that leave the rest the
/// one that lies on the fewest icons, then the nearest.
/// Where no such place is, the place, up or down or sideways too,
/// that lies on the fewest of its words, then on the fewest of its controls, then of its icons, the nearest of those,
/// and `clear` is false: words under it go unread while it shows, but a control under it is still there to tap once it
/// has gone.
struct Placement {
    engine::Rect box;
    bool clear = true;
};
Placement placeClearOf(const engine::Rect& box, const Kept& taken);

/// Moves the node to where `placeClearOf` puts the box of `shown`, itself or a part of it, and tells whether that
/// place is clear. Where it is not, a notice that may wait is not shown there, while one that tells of a failure shows
/// there all the same: the player must hear of it.
bool moveClearOf(engine::Node& node, const engine::Node& shown, const Kept& taken);

}  // namespace velora
