#pragma once

namespace engine {
class Node;
}

namespace velora {

/// About the width of a fingertip's touch on a phone's screen, in points of the design area: two close buttons of
/// different windows nearer to each other than this invite a tap on the wrong one, which closes what the player meant
/// to keep.
constexpr float kFingerWidth = 60;

/// Moves `box`, a window laid over another, down, or up where the screen leaves no room below, as little as it can so
/// that its close control `close` stands a finger's width from `other`, the close control of the window beneath: the
/// player who means to close the one in front does not close the one behind. Nothing moves where they stand apart.
void keepTheClosesApart(engine::Node& box, const engine::Node& close, const engine::Node& other);

}  // namespace velora
