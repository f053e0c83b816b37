/*
 * Turns hand-built bodies into packages that messages can read, and written packages back into
 * bodies that a test can compare. Reading goes from `readInto` through `readWhole` to
 * `receivedPackage`; writing goes through the two overloads of `bodyOf`.
 */
#include "tests/support/game/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/app/MainController.h"
#include "velorasoft/core/net/NetMemNode.h"

namespace rig {

using velora::NetPackage;

velora::UserData& player() {
    if (velora::MainController::userData == nullptr) {
        velora::MainController::refreshUserData();
    }
    return *velora::MainController::userData;
}

std::unique_ptr<velora::NetPackage> receivedPackage(uint16_t type, const Wire& body, uint8_t result) {
    player();  // some messages store what they read in the player's record
    const Wire frame = serverFrame(type, body, result);
    const auto size = static_cast<uint32_t>(frame.size());
    const auto node = vl::NetMemNode::memNodeWithSize(size);
    // `pushUsedInfo` yields the place for the whole frame, head included; the head's length is set
    // before the node is wrapped in a package.
    std::ranges::copy(frame.bytes(), node->pushUsedInfo(size));
    node->setHeadLength(NetPackage::kResponseHeadSize);
    return NetPackage::packWithMemNode(node);
}

void readWhole(const Wire& body, const std::function<void(NetPackage*)>& reader, uint16_t type) {
    const auto package = receivedPackage(type, body);
    reader(package.get());
    // Both checks are expectations, so one run can report an overrun and a leftover alike.
    EXPECT_FALSE(package->isOverrun()) << "the reader wants more than " << body;
    EXPECT_EQ(package->getRemaining(), 0u) << "the reader leaves the end of " << body;
}

void readInto(velora::NormalNetMsg& message, const Wire& body) {
    readWhole(body, [&](NetPackage* package) { message.read(package); }, message.getResponseType());
}

Wire bodyOf(velora::NormalNetMsg& message) {
    const auto package = NetPackage::packWithAutoSize();
    message.write(package.get());
    return bodyOf(*package);
}

Wire bodyOf(const NetPackage& package) {
    vl::NetMemNode* node = package.getMemNode();
    const uint8_t* frame = node->getHead();
    // What remains is the used part of the node after the request's head, so a request without
    // fields gives an empty body.
    return Wire(std::vector<uint8_t>(frame + NetPackage::kRequestHeadSize, frame + node->getUsedSize()));
}

}  // namespace rig
