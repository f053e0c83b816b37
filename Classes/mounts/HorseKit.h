#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/app/config/TextId.h"
#include "velorasoft/graphics/values/Color.h"

namespace engine {
class Action;
class Node;
}  // namespace engine
namespace ui {
class ActionListener;
class NamedComponents;
class UESurfaceNode;
}  // namespace ui

namespace velora {

class RoleShow;
struct _DEBLCKING_PROP;

/// What the mount screens share: their texts, colours, figures, badges and cost items.
namespace horsekit {

constexpr TextId horseText(int id) {
    return {TextTable::Horse, id};
}

/// Where the player buys or wins what the mount screens need. Closing one of these asks for fresh data.
inline constexpr std::string_view kShopLayout = "shangcheng/ui_shangcheng_kuang.gui.xml";
inline constexpr std::string_view kBountyLayout = "xuanshang/ui_xs_k.gui.xml";
inline constexpr std::string_view kTrialLayout = "shilian/ui_shilian.gui.xml";
bool isLayout(const ui::UESurfaceNode* surface, std::initializer_list<std::string_view> layouts);

/// The colour of a mount's name by its quality 1 to 7; none for another, so that the layout's colour stays.
std::optional<vl::Color> qualityColour(int quality);

/// The mount change effect, and its numbered sound.
inline constexpr const char* kEffectFile = "uieffect/effect_petdead/output/effect.xml";
inline constexpr const char* kEffectSource = "petdead";
inline constexpr int kTrainingSound = 35;
inline constexpr int kAdvanceSound = 86;

/// The player's own figure, turned towards the viewer and put on a stand in place of the one with that tag; null
/// without a stand or a hero.
RoleShow* placePlayerFigure(engine::Node* stand, int tag);
/// The player's figure showing only a mount.
RoleShow* placeMount(engine::Node* stand, uint32_t avatarId, uint32_t effectId, std::optional<int> tag);

/// Fades a layout component, which draws by its alpha, from one alpha to another.
engine::Action* fadeComponent(float seconds, float from, float to);

/// Replaces what a label holds by the power as a number picture.
void drawPower(const ui::NamedComponents& window, const std::string& label, uint32_t power);
/// The badge of the mount menu's counters of riders to train and of sealed attributes.
void drawBadge(const ui::NamedComponents& window, const std::string& canvas, const std::string& label);
/// The badge counters that concern mounts.
bool isBadgeCounter(int counter);

/// The gain label of a trained attribute's row, numbered from 1: "full" in green, or the gain fading out, critical in
/// pink. Tells whether the row is full.
bool drawRowGain(const ui::NamedComponents& window, int row, int64_t value, int64_t max, int64_t gain, bool critical);
/// Fades a gain out after a while.
void fadeGain(const ui::NamedComponents& window, const std::string& label);

/// The first cost item that the bag cannot pay, which the item-source script is asked about.
struct MissingItem {
    uint32_t itemId = 0;
    uint16_t iconId = 0;
    uint16_t quality = 0;
};
/// Shows the cost items in the places "wp"/"sz", "wp1"/"sz1" ..., each item cell tapped as "wp0", "wp1" ..., and hides
/// the unused places. Gives the first item that the bag lacks.
MissingItem drawCosts(const ui::NamedComponents& window, const std::vector<_DEBLCKING_PROP>& costs, int places,
                      ui::ActionListener* listener);
/// The index in "wp0" and its kin.
int costIndexOf(const std::string& actionName);
/// Opens the item-source script for an item of that screen's, where the script is there.
void showItemSource(int screen, uint32_t itemId, uint32_t iconId, uint32_t quality);

}  // namespace horsekit
}  // namespace velora
