#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/base/Geometry.h"
#include "velorasoft/text/TextAnchor.h"

namespace engine {
class Node;
}

namespace vl {
class UICompoment;
}

namespace ui {
class NamedComponents;
class UESurfaceNode;
}  // namespace ui

namespace velora {
class LuaUserAttrGetterInterface;
class TextShow;
}  // namespace velora

/// What the hero's attribute page and the pages of other players show alike, under the same component names.
namespace velora::sheet {

/// The rich text of a title, among the children of its holder.
constexpr int kTitleTag = 998;
constexpr int kTitleBorder = 8;

/// The four primary attributes, the attack range and the five ratings.
void showAttributes(const ui::NamedComponents& page, const LuaUserAttrGetterInterface& values);
void showHp(const ui::NamedComponents& page, uint32_t hp, uint32_t maxHp);
void showGuildEmblem(const ui::NamedComponents& page, uint32_t emblem);
void showRankIcon(const ui::NamedComponents& page, const std::string& box, uint32_t frame);
/// In the place of the label's text and of earlier digits. Gives the digits, or null.
engine::Node* showPower(const ui::NamedComponents& page, uint32_t power);
const std::string& elementName(int element);
/// In the place of the box's content, at its corner unless `centred`. Element 0 leaves it empty.
void showElementIcon(const ui::NamedComponents& page, const std::string& box, int element, bool centred = false);
/// The title comes from the server, so it is never part of a format.
void showTitle(TextShow& text, const std::string& title, int fontSize, vl::TextAnchor anchor);

/// For a page, which lies over its frame's tabs.
void letTouchesThrough(const ui::UESurfaceNode& page);
/// Where a component was touched, in GL coordinates.
engine::Point touchedPoint(const vl::UICompoment& component);

}  // namespace velora::sheet
