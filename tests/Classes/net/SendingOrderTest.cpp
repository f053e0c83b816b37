#include <gtest/gtest.h>

#include "Classes/net/NormalNetMsg.h"
#include "Classes/net/SendingOrder.h"
#include "tests/support/game/Messages.h"

namespace velora {
namespace {

using rig::Wire;

constexpr uint16_t kReply = 0x7A01;
constexpr uint16_t kOther = 0x7B01;

/// A request whose successful reply names, in its first four bytes, what it answers; it may ask about one of them.
class AskNetMsg : public NormalNetMsg {
public:
    AskNetMsg(uint16_t response, std::optional<uint64_t> about) : NormalNetMsg(0x7A00, response), about_(about) {}
    std::optional<uint64_t> asksAbout() const override { return about_; }
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override { return reply.popU32(); }

private:
    std::optional<uint64_t> about_;
};

/// How a sending stands when the next sending is made.
enum class Stands {
    waits,
    /// Its asker went: its window closed.
    left,
    /// An older place that nobody waited for took a reply, and then its wait ran out.
    takenToBeAnswered,
};

/// One order, on its own: no dispatcher, no socket, no listener.
class SendingOrderTest : public testing::Test {
protected:
    /// Places a sending whose body is `question`.
    Sending& ask(uint8_t question, Stands stands = Stands::waits, std::optional<uint64_t> about = std::nullopt,
                 uint32_t link = 1, uint16_t type = kReply) {
        messages_.push_back(engine::makeRef<AskNetMsg>(type, about));
        Sending& request = order->place(messages_.back().get(), link, {question});
        if (stands == Stands::takenToBeAnswered) {
            SendingOrder::advanceSending(request, SendingEvent::olderTookReply);
            EXPECT_TRUE(SendingOrder::advanceSending(request, SendingEvent::gaveUp));
        }
        if (stands != Stands::waits) {
            order->noteLeft(request);
        }
        return request;
    }

    struct Answer {
        /// The ticket of the sending taken, 0 for none.
        uint64_t ticket = 0;
        bool ownListenersHear = false;
        uint64_t answersTicket = 0;
    };
    Answer reply(const Wire& body = {}, uint8_t result = 0, uint32_t link = 1, uint16_t type = kReply) {
        const auto package = rig::receivedPackage(type, body, result);
        package->setLink(link);
        const SendingOrder::Taken taken = order->take(*package);
        if (!taken.sending) {
            return {};
        }
        EXPECT_EQ(taken.sending->state, SendingState::answered);
        return {taken.sending->ticket, taken.ownListenersHear, taken.sending->answersTicket};
    }

    /// Drops the oldest sending as the bound does.
    void dropOldest() {
        const uint64_t ticket = order->leaveOldest();
        EXPECT_EQ(order->drop([&](const Sending& request) { return request.ticket == ticket; }).size(), 1u);
    }

