#pragma once

#include <string>

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace ui {
class ActionEvent;
class UIComponent;
}  // namespace ui

namespace velora {

class PopUpNodeWithLink;

/// Is told which button of a dialog was pressed.
class VLMessageListener {
public:
    virtual ~VLMessageListener() = default;
    /// `source` is the dialog, and the event's action carries the button's name and data.
    virtual void messageAction(ui::UIComponent* source, ui::ActionEvent* event) = 0;
};

/// Empty for an event without an action.
std::string actionName(const ui::ActionEvent* event);

/// Is told of a click on a link in a dialog.
class PopUpNodeWithLinkListener {
public:
    virtual ~PopUpNodeWithLinkListener() = default;
    virtual void textLink(const std::string& link, engine::Point worldPos, PopUpNodeWithLink* popup) = 0;
};

/// Is told that a reply has not come in time.
class WaitingListener {
public:
    virtual ~WaitingListener() = default;
    virtual void overTimeResult(int type) = 0;
    /// The window, or a part of one, whose question the wait stands for: the server's refusal of it is that window's
    /// own warning, which goes with it. Null for a question that no window asked, as the HUD's or the world's.
    virtual const engine::Node* asker() const { return nullptr; }
};

}  // namespace velora
