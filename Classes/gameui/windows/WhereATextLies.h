#pragma once

#include <optional>

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace velora {

/// The picture that a text stands on alone, as the ribbon under a window's title, which reads with the words. Null
/// where the text stands on no picture of its own, as a label on a window's backdrop or a button's caption.
const engine::Node* plateOf(const engine::Node& text);

/// Where a text lies on the screen as a notice leaves it: its letters, which a notice never lies on, and the picture
/// that it stands on alone (`plateOf`), whose end beyond the letters a notice leaves as it leaves an icon, where any
/// place lets it: the player reads the title with a corner of its ribbon covered, but not without the notice that he
/// has just been given, as over a bag whose cells leave no other room. Every rule that judges a notice over a text asks
/// here.
struct TextBoxes {
    engine::Rect letters;
    std::optional<engine::Rect> plate;
};
TextBoxes whereATextLies(const engine::Node& text);

/// Marks a picture that heads its window in letters of its own, as the name of the map that a world map shows: it is
/// read as the window's texts are.
void markAsHeading(engine::Node& picture);
bool isHeading(const engine::Node& node);

}  // namespace velora
