#pragma once

#include <memory>
#include <vector>

#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class PopUpUIBase;

/// A dialog that waits for its turn. The listener is whoever queued it, and the dialog is dropped when that goes.
class VLMessage : public engine::Watchable {
public:
    /// A higher priority shows earlier; `id` and `value` only tell messages apart.
    VLMessage(PopUpUIBase* dialog, VLMessageListener* listener, int id = 0, int priority = 0, int value = 0);
    /// A dialog that has not been shown goes with its record.
    ~VLMessage() override;

    int getPro() const { return priority_; }
    VLMessageListener* getListener() const { return listener_; }
    PopUpUIBase* getUI() const { return dialog_; }
    /// Also true once the listener has been destroyed, or is being.
    bool belongsTo(const VLMessageListener* listener) const { return listener_.expired() || listener_ == listener; }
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
};

/// Takes dialogs, to show them one at a time.
class PopUpListener {
public:
    virtual ~PopUpListener() = default;
    virtual void addQueMessage(std::unique_ptr<VLMessage> message) = 0;
    virtual void removeQueMessageListener(const VLMessageListener* listener) = 0;
};

/// Messages by priority, the highest first and equal ones in the order of their arrival.
class MessageQue {
public:
    /// More than a player answers in a sitting; anyone can send an invitation, and each waits with its dialog.
    static constexpr size_t kMostWaiting = 64;

    /// Beyond the most that wait, the oldest of the lowest priority goes, with its dialog.
    void addQueMessage(std::unique_ptr<VLMessage> message);
    /// These three give null when the queue is empty.
    std::unique_ptr<VLMessage> popTopMessage();
    std::unique_ptr<VLMessage> popUpMessage() { return popTopMessage(); }
    VLMessage* top() const { return messages_.empty() ? nullptr : messages_.front().get(); }
    void removeQueMessageListener(const VLMessageListener* listener);
    void clearAll();
    void update(float seconds);

private:
    std::vector<std::unique_ptr<VLMessage>> messages_;
};

}  // namespace velora
