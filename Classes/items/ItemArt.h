#pragma once

#include <memory>
#include <string>

#include "platform/engine/base/Geometry.h"
#include "velorasoft/ui/UILayerRect.h"

namespace ui {
class UIComponent;
}

/// The pictures and texts that the item windows share.
namespace velora::itemart {

inline constexpr const char* kAtlas = "atlas_game/output/game1.xml";
inline constexpr const char* kConfig = "newtxt/item.ini";
inline constexpr const char* kFont = "fonts/123.ttf";

/// The keyboard type of the inputs for a quantity.
inline constexpr int kNumberKeyboard = 4;

// The image sets of the atlas.
inline constexpr const char* kBagSet = "beibao";
inline constexpr const char* kGameSet = "game_1";
inline constexpr const char* kCaptionSet = "dongtai";

/// An image of the atlas, centred at its own size.
std::unique_ptr<vl::UILayerRect> frame(const char* imageSet, int index, engine::Size* size = nullptr);
/// A component that is as large as that image, and shows it.
ui::UIComponent* picture(const char* imageSet, int index);
/// The colour of a quality as rich text takes it: "FF3D84DC".
std::string qualityColor(int quality);

}  // namespace velora::itemart
