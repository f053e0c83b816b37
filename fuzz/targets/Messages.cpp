// A package from the game server, through the dispatcher to the pushed message registered for it. The input is the
// index of that message among the registered ones (two bytes), the result byte, then the body.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "Classes/app/MainController.h"
#include "Classes/net/NetPackage.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/PushedMessages.h"
#include "platform/engine/base/Object.h"
#include "velorasoft/core/net/NetMemNode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using velora::NetPackage;
    static const std::vector<uint16_t> types = velora::PushedMessage::registeredTypes();
    if (size < 3 || types.empty()) {
        return 0;
    }
    if (velora::MainController::userData == nullptr) {
        velora::MainController::refreshUserData();  // some messages store what they read in the player's record
    }
    const uint16_t type = types[(data[0] | data[1] << 8) % types.size()];
    const std::span body(data + 3, std::min<size_t>(size - 3, UINT16_MAX - NetPackage::kResponseHeadSize));
    const auto length = static_cast<uint16_t>(NetPackage::kResponseHeadSize + body.size());

    engine::AutoreleasePool pool;
    const auto node = vl::NetMemNode::memNodeWithSize(length);
    uint8_t* frame = node->pushUsedInfo(length);
    const uint8_t head[] = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(type),
                            static_cast<uint8_t>(type >> 8), data[2]};
    std::ranges::copy(head, frame);
    std::ranges::copy(body, frame + sizeof head);
    node->setHeadLength(NetPackage::kResponseHeadSize);
    const auto package = NetPackage::packWithMemNode(node);
    velora::NewSendHandler::checkPackages(package.get(), 0);
    return 0;
}
