#include "Classes/gameui/dialogs/VLMessage.h"

#include <algorithm>

#include "Classes/gameui/dialogs/PopUpUI.h"

namespace velora {

std::string actionName(const ui::ActionEvent* event) {
    return event && event->action ? event->action->toString() : std::string();
}

VLMessage::VLMessage(PopUpUIBase* dialog, VLMessageListener* listener, int id, int priority, int value)
    : dialog_(dialog), listener_(listener), id_(id), priority_(priority), value_(value) {}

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

bool VLMessage::equal(const VLMessage* other) const {
    return other && getListener() == other->getListener() && id_ == other->id_ && priority_ == other->priority_ &&
           value_ == other->value_ && dialog_ && dialog_->equal(other->dialog_);
}

void MessageQue::addQueMessage(std::unique_ptr<VLMessage> message) {
    const auto isLower = [&](const auto& queued) { return queued->getPro() < message->getPro(); };
    const auto place = std::ranges::find_if(messages_, isLower);
    messages_.insert(place, std::move(message));
    if (messages_.size() > kMostWaiting) {
        const int lowest = messages_.back()->getPro();
        const auto oldest = std::ranges::find(messages_, lowest, &VLMessage::getPro);
        const std::unique_ptr<VLMessage> dropped = std::move(*oldest);
        messages_.erase(oldest);
    }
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

void MessageQue::clearAll() {
    const auto dropped = std::exchange(messages_, {});
}

void MessageQue::update(float seconds) {
    for (size_t i = messages_.size(); i-- > 0;) {
        messages_[i]->update(seconds);
    }
}

}  // namespace velora
