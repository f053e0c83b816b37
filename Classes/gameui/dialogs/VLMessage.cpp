/*
 * Keeps waiting dialogs in one vector whose front shows next, each in a record that holds a
 * reference to the dialog and a weak link to its listener. Records enter through `addQueMessage`,
 * where the limits on players' questions are applied, and leave when they are popped, dropped or
 * cleared. To replace a listener, call `keepForSuccessor` before its records are removed, then
 * `adopt` with the new one.
 */
#include "Classes/gameui/dialogs/VLMessage.h"

#include <algorithm>
#include <limits>

#include "Classes/gameui/dialogs/PopUpUI.h"

namespace velora {

std::string actionName(const ui::ActionEvent* event) {
    return event && event->action ? event->action->toString() : std::string();
}

VLMessage::VLMessage(PopUpUIBase* dialog, VLMessageListener* listener, int id, int priority, int value, DialogFrom from)
    : dialog_(dialog), listener_(listener), id_(id), priority_(priority), value_(value), from_(from) {}

VLMessage::~VLMessage() {
    clear();
}

void VLMessage::clear() {
    if (dialog_) {
        // Not at once: whoever queued it may still be adjusting it in this frame.
        dialog_->handOverReference();
        dialog_.reset();
    }
}

void VLMessage::passTo(VLMessageListener* listener) {
    listener_ = listener;
    if (dialog_) {
        dialog_->answerTo(listener);
    }
}

// A record whose dialog has been let go equals nothing, itself included.
bool VLMessage::equal(const VLMessage* other) const {
    return other && getListener() == other->getListener() && id_ == other->id_ && priority_ == other->priority_ &&
           value_ == other->value_ && dialog_ && dialog_->equal(other->dialog_);
}

void MessageQue::addQueMessage(std::unique_ptr<VLMessage> message) {
    if (!message) {
        return;
    }
    const bool asked = message->getFrom() == DialogFrom::player;
    const auto isAsked = [](const auto& queued) { return queued->getFrom() == DialogFrom::player; };
    if (asked && std::ranges::any_of(
                     messages_, [&](const auto& queued) { return isAsked(queued) && queued->equal(message.get()); })) {
        return;  // the same question waits already
    }
    // Not ahead of a dialog of the game's that has let the most go first: a question a second would hide it.
    auto from = messages_.begin();
    // The last dialog already overtaken 16 times sets where the search starts. If 16 questions of
    // priority 5 have passed one of priority 0, the 17th lands behind it, although 5 is higher.
    for (auto queued = messages_.begin(); asked && queued != messages_.end(); ++queued) {
        if (!isAsked(*queued) && (*queued)->passedBy_ >= kMostAsked) {
            from = std::next(queued);
        }
    }
    // The comparison is strict, so a newcomer goes behind its equals: a 3 added to 5, 3, 1 stands
    // third.
    const auto place =
        std::find_if(from, messages_.end(), [&](const auto& queued) { return queued->getPro() < message->getPro(); });
    // Counted before the insertion, which can invalidate `place`. A dialog of the game's that goes
    // ahead adds nothing to the count.
    for (auto behind = place; asked && behind != messages_.end(); ++behind) {
        (*behind)->passedBy_ += isAsked(*behind) ? 0 : 1;
    }
    messages_.insert(place, std::move(message));
    // The newcomer is counted too, and is itself dropped if its priority is the lowest and no
    // equal question stands before it.
    if (asked && static_cast<size_t>(std::ranges::count_if(messages_, isAsked)) > kMostAsked) {
        int lowest = std::numeric_limits<int>::max();
        for (const auto& queued : messages_) {
            lowest = isAsked(queued) ? std::min(lowest, queued->getPro()) : lowest;
        }
        const auto oldest = std::ranges::find_if(
            messages_, [&](const auto& queued) { return isAsked(queued) && queued->getPro() == lowest; });
        const std::unique_ptr<VLMessage> dropped = std::move(*oldest);
        messages_.erase(oldest);
    }
}

std::vector<PopUpUIBase*> MessageQue::dialogs() const {
    std::vector<PopUpUIBase*> waiting;
    for (const std::unique_ptr<VLMessage>& message : messages_) {
        if (PopUpUIBase* dialog = message->getUI()) {
            waiting.push_back(dialog);
        }
    }
    return waiting;
}

std::unique_ptr<VLMessage> MessageQue::popTopMessage() {
    if (messages_.empty()) {
        return nullptr;
    }
    std::unique_ptr<VLMessage> first = std::move(messages_.front());
    messages_.erase(messages_.begin());
    return first;
}

// A dialog's data may own anything, a window too, so messages are destroyed only once they are out of the queue.

void MessageQue::removeQueMessageListener(const VLMessageListener* listener) {
    // A null would match the records that report to nobody, those awaiting a successor among them,
    // and drop them.
    if (!listener) {
        return;
    }
    auto queued = std::exchange(messages_, {});
    for (auto& message : queued) {
        if (!message->belongsTo(listener)) {
            messages_.push_back(std::move(message));
        }
    }
}

void MessageQue::keepForSuccessor(const VLMessageListener* listener) {
    if (!listener) {
        return;
    }
    for (auto& message : messages_) {
        if (message->belongsTo(listener)) {
            message->passTo(nullptr);
            // Tells this record from one queued without a listener, which `adopt` leaves alone.
            message->awaitsSuccessor_ = true;
        }
    }
}

void MessageQue::adopt(VLMessageListener* successor) {
    for (auto& message : messages_) {
        if (message->awaitsSuccessor_) {
            message->passTo(successor);
            message->awaitsSuccessor_ = false;
        }
    }
}

void MessageQue::clearAll() {
    const auto dropped = std::exchange(messages_, {});
}

void MessageQue::update(float seconds) {
    // The test comes before the decrement: three records are visited as 2, 1, 0, and an empty
    // queue makes no pass.
    for (size_t i = messages_.size(); i-- > 0;) {
        messages_[i]->update(seconds);
    }
}

}  // namespace velora
