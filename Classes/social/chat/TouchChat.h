#pragma once

#include "Classes/social/chat/ChatStrip.h"
#include "Classes/social/records/ChatManager.h"
#include "ui/controls/UIComponent.h"

namespace vl {
class AttributedString;
}

namespace velora {

class NotificationCornerInfoUpdated;
class TextShow;

/// The HUD's chat box: the newest line, the button that opens the social frame, and above them the progress through a
/// temple.
class TouchChat : public ui::UIComponent, public ui::ActionListener, public ChatListener, public NetMsgListener {
public:
    /// Autoreleased when it is new: it lives for as long as a scene holds it.
    static TouchChat* getInstance();
    TouchChat();

    engine::Node* getChatButton() const;
    /// Puts the box at the middle of the screen's lower edge, as the screen is now.
    void placeOnScreen();
    /// Scripts may call it; there is nothing to do.
    void addMessage(const std::string&, int) {}

    void newMessage(ChatData* line) override;
    void itemAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void onReceived(NormalNetMsg* message) override;
    void onNotificated(engine::Object* notification);

    /// Each line before it is cut to fit.
    delegates::CMultiDelegate1<vl::AttributedString*> lineDelegate;

private:
    void addChatButton();
    void onBadge(NotificationCornerInfoUpdated& changed);

    TextShow* progress_ = nullptr;
    ChatStrip strip_;
    ui::UIComponent* badge_ = nullptr;
};

}  // namespace velora
