#include "Classes/app/MainController.h"
#include "Classes/net/SocketController.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

constexpr const char* kNoAnswer = "\"The server does not answer.\"";
constexpr uint16_t kPong = 0x1101;
constexpr uint16_t kGoldGained = 0x2518;
constexpr const char* kGoldAnnounced = "\"250 gold\"";

/// The game in town, its server slow or frozen: the pings every 10 s are the watch on the link, and the fourth that
/// finds three unanswered gives the link up and asks the player to reconnect.
class LinkWatchTest : public rig::WorldTest {
protected:
    LinkWatchTest() { server.setAnswersPings(false); }

    /// The server tells of 250 gold gained, which the game announces once it has read it.
    void answerWithGold() {
        server.push(kGoldGained, rig::Wire().u32(78).u16(1).u8(0).u64(250));
        settle();
    }
};

// A server that is slow for two pings and then answers: its answer shows, and the link stands; nothing asks the player
// to reconnect.
TEST_F(LinkWatchTest, AnAnswerThatComesBeforeThePingsRunOutShowsAndTheLinkStands) {
    pass(25);
    ASSERT_FALSE(sees(kNoAnswer));
    answerWithGold();
    server.push(kPong);
    server.push(kPong);
    server.setAnswersPings(true);
    EXPECT_TRUE(sees(kGoldAnnounced));

    pass(45);
    EXPECT_FALSE(sees(kNoAnswer));
    EXPECT_TRUE(MainController::getInstance()->getSocketController()->getIsConnected());
}

// Once the game has told the player that the server does not answer, the link is given up: what the server sends when
// it thaws is not read behind that question as though the link stood, and the question stays until the player chooses.
// Reconnect then logs in again.
TEST_F(LinkWatchTest, OnceTheLinkIsGivenUpALateAnswerShowsNothingAndTheQuestionStays) {
    ASSERT_TRUE(passUntil([] { return sees(kNoAnswer); }, 60));
    server.push(kPong);
    answerWithGold();
    EXPECT_FALSE(sees(kGoldAnnounced));
    EXPECT_TRUE(sees(kNoAnswer));

    pass(45);
    EXPECT_TRUE(sees(kNoAnswer));
    EXPECT_EQ(count("PopUpUI"), 1u);
    tap("but1");
    server.expectConnection();
}

}  // namespace
}  // namespace velora
