#pragma once

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace ui {

/// The one scale, alike along both axes, at which a picture of `picture`'s size covers `screen` whole: the larger of
/// the two ratios, so that the picture reaches past one pair of edges and leaves neither pair bare. 0 for an empty
/// picture.
float coverScale(engine::Size picture, engine::Size screen);

/// How a backdrop is spread over the screen.
enum class Fit {
    /// Alike along both axes, until it covers the screen, cut where it reaches past an edge.
    KeepAspect,
    /// Each axis on its own, so that the picture's edges are the screen's: a screen of another shape than the picture
    /// draws it wider or taller, and nothing of it is cut.
    Stretch,
};

/// Lays `picture`, already added to its parent, over the whole screen that is seen, as a background: centred on the
/// screen and scaled as `fit` says until it covers the screen; and again in each frame that draws it, after whatever
/// moved it or the screen, as a new size of the window. It is laid inside a plain holder that takes its place among its
/// parent's children, so that a scale or a place of its own, as an animation that breathes it larger, plays on over the
/// cover. Returns the holder.
engine::Node* coverScreen(engine::Node& picture, Fit fit);

}  // namespace ui
