#pragma once

namespace engine {
class Node;
}

namespace ui {
class NamedComponents;
}

/// The platform, in a page's image box "dw", on which an inspected figure stands.
namespace velora::turntable {

/// The direction in which figures face on it.
constexpr int kFacing = 3;

void build(const ui::NamedComponents& page);
/// Puts the figure upright in the place of the last one.
void show(const ui::NamedComponents& page, engine::Node* figure);

}  // namespace velora::turntable
