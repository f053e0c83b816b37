/*
 * Checks the byte layout of the chat, mail and friend messages without a scene or a server.
 * Outgoing messages are turned into bytes with bodyOf and compared with a Wire built by hand,
 * field by field. Incoming ones take the opposite way: a Wire is decoded into a message and its
 * getters are read. A field added, dropped or moved in a message therefore has to be changed in
 * the matching Wire too.
 */
#include "Classes/social/records/ChatMessages.h"
#include "Classes/social/records/FriendMessages.h"
#include "Classes/social/records/MailMessages.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::decode;
using rig::Wire;

TEST(ChatMessages, ALineCarriesItsLinksAndOnlyOneRefusalAReason) {
    ChatBroadcastNetMsg line(2, "see <hl>", {"item"}, 5);
    EXPECT_EQ(bodyOf(line), Wire().u32(2).str("see <hl>").u8(1).str("item").u8(5).u8(0));

    // Both refusals carry the same text and differ in the last argument: 3 leaves the warning
    // empty, 8 takes the text over. The 3 comes first because the message is reused, and a warning
    // set by the 8 would still be there.
    line.unhappyResult(rig::receivedPackage(0x8003, Wire().str("Muted"), 3).get());
    EXPECT_EQ(line.getWarningText(), "");
    line.unhappyResult(rig::receivedPackage(0x8003, Wire().str("Muted"), 8).get());
    EXPECT_EQ(line.getWarningText(), "Muted");
}

TEST(ChatMessages, APrivateLineTakesTheServersWords) {
    SecreteChatNetMsg line(0, "ann", "hi", {}, 0);
    line.setIsVoiceChat(1);
    EXPECT_EQ(bodyOf(line), Wire().u32(0).str("ann").str("hi").u8(0).u8(0).u8(1));

    // The answer is laid out differently from the request: a byte stands between the role id and
    // the name.
    rig::readInto(line, Wire().u32(12).u8(0).str("Ann").str("h*").u8(0));
    EXPECT_EQ(std::tuple(line.getRoleId(), line.getName(), line.getContent()), std::tuple(12u, "Ann", "h*"));
}

TEST(MailMessages, OnlyAOneMarksAPlayersMailOrTakenItems) {
    const Wire head = Wire().u64(5).u32(12).str("Ann").str("Hello").u32(10).u32(2).u32(600);
    const auto mail = decode<MailDetailNetMsg>(Wire(head).u8(2).u8(2).u16(1).u64(9).u16(64).u16(3).u8(1).u16(4), 5);
    EXPECT_FALSE(mail->getItemRemove());
    EXPECT_TRUE(mail->getSystemSend());
    EXPECT_EQ(mail->getItems().at(0).getRefineLv(), 4);
    EXPECT_FALSE(decode<MailDetailNetMsg>(Wire(head).u8(1).u8(1).u16(0), 5)->getSystemSend());
}

TEST(FriendMessages, RequestsAndListsKeepTheirWireOrder) {
    using Invitation = engine::Ref<FriendInviteNetMsg>;
    EXPECT_EQ(bodyOf(*Invitation::adopt(FriendInviteNetMsg::createFriendInviteByName(0, "Ann"))),
              Wire().u8(1).u32(0).str("Ann").u8(0));
    EXPECT_EQ(bodyOf(*Invitation::adopt(FriendInviteNetMsg::createFriendInviteById(1, 12))),
              Wire().u8(0).u32(12).str("").u8(1));
    EXPECT_EQ(bodyOf(FriendReplyNetMsg(12, 3)), Wire().u8(3).u32(12));
    EXPECT_EQ(bodyOf(FriendListNetMsg(1)), Wire().u8(1).u8(1));

    // The 50 follows the entry directly, so it is read correctly if decoding consumed exactly the
    // entry's bytes.
    const Wire entry =
        Wire().u32(12).str("Ann").u8(2).str("Town").u8(11).u16(30).u8(1).u32(0).u32(2).str("Close").u8(4).str("Owls");
    const auto list = decode<FriendListNetMsg>(Wire().u8(0).u16(1).add(entry).u16(50), 0);
    EXPECT_FALSE(list->getFriends().at(0).getOnline());
    EXPECT_EQ(list->getFriends().at(0).getFactionName(), "Owls");
    EXPECT_EQ(list->getListMaxLimit(), 50);
}

}  // namespace
}  // namespace velora
