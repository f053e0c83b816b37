#pragma once

#include "Classes/gameui/dialogs/VLMessage.h"
#include "velorasoft/graphics/node/VLNode.h"

namespace velora {

/// The top-most layer of the login and game scenes, y-down from the top edge. It holds the overlay, shows the queued
/// dialogs one at a time and asks before the game is left. The scene that it was last added to keeps it, and the login
/// on the way from one map to the next.
class TopLayer : public vl::VLNode, public PopUpListener, public VLMessageListener {
public:
    static TopLayer* getInstance();
    /// Null while there is none.
    static TopLayer* existing();
    /// On the way from one map to the next, through a scene without the layer: the layer lives on, with the dialogs
    /// that it queues or shows, until a scene takes it again, or the login ends.
    static void holdUntilNextScene();

    /// Shows the dialog in the next frame in which no other does. A repeat of the latest message is dropped.
    void addQueMessage(std::unique_ptr<VLMessage> message) override;
    /// Closes the listener's dialog on screen and drops its queued ones.
    void removeQueMessageListener(const VLMessageListener* listener) override;
    /// For the game world at a change of map, which is made again on the next one: its dialogs, queued or on screen,
    /// are neither lost with the old map nor answered by it, and report to the world that `adoptQueMessages` names.
    void keepQueMessagesForSuccessor(const VLMessageListener* listener);
    void adoptQueMessages(VLMessageListener* successor);
    /// Drops every queued dialog.
    void releaseMessage(bool removeShown);
    /// The queued dialog that is on screen, or null.
    PopUpUIBase* getPopUp() const;
    /// Every dialog that the layer holds: the exit question and the queued dialog on screen, then those that wait. One
    /// that has been answered, or dropped, is not among them.
    std::vector<PopUpUIBase*> getDialogs() const;

    /// Shown at once, above any queued dialog.
    virtual void addExitGamePopup();
    /// The exit question while it waits for its answer, whoever asked it; null when it is not up or already answered.
    PopUpUIBase* getExitPopUp() const;
    /// The back key's answer to the dialog in front, if it has a way out: another dialog is cancelled. The exit
    /// question, and a dialog that has only one answer, keep the key unanswered, so that nothing beneath closes.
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
    /// The dialog on screen is kept for a listener that has yet to come.
    bool shownAwaitsSuccessor_ = false;
};

}  // namespace velora
