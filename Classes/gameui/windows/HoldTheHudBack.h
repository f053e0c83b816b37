#pragma once

namespace engine {
class Node;
}

namespace velora {

/// Has `window`, one that leaves the HUD its touches beside what it draws but cannot stand clear of it on every screen,
/// as a large window over the middle of a small one, take every touch beside itself instead: a part of a HUD button
/// that its edge leaves in view is then out of play, and the shade that the window lays while it takes every touch
/// (`WindowShade::layUnderWhileModal`) tells the player so, rather than leave him the half of a button to tap.
void holdTheHudBack(engine::Node& window);

}  // namespace velora
