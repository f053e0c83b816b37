#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace engine {
class Label;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace vl {
class UILayerRect;
}

namespace ui {
class NamedComponents;
class SimpleAnimat;
class UECompTouchListener;
class UESurfaceNode;
class UIComponent;
}  // namespace ui

namespace velora {
class User;
class UserData;
}  // namespace velora

/// What the pieces of the heads-up display share. Whatever loads a file gives null if it is missing.
namespace velora::hud {

inline constexpr engine::Point kMiddle{0.5f, 0.5f};

UserData& record();
/// Null outside the game.
User* hero();

/// Makes a node y-down, with its origin at the top-left corner of the design area.
void hangFromTop(engine::Node* node);
/// Decodes a layout that lets the touches beside its components through to the game.
ui::UESurfaceNode* addLayout(engine::Node* owner, const std::string& path, ui::UECompTouchListener* listener);

/// A picture of the HUD's own folder, such as "zjm_2.png".
std::string artPath(const std::string& name);
/// Never null.
engine::Sprite* artOrBlank(const std::string& name);
/// Not yet playing.
ui::SimpleAnimat* createAnimation(const std::string& path, const std::string& spriteId);
ui::SimpleAnimat* createLoop(const std::string& path, const std::string& spriteId);
/// White, with a black outline.
engine::Label* createCaption(const std::string& text, float size);

/// Adds `child`, unless it is null, with its middle on the parent's.
void addCentred(engine::Node* parent, engine::Node* child, int zOrder = 0, int tag = -1);
/// Shows a picture upright in the middle of a y-down box, in place of the child with that tag.
engine::Sprite* showPicture(engine::Node* box, const std::string& path, int tag);
/// Does nothing for null. On a control held back (`holdBack`) it changes only what the control shows once given back.
void setShown(engine::Node* node, bool shown);
/// Hides a control of the HUD for a while, as one that a window would cut in part, apart from what its own rule asks of
/// it: while it is held, `setShown` on it is kept for `giveBack`, which shows it as that rule last asked, so that a
/// control that the game hid meanwhile, as a skill that can no longer be used or the joystick under the main menu,
/// stays hidden.
void holdBack(engine::Node& node);
void giveBack(engine::Node& node);

/// The controls that one owner, as a window that would cut them where it stands, holds back (`holdBack`), kept with
/// it and given back together (`giveBack`). A control gone meanwhile is passed over, and giving back again does
/// nothing. The holding keeps no count of owners: a control that two of them hold shows again once either gives it
/// back.
class HeldBack {
public:
    HeldBack() = default;
    HeldBack(const HeldBack&) = delete;
    HeldBack& operator=(const HeldBack&) = delete;

    void hold(engine::Node& control);
    void giveBack();

private:
    bool holds(const engine::Node& control) const;

    std::vector<engine::Weak<engine::Node>> controls_;
};

/// Hides a box of a layout and puts a bar in its place. With `fitted` the bar is stretched to just inside the box.
engine::ProgressTimer* replaceByBar(engine::Node* box, const std::string& picture, bool fitted);
/// 0 without a maximum.
float percentOf(int64_t value, int64_t maximum);
/// "120/300", outlined, in the colour that the share calls for: the red of a low share lighter, to be read over an
/// emptied bar. That colour passes the colour door on the figure's outline, as every unit frame's figure does.
void showHitPoints(const ui::NamedComponents& layout, const std::string& label, int32_t hp, int32_t maximum);
/// Fills the element's frame of a portrait, or hides it for element 0.
void showElement(const ui::NamedComponents& layout, uint8_t element);

/// Shows a badge for a count of 1 or more, and hides it otherwise.
void showBadge(const ui::NamedComponents& layout, const std::string& badge, const std::string& label, int count);
/// The sum of the player's badges of those kinds.
int sumBadges(std::span<const int> kinds);

}  // namespace velora::hud
