#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "Classes/net/NetMsgListener.h"
#include "Classes/net/NetPackage.h"
#include "platform/engine/base/ListenerList.h"
#include "platform/engine/base/Ref.h"

namespace velora {

/// The base of every request, reply and pushed message. Main thread only. See docs/protocol.md.
///
/// A message is made with `new` and handed to `NewSendHandler::sendNetMsg`, which releases it once its listeners have
/// run. Whoever wants it for longer holds an `engine::Ref` to it and leaves auto release alone.
class NormalNetMsg : public engine::Object {
public:
    NormalNetMsg() = default;
    /// `requestType` is 0 for a message that is only pushed, `responseType` for a request that has no reply.
    NormalNetMsg(uint16_t requestType, uint16_t responseType)
        : requestType_(requestType), responseType_(responseType) {}
    NormalNetMsg(const NormalNetMsg&) = delete;
    NormalNetMsg& operator=(const NormalNetMsg&) = delete;
    /// Leaves the pending table, so a message is never delivered after it is gone.
    ~NormalNetMsg() override;

    /// Appends the request's body.
    virtual void write(NetPackage*) {}
    /// Reads the body of a reply or push whose result is 0.
    virtual void read(NetPackage*) {}
    /// Called instead of `read` for any other result.
    virtual void unhappyResult(NetPackage*) {}

    /// For a request whose reply names what it answers (an item, a role, a page): what this sending asks about, in the
    /// reply's terms. The dispatcher asks when it sends, and gives this sending no reply that names anything else.
    virtual std::optional<uint64_t> asksAbout() const { return std::nullopt; }
    /// What a successful reply names, read from a copy of its body; nothing where the reply names nothing.
    virtual std::optional<uint64_t> answersAbout(NetPackage& /*reply*/) const { return std::nullopt; }
    /// Whether it spends the player's money or diamonds: for goods, room, stamina, a hire or an entry. One whose reply
    /// does not come may have been carried out, so the player is not asked to send it again before it is known.
    virtual bool isPurchase() const { return false; }

    uint16_t getRequestType() const { return requestType_; }
    uint16_t getResponseType() const { return responseType_; }
    /// The result byte of the reply's head; 0 is success.
    virtual uint8_t getResult() const { return result_; }
    bool succeeded() const { return getResult() == 0; }
    bool isComplete() const { return complete_; }
    /// How many replies have completed it: one that is kept and sent again may have several.
    unsigned getAnswerCount() const { return answers_; }
    /// The reason for a failure, where the class reads one.
    const std::string& getWarningText() const { return warningText_; }

    /// This message if it is a `Message`, and otherwise null: `if (auto* list = message->as<MailListNetMsg>())`.
    template <typename Message>
    Message* as() {
        return dynamic_cast<Message*>(this);
    }

    /// Calls the first of the member functions `void handler(Message&)` whose class this message has, and tells
    /// whether there was one: `message->dispatchTo(this, &MailUI::onList, &MailUI::onDeleted);`.
    template <typename Target, typename... Handlers>
    bool dispatchTo(Target* target, Handlers... handlers) {
        return (offerTo(target, handlers) || ...);
    }

    /// While on (the default), the dispatcher owns one reference from sending to completion; while off, none.
    void setAutoRelease(bool autoRelease) { autoRelease_ = autoRelease; }
    bool isAutoRelease() const { return autoRelease_; }
    /// While off, the request waits for its reply without a time limit.
    void setNeedCountTime(bool needCountTime) { needCountTime_ = needCountTime; }
    void retainOne() { retain(); }

    void addListener(NetMsgListener* listener);
    void removeListener(NetMsgListener* listener) { listeners_.remove(listener); }
    /// Replaces the listeners.
    void addListeners(const std::set<NetMsgListener*>& listeners);
    void removeAlllisteners() { listeners_.clear(); }

protected:
    void setWarningText(std::string text) { warningText_ = std::move(text); }

private:
    // The dispatcher's units: the listeners deliver a reply and reach the own listeners, and a sending reads them and
    // whether its time is counted.
    friend class NewSendHandler;
    friend class MessageListeners;
    friend struct Sending;

    template <typename Target, typename Owner, typename Message>
    bool offerTo(Target* target, void (Owner::*handler)(Message&)) {
        Message* message = as<Message>();
        if (message != nullptr) {
            (target->*handler)(*message);
        }
        return message != nullptr;
    }

    /// The listeners of its latest sending.
    engine::ListenerList<NetMsgListener*> listeners_;
    std::string warningText_;
    uint16_t requestType_ = 0;
    uint16_t responseType_ = 0;
    uint8_t result_ = 0;
    unsigned answers_ = 0;
    bool complete_ = false;
    bool autoRelease_ = true;
    bool needCountTime_ = true;
};

}  // namespace velora
