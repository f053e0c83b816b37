#pragma once

#include "Classes/gameui/dialogs/VLMessage.h"
#include "velorasoft/graphics/node/VLNode.h"

namespace velora {

/// The top-most layer of the login and game scenes, y-down from the top edge. It holds the overlay, shows the queued
/// dialogs one at a time and asks before the game is left. The scene that it was last added to keeps it.
class TopLayer : public vl::VLNode, public PopUpListener, public VLMessageListener {
public:
    static TopLayer* getInstance();
    /// Null while there is none.
    static TopLayer* existing();

    /// Shows the dialog in the next frame in which no other does. A repeat of the latest message is dropped.
    void addQueMessage(std::unique_ptr<VLMessage> message) override;
    /// Closes the listener's dialog on screen and drops its queued ones.
    void removeQueMessageListener(const VLMessageListener* listener) override;
    /// Drops every queued dialog.
    void releaseMessage(bool removeShown);
    /// The queued dialog that is on screen, or null.
    PopUpUIBase* getPopUp() const;

    /// Shown at once, above any queued dialog.
    virtual void addExitGamePopup();
    /// The back key's answer to the dialog in front, if it has a way out: the exit question is left, another dialog
    /// is cancelled. A dialog that has only one answer keeps the key, so that nothing beneath it closes instead.
    bool answerBack();
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

private:
    static TopLayer* create() { return engine::create<TopLayer>(); }

    void addTopMessage();
    void addPopUp();

    MessageQue queue_;
    std::unique_ptr<VLMessage> shownMessage_;
    engine::Weak<VLMessage> lastMessage_;
};

}  // namespace velora
