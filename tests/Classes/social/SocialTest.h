/*
 * Gives the social tests a running world with a chat window, a speaker whose lines arrive as
 * server packets, and a check on what the client sends back.
 */
#pragma once

#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/social/chat/ChatRoom.h"
#include "tests/support/game/WorldTest.h"

namespace velora {

/// The world, in which Bob speaks.
class SocialTest : public rig::WorldTest {
public:
    using Wire = rig::Wire;
    static constexpr uint32_t kBob = 900;

    // A different speaker changes the name alone; the id stays kBob.
    void hear(uint32_t flags, const std::string& content, const std::string& speaker = "Bob") {
        server.push(0x8004, Wire().u32(flags).u32(kBob).u8(1).str(speaker).str(content).u8(1).str("").u8(2));
    }

    /// The hero reports its position meanwhile.
    void expectSent(uint16_t type, const Wire& body) { EXPECT_EQ(server.expectAmongOthers(type).body, body); }

    void openChat() { open(ChildMenuUI::createChildMenuUI(ChildMenuUI::kSocialFrame, ChildMenuUI::kChat)); }
    void closeChat() {
        tap("ChildMenuUI/close");
        settle();
    }
    static ChatRoom& room() { return *ChatRoom::getInstance(); }
};

}  // namespace velora
