#pragma once

#include <functional>

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace ui {

/// Cuts a label's text short with an ellipsis where it would not fit: as many letters as `fits` allows are kept (none
/// at the least), a letter of several bytes kept or cut whole. The cut is searched for by halves, since each trial lays
/// the label out whole and a cut one letter at a time would cost the square of a long text. Every text that the game
/// cuts short passes here, so that what reads as a cut is known from a text that merely ends in an ellipsis.
void cutShort(engine::Label& label, const std::function<bool()>& fits);

/// Whether the node shows a text that `cutShort` cut, and has shown no other since.
bool isCutShort(const engine::Node& node);

}  // namespace ui
