#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"
#include "tests/support/game/Wire.h"

namespace velora {
class UserData;
}

// For testing what messages and records write and read, without a socket.
namespace rig {

/// The player's record, which is made if the test runs without the application.
velora::UserData& player();

/// A package as the socket controller hands it out, standing at the start of `body`.
std::unique_ptr<velora::NetPackage> receivedPackage(uint16_t type, const Wire& body = {}, uint8_t result = 0);

/// Runs a reader over `body`, and fails the test unless it reads all of it and no more.
void readWhole(const Wire& body, const std::function<void(velora::NetPackage*)>& reader, uint16_t type = 0);

/// Lets `message` read `body` as its successful reply, with the check of `readWhole`.
void readInto(velora::NormalNetMsg& message, const Wire& body);

/// A new message that has read `body`: `auto list = decode<MailListNetMsg>(Wire().u16(0));`.
template <typename Message, typename... Args>
engine::Ref<Message> decode(const Wire& body, Args&&... constructorArguments) {
    auto message = engine::makeRef<Message>(std::forward<Args>(constructorArguments)...);
    readInto(*message, body);
    return message;
}

/// The body that a request writes: `EXPECT_EQ(bodyOf(MailDeleteNetMsg(7)), Wire().u64(7));`.
Wire bodyOf(velora::NormalNetMsg& message);
inline Wire bodyOf(velora::NormalNetMsg&& message) {
    return bodyOf(message);
}
/// The body of an outgoing package.
Wire bodyOf(const velora::NetPackage& package);

/// A listener that keeps every message it is given.
class Inbox : public velora::NetMsgListener {
public:
    void onReceived(velora::NormalNetMsg* message) override { messages.emplace_back(message); }

    /// The latest message if it is a `Message`, and otherwise null.
    template <typename Message>
    Message* last() const {
        return messages.empty() ? nullptr : messages.back()->as<Message>();
    }

    std::vector<engine::Ref<velora::NormalNetMsg>> messages;
};

}  // namespace rig
