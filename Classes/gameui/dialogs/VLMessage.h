#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class PopUpUIBase;

/// Whose word a dialog carries. The game's, the server's with it, always shows: a purchase's credit, a fee, a guild's
/// alert, a window's question. What another player asks of this one (an invitation) may be folded into the same
/// question waiting already, or dropped when too many wait: anyone can ask, as often as he likes.
enum class DialogFrom : uint8_t { game, player };

/// A dialog that waits for its turn. The listener is whoever queued it, and the dialog is dropped when that goes.
class VLMessage : public engine::Watchable {
public:
    /// A higher priority shows earlier; `id` and `value` only tell messages apart.
    VLMessage(PopUpUIBase* dialog, VLMessageListener* listener, int id = 0, int priority = 0, int value = 0,
              DialogFrom from = DialogFrom::game);
    /// A dialog that has not been shown goes with its record.
    ~VLMessage() override;

    int getPro() const { return priority_; }
    DialogFrom getFrom() const { return from_; }
    VLMessageListener* getListener() const { return listener_; }
    PopUpUIBase* getUI() const { return dialog_; }
    /// Also true once the listener has been destroyed, or is being.
    bool belongsTo(const VLMessageListener* listener) const { return listener_.expired() || listener_ == listener; }
    /// From now on the record and its dialog report to that listener, which may be null while none is there.
    void passTo(VLMessageListener* listener);
    /// Lets go of the dialog, which goes unless it is on screen.
    void clear();
    bool equal(const VLMessage* other) const;
    virtual void update(float /*seconds*/) {}

private:
    engine::Ref<PopUpUIBase> dialog_;
    engine::Weak<VLMessageListener> listener_;
    int id_;
    int priority_;
    int value_;
    DialogFrom from_;
    /// How many of the players' questions have been queued ahead of this one while it waited.
    size_t passedBy_ = 0;
    /// Its listener went, and the one that takes its place has yet to come.
    bool awaitsSuccessor_ = false;

    friend class MessageQue;
};

/// Takes dialogs, to show them one at a time.
class PopUpListener {
public:
    virtual ~PopUpListener() = default;
    virtual void addQueMessage(std::unique_ptr<VLMessage> message) = 0;
    virtual void removeQueMessageListener(const VLMessageListener* listener) = 0;
};

/// Messages by priority, the highest first and equal ones in the order of their arrival. The game's dialogs all wait
/// their turn; the players' questions are bounded, so that a flood of them neither fills the game nor hides its word.
class MessageQue {
public:
    /// More of the players' questions than one answers in a sitting: at most so many wait, and at most so many go
    /// ahead of a dialog of the game's while it waits, whatever their priority.
    static constexpr size_t kMostAsked = 16;

    /// A player's question equal to one that waits is folded into it; beyond the most that wait, the oldest of the
    /// lowest priority goes, with its dialog. A dialog of the game's is never dropped here.
    void addQueMessage(std::unique_ptr<VLMessage> message);
    /// These three give null when the queue is empty.
    std::unique_ptr<VLMessage> popTopMessage();
    std::unique_ptr<VLMessage> popUpMessage() { return popTopMessage(); }
    VLMessage* top() const { return messages_.empty() ? nullptr : messages_.front().get(); }
    /// The dialogs that wait, in the order in which they will show.
    std::vector<PopUpUIBase*> dialogs() const;
    void removeQueMessageListener(const VLMessageListener* listener);
    /// The listener's records wait for its successor instead: they report to nobody until `adopt` names it.
    void keepForSuccessor(const VLMessageListener* listener);
    void adopt(VLMessageListener* successor);
    void clearAll();
    void update(float seconds);

private:
    std::vector<std::unique_ptr<VLMessage>> messages_;
};

}  // namespace velora
