#pragma once

#include "Classes/social/records/ChatManager.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace engine {
class Node;
}

namespace velora {

class TextShow;

/// The latest line of chat, in one line of a canvas of the rematch's and the finals' screens. It also goes to the main
/// screen's chat box. The owner passes on what the chat manager tells it.
class ArenaChatStrip {
public:
    /// Adds the text to the canvas; without the canvas the strip shows nothing.
    void build(engine::Node* canvas, int width, engine::Point position, engine::Point anchor);
    void newMessage(ChatData* line);

private:
    engine::Weak<engine::Node> canvas_;
    engine::Weak<TextShow> text_;
};

}  // namespace velora
