/*
 * Builds server packages from fuzz input by writing a well-formed head in front of arbitrary body
 * bytes, and makes the player's record when there is none yet.
 */
#include "fuzz/support/Package.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "velorasoft/core/net/NetMemNode.h"

namespace fuzz {

std::unique_ptr<velora::NetPackage> serverPackage(uint16_t type, uint8_t result, std::span<const uint8_t> body) {
    using velora::NetPackage;
    // The length field has 16 bits and counts the head too, so a longer body is cut to keep the
    // sum from wrapping.
    body = body.first(std::min<size_t>(body.size(), UINT16_MAX - NetPackage::kResponseHeadSize));
    const auto length = static_cast<uint16_t>(NetPackage::kResponseHeadSize + body.size());
    const auto node = vl::NetMemNode::memNodeWithSize(length);
    uint8_t* frame = node->pushUsedInfo(length);
    // Length and type go low byte first: type 0x0102 is written as 02 01.
    const uint8_t head[] = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(type),
                            static_cast<uint8_t>(type >> 8), result};
    std::ranges::copy(head, frame);
    std::ranges::copy(body, frame + sizeof head);
    node->setHeadLength(NetPackage::kResponseHeadSize);
    return NetPackage::packWithMemNode(node);
}

void preparePlayer() {
    // The record is made once and then kept from input to input.
    if (velora::MainController::userData == nullptr) {
        velora::MainController::refreshUserData();
    }
}

}  // namespace fuzz