    void ageBySteps(int steps) {
        for (int step = 0; step < steps; ++step) {
            order->age(20);
        }
    }

private:
    std::vector<engine::Ref<AskNetMsg>> messages_;

protected:
    // Goes before the messages that it points at.
    std::unique_ptr<SendingOrder> order = std::make_unique<SendingOrder>();
};

TEST_F(SendingOrderTest, AReplyGoesToTheOldestSendingOfItsTypeOnItsLinkWhetherItsAskerWaitsGaveUpOrWent) {
    const uint64_t first = ask(1).ticket;
    const uint64_t other = ask(2, Stands::waits, std::nullopt, 1, kOther).ticket;
    const uint64_t second = ask(3).ticket;
    const uint64_t onLinkTwo = ask(4, Stands::waits, std::nullopt, 2).ticket;
    const struct {
        uint16_t type;
        uint32_t link;
        uint64_t takes;
    } replies[] = {
        {kReply, 2, onLinkTwo}, {kReply, 3, 0}, {kReply, 1, first}, {kOther, 1, other},
        {kReply, 1, second},    {kReply, 1, 0}, {kOther, 1, 0},
    };
    for (const auto& [type, link, takes] : replies) {
        EXPECT_EQ(reply({}, 0, link, type).ticket, takes) << std::hex << type << " on link " << link;
    }
    EXPECT_TRUE(order->sendings().empty());

    // Given up, and its asker gone: it still has the first reply, and the next sending asked after it was left is
    // noted, should that reply have been its own.
    Sending& givenUp = ask(5);
    const uint64_t givenUpTicket = givenUp.ticket;
    const uint64_t askedBefore = ask(6).ticket;
    SendingOrder::advanceSending(givenUp, SendingEvent::gaveUp);
    order->noteLeft(givenUp);
    const uint64_t askedAfter = ask(7).ticket;
    EXPECT_EQ(reply().ticket, givenUpTicket);
    EXPECT_EQ(order->find(askedBefore)->state, SendingState::asked);
    EXPECT_EQ(order->find(askedAfter)->state, SendingState::askedReplyMayBeTaken);
    EXPECT_EQ(reply().ticket, askedBefore);
    EXPECT_EQ(reply().ticket, askedAfter);
}

// When nobody waits for the oldest place, or it is taken to be answered, the reply may be a younger sending's. The
// first younger one that still waits has it when every place up to it asked the same, byte for byte; the oldest then
// stands for it. Otherwise the oldest has it, and if it is taken to be answered while another question stands after it,
// no own listener hears it.
TEST_F(SendingOrderTest, AnUnsurePlaceLetsTheSameQuestionAskedAfterItHaveTheReplyAndNoOtherQuestion) {
    using S = Stands;
    const struct {
        const char* name;
        std::vector<std::pair<uint8_t, Stands>> sendings;
        size_t taker;
        bool ownListenersHear;
    } cases[] = {
        {"a late reply while its asker waits", {{1, S::waits}, {1, S::waits}}, 0, true},
        {"the same question after its asker went", {{1, S::left}, {1, S::waits}}, 1, true},
        {"another question after its asker went", {{1, S::left}, {2, S::waits}}, 0, true},
        {"the same question after a place taken to be answered", {{1, S::takenToBeAnswered}, {1, S::waits}}, 1, true},
        {"another question after a place taken to be answered", {{1, S::takenToBeAnswered}, {2, S::waits}}, 0, false},
        {"a place taken to be answered and nothing after it", {{1, S::takenToBeAnswered}}, 0, true},
        {"two places of the same question before it",
         {{1, S::takenToBeAnswered}, {1, S::takenToBeAnswered}, {1, S::waits}},
         2,
         true},
        {"another question between", {{1, S::takenToBeAnswered}, {2, S::takenToBeAnswered}, {1, S::waits}}, 0, false},
        {"only places of another question after it", {{1, S::takenToBeAnswered}, {2, S::takenToBeAnswered}}, 0, false},
        {"only places of the same question after it", {{1, S::takenToBeAnswered}, {1, S::takenToBeAnswered}}, 0, true},
    };
    for (const auto& [name, sendings, taker, hear] : cases) {
        order = std::make_unique<SendingOrder>();
        std::vector<uint64_t> tickets;
        for (const auto& [question, stands] : sendings) {
            tickets.push_back(ask(question, stands).ticket);
        }
        const Answer answer = reply();
        EXPECT_EQ(answer.ticket, tickets[taker]) << name;
        EXPECT_EQ(answer.ownListenersHear, hear) << name;
        if (taker != 0) {
            // Delivered as the older place's answer, which it holds on a slow link; that place stays for its own.
            EXPECT_EQ(answer.answersTicket, tickets[0]) << name;
            EXPECT_EQ(order->sendings().front()->state, SendingState::takenToBeAnswered) << name;
        }
    }
}

// A place whose asker went and that was given up since, as no wait stood for it any more, is as unsure as one whose
// asker has just gone: the same question asked again after it has the reply, however long after, and the place stays
// for its own; another question does not.
TEST_F(SendingOrderTest, APlaceGivenUpAfterItsAskerWentLetsTheSameQuestionAskedAfterItHaveTheReply) {
    for (const uint8_t again : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(again == 1 ? "the same question" : "another question");
        order = std::make_unique<SendingOrder>();
        Sending& first = ask(1);
        const uint64_t firstTicket = first.ticket;
        order->noteAskerWent(first);
        EXPECT_TRUE(SendingOrder::advanceSending(first, SendingEvent::gaveUp));
        const uint64_t younger = ask(again).ticket;
        const Answer answer = reply();
        EXPECT_EQ(answer.ticket, again == 1 ? younger : firstTicket);
        EXPECT_EQ(answer.answersTicket, again == 1 ? firstTicket : 0);
        EXPECT_EQ(reply().ticket, again == 1 ? firstTicket : younger) << "the next reply";
    }
}

TEST_F(SendingOrderTest, AReplyThatNamesWhatItAnswersGoesOnlyToASendingThatAskedAboutThatAndPassesTheOthersBy) {
    const uint64_t aboutFive = ask(1, Stands::waits, 5).ticket;
    const uint64_t aboutSeven = ask(2, Stands::waits, 7).ticket;
    const uint64_t againSeven = ask(3, Stands::waits, 7).ticket;
    const uint64_t aboutNothing = ask(4).ticket;
    const struct {
        const char* what;
        Wire body;
        uint8_t result;
        uint64_t takes;
    } replies[] = {
        {"seven, past five", Wire().u32(7), 0, aboutSeven},
        // A refusal names nothing: it goes to the oldest that was not passed by.
        {"a refusal", Wire().str("No"), 3, againSeven},
        {"nine, which one that asks about nothing takes", Wire().u32(9), 0, aboutNothing},
        {"nine again", Wire().u32(9), 0, 0},
        {"five, by name although passed by", Wire().u32(5), 0, aboutFive},
    };
    for (const auto& [what, body, result, takes] : replies) {
        EXPECT_EQ(reply(body, result).ticket, takes) << what;
    }
    EXPECT_TRUE(order->sendings().empty());

    // Passed by, a sending takes no reply that names nothing.
    const uint64_t passed = ask(5, Stands::waits, 5).ticket;
    ask(6, Stands::waits, 6);
    const uint64_t after = ask(7, Stands::waits, 5).ticket;
    EXPECT_NE(reply(Wire().u32(6)).ticket, 0u);
    EXPECT_TRUE(order->find(passed)->passedBy);
    EXPECT_EQ(reply(Wire().str("No"), 1).ticket, after);
}

// The places dropped to keep the bound stand in front of every sending held: the next reply of their type is theirs,
// and the next sending asked after them learns whether it was its own. They age out as the youngest of them would.
TEST_F(SendingOrderTest, APlaceDroppedToKeepTheBoundTakesItsReplyUntilItAgesOut) {
    for (size_t count = 0; count < SendingOrder::kMostHeld; ++count) {
        EXPECT_FALSE(order->isFull());
        ask(static_cast<uint8_t>(count), Stands::waits, std::nullopt, 1, kOther);
    }
    EXPECT_TRUE(order->isFull());

    order = std::make_unique<SendingOrder>();
    ask(1);
    const uint64_t held = ask(2).ticket;
    dropOldest();
    const uint64_t askedAfter = ask(3).ticket;
    EXPECT_EQ(reply().ticket, 0u);
    EXPECT_EQ(order->find(held)->state, SendingState::asked);
    EXPECT_EQ(order->find(askedAfter)->state, SendingState::askedReplyMayBeTaken);
    EXPECT_EQ(reply().ticket, held);
    EXPECT_EQ(reply().ticket, askedAfter);

    // A reply that a sending held has by name passes them by.
    order = std::make_unique<SendingOrder>();
    ask(1, Stands::waits, 7);
    const uint64_t named = ask(2, Stands::waits, 7).ticket;
    dropOldest();
    const uint64_t unnamed = ask(3).ticket;
    EXPECT_EQ(reply(Wire().u32(7)).ticket, named);
    EXPECT_EQ(reply(Wire().str("No"), 1).ticket, unnamed);

    // Dropped after waiting a hundred seconds, it goes 260 seconds later; of another link or type, it takes nothing.
    for (const int steps : {12, 13}) {
        order = std::make_unique<SendingOrder>();
        ask(1);
        ageBySteps(5);
        const uint64_t next = ask(2).ticket;
        dropOldest();
        ageBySteps(steps);
        EXPECT_EQ(reply({}, 0, 2).ticket, 0u);
        EXPECT_EQ(reply({}, 0, 1, kOther).ticket, 0u);
        EXPECT_EQ(reply().ticket, steps == 13 ? next : 0) << steps;
    }

    order = std::make_unique<SendingOrder>();
    ask(1);
    const uint64_t next = ask(2).ticket;
    dropOldest();
    order->forgetDroppedPlaces([](uint32_t link, uint16_t type) { return link == 1 && type == kReply; });
    EXPECT_EQ(reply().ticket, next);
}

TEST_F(SendingOrderTest, ASendingAgesUnlessItWaitsWithoutALimitAndStillAsks) {
    Sending& counted = ask(1);
    Sending& unlimited = ask(2);
    unlimited.message->setNeedCountTime(false);
    Sending& unlimitedTaken = ask(3, Stands::takenToBeAnswered);
    unlimitedTaken.message->setNeedCountTime(false);
    Sending& gone = ask(4);
    gone.message->setNeedCountTime(false);
    gone.message = nullptr;  // as the dispatcher marks one whose owner destroyed its message
    order->age(20);
    order->age(20);
    EXPECT_EQ(counted.waitedSeconds, 40);
    EXPECT_EQ(unlimited.waitedSeconds, 0);
    EXPECT_EQ(unlimitedTaken.waitedSeconds, 40);
    EXPECT_EQ(gone.waitedSeconds, 40);
}

// What an asker that would ask the same again finds: a sending that still asks, on the link that requests are written
// on now, and for joining it, the latest whose asker still waits.
TEST_F(SendingOrderTest, UnderWayIsWhatStillAsksOnTheLinkAndTheLatestThatWaitsCanBeJoined) {
    constexpr uint16_t kAsk = 0x7A00;
    EXPECT_FALSE(order->isUnderWay(kAsk, 1));
    ask(1, Stands::takenToBeAnswered);
    ask(2, Stands::waits, std::nullopt, 2);
    EXPECT_FALSE(order->isUnderWay(kAsk, 1));
    EXPECT_EQ(order->latestUnderWay(kAsk, 1), nullptr);

    Sending& givenUp = ask(3);
    SendingOrder::advanceSending(givenUp, SendingEvent::gaveUp);
    EXPECT_TRUE(order->isUnderWay(kAsk, 1));
    EXPECT_EQ(order->latestUnderWay(kAsk, 1), nullptr);

    const Sending& waiting = ask(4);
    Sending& gone = ask(5);
    gone.message = nullptr;  // its owner destroyed it
    EXPECT_EQ(order->latestUnderWay(kAsk, 1), waiting.message);
    EXPECT_EQ(order->latestUnderWay(kAsk, 2), order->sendings()[1]->message);
    EXPECT_FALSE(order->isUnderWay(0x7B00, 1));
}

// A place left keeps the ticket after which sendings were asked after it was left, however often it is left again; a
// reply that names what it answers and goes to it warns nobody asked after it; one that names nothing does, and an
// older place that stands for a younger one ages from the younger one's sending, as no reply is waited for so long.
TEST_F(SendingOrderTest, APlaceLeftWarnsOnlyWhatWasAskedAfterItAndStandsForAYoungerOneAsLongAsThatWaited) {
    Sending& left = ask(1, Stands::left, 5);
    const uint64_t leftTicket = left.ticket;
    const uint64_t leftBefore = left.leftBefore;
    const uint64_t askedAfter = ask(2).ticket;
    order->noteLeft(left);
    EXPECT_EQ(left.leftBefore, leftBefore);
    EXPECT_EQ(leftBefore, askedAfter);
    EXPECT_EQ(reply(Wire().u32(5)).ticket, leftTicket);
    EXPECT_EQ(order->find(askedAfter)->state, SendingState::asked);

    order = std::make_unique<SendingOrder>();
    ask(1, Stands::left);
    ageBySteps(5);
    const uint64_t again = ask(1).ticket;
    ageBySteps(1);
    EXPECT_EQ(reply().ticket, again);
    ASSERT_EQ(order->sendings().size(), 1u);
    EXPECT_EQ(order->sendings().front()->waitedSeconds, 20);
}

// Each place dropped to keep the bound takes one reply; a place passed by has had its reply lost and is not counted;
// that of a sending which waits without a limit never ages out.
TEST_F(SendingOrderTest, EachPlaceDroppedToKeepTheBoundTakesOneReplyUnlessItWasPassedBy) {
    ask(1);
    ask(2);
    const uint64_t held = ask(3).ticket;
    dropOldest();
    dropOldest();
    EXPECT_EQ(reply().ticket, 0u);
    EXPECT_EQ(reply().ticket, 0u);
    EXPECT_EQ(reply().ticket, held);

    order = std::make_unique<SendingOrder>();
    ask(1, Stands::waits, 5);
    ask(2, Stands::waits, 6);
    const uint64_t unnamed = ask(3).ticket;
    EXPECT_NE(reply(Wire().u32(6)).ticket, 0u);
    dropOldest();
    EXPECT_EQ(reply().ticket, unnamed);

    order = std::make_unique<SendingOrder>();
    ask(1).message->setNeedCountTime(false);
    const uint64_t next = ask(2).ticket;
    dropOldest();
    ageBySteps(30);
    EXPECT_EQ(reply().ticket, 0u);
    EXPECT_EQ(reply().ticket, next);
}

// What is dropped leaves the order ended, and only one that nobody has told yet is to be told.
TEST_F(SendingOrderTest, ADroppedSendingIsToBeToldOnlyIfNobodyWasTold) {
    const struct {
        const char* name;
        Stands stands;
        bool givenUp;
        bool unsettled;
    } cases[] = {
        {"waiting", Stands::waits, false, true},
        {"its asker gone", Stands::left, false, true},
        {"given up", Stands::waits, true, false},
        {"taken to be answered", Stands::takenToBeAnswered, false, false},
    };
    for (const auto& [name, stands, givenUp, unsettled] : cases) {
        order = std::make_unique<SendingOrder>();
        Sending& request = ask(1, stands);
        if (givenUp) {
            SendingOrder::advanceSending(request, SendingEvent::gaveUp);
        }
        const uint64_t kept = ask(2, Stands::waits, std::nullopt, 1, kOther).ticket;
        std::vector<SendingOrder::Dropped> dropped =
            order->drop([](const Sending& held) { return held.type == kReply; });
        ASSERT_EQ(dropped.size(), 1u) << name;
        EXPECT_EQ(dropped[0].unsettled, unsettled) << name;
        EXPECT_EQ(dropped[0].request->state, SendingState::ended) << name;
        ASSERT_EQ(order->sendings().size(), 1u) << name;
        EXPECT_EQ(order->sendings().front()->ticket, kept) << name;
    }
}

// The same question asked again passes the reply of an unsure place on only to an asker that still waits: one given up,
// or whose message is gone, leaves it to the older place, whose own listeners hear it unless it is taken to be
// answered.
TEST_F(SendingOrderTest, AnUnsurePlacePassesTheSameQuestionsReplyOnOnlyToAnAskerThatStillWaits) {
    for (const Stands older : {Stands::left, Stands::takenToBeAnswered}) {
        for (const bool messageGone : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (older == Stands::left ? "left" : "taken to be answered")
                         << (messageGone ? ", the younger's message gone" : ", the younger given up"));
            order = std::make_unique<SendingOrder>();
            const uint64_t oldest = ask(1, older).ticket;
            Sending& younger = ask(1);
            if (messageGone) {
                younger.message = nullptr;
            } else {
                SendingOrder::advanceSending(younger, SendingEvent::gaveUp);
            }
            const Answer answer = reply();
            EXPECT_EQ(answer.ticket, oldest);
            EXPECT_EQ(answer.ownListenersHear, older == Stands::left);
        }
    }
}

}  // namespace
}  // namespace velora
