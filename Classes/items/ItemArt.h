#pragma once

#include <string>

#include "Classes/gameui/text/GameMarkup.h"

/// The pictures and texts that the item windows share.
namespace velora::itemart {

inline constexpr const char* kConfig = "newtxt/item.ini";
inline constexpr const char* kFont = "fonts/123.ttf";

/// The keyboard type of the inputs for a quantity.
inline constexpr int kNumberKeyboard = 4;

// The image sets of the atlas.
inline constexpr const char* kBagSet = "beibao";
inline constexpr const char* kGameSet = "game_1";
inline constexpr const char* kCaptionSet = "dongtai";

/// The colour of a quality as rich text takes it: "FF6AA4EE".
GameMarkup qualityColor(int quality);

}  // namespace velora::itemart
