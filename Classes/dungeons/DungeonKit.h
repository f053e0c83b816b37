#pragma once

#include <string>

#include "Classes/app/config/TextId.h"
#include "Classes/gameui/text/GameMarkup.h"

namespace engine {
class Node;
}
namespace ui {
class NamedComponents;
}

/// What the dungeon windows share.
namespace velora::dungeon {

inline constexpr int kFunctionIndex = 1100;
/// Posted when the player has bought stamina.
inline constexpr const char* kStaminaBought = "rushtili";

constexpr TextId text(int id) {
    return {TextTable::UnderCity, id};
}

/// "0:02:05", or the bare seconds up to a minute.
std::string clockText(float seconds);
/// Rich text of the diamond's icon and an amount.
GameMarkup diamonds(uint32_t amount);
/// Makes an image of the game's atlas the frame of a component.
void setFrame(const ui::NamedComponents& layout, const std::string& name, const char* imageSet, int index);
/// Puts the difficulty's word into `wordBox`, and its frame over "ndk".
void showDifficulty(const ui::NamedComponents& layout, const char* wordBox, uint8_t quality);
/// Sends the request to leave, and prepares what follows in town.
void leave();

}  // namespace velora::dungeon
