#pragma once

#include "Classes/social/records/ChatManager.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace engine {
class Node;
}

namespace velora {

class TextShow;

/// The newest line of chat in a strip of a canvas, as much of it as fits the canvas from the top: the main screen's
/// chat box, and the rematch's and the finals' screens of the arena. Each line also goes to the main screen's box's
/// delegate. The owner passes on what the chat manager tells it.
class ChatStrip {
public:
    /// Adds the text to the canvas; without the canvas the strip shows nothing. The text is `width` wide, or as wide as
    /// the canvas with 0, and never wider than the canvas. `linkSize` is the size that the link to the speaker sets on
    /// the line.
    void build(engine::Node* canvas, int width, engine::Point position, engine::Point anchor, int linkSize);
    void newMessage(ChatData* line);

private:
    /// Cuts the shown line to what fits, marking the cut with dots of that colour: the line was `wholeLength`
    /// characters long.
    void checkArea(int color, int wholeLength);

    engine::Weak<engine::Node> canvas_;
    engine::Weak<TextShow> text_;
    int linkSize_ = 0;
};

}  // namespace velora
