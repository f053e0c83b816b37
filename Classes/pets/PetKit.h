#pragma once

#include <cstdint>
#include <string>

#include "Classes/gameui/text/GameMarkup.h"
#include "velorasoft/core/text/StringFormat.h"

namespace engine {
class Node;
}

namespace velora {

class PetSpriteMange;
class TextShow;

/// What the pet screens share beyond the manager's card views.
namespace pets {

/// The pet-card manager, made if there is none.
PetSpriteMange& manager();

/// A text of "newtxt/pet_card.txt".
std::string text(const std::string& section, const std::string& key);
template <class... Values>
std::string text(const std::string& section, const std::string& key, const Values&... values) {
    return vl::stringFormat(text(section, key), values...);
}
/// A red warning from the file's section "warning", of what the window shows: it goes with the window.
void warnWith(const engine::Node& window, const std::string& key);

/// The holder's rich text under `tag`, emptied; it is made, as wide as the holder, when there is none. Null without a
/// holder.
TextShow* textIn(engine::Node* holder, int tag);
/// Shows the game's markup in a component, which is shown too.
void showMarkup(engine::Node* holder, const GameMarkup& markup);

/// The pet's avatar on the stand of a box that `SceneBuilderBaseLayer::addStandTo` prepared, turned by drags. It
/// replaces what stood there.
void showOnStand(engine::Node* box, uint16_t modelId);

/// Two lights turning either way in the middle of a box, which loses its frame and what it held.
void addTurningLights(engine::Node* box);
/// A dark veil over the whole screen.
engine::Node* addDarkLayer(engine::Node* parent, int zOrder, int tag, unsigned char alpha);

}  // namespace pets
}  // namespace velora
