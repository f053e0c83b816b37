#include <algorithm>

#include "Classes/app/DataProcess.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/net/notices/PromptMessages.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::Wire;
using testing::ElementsAre;

/// What the spies heard, in order.
std::vector<std::string> calls;

/// Hands each package to the dispatcher and then to the overlay, as the data pump does.
class NewSendHandlerTest : public rig::NetTest {
protected:
    NewSendHandlerTest() {
        calls.clear();
        server.setDeliver([] {
            while (const auto package = SocketController::getCurrent()->getPackage()) {
                NewSendHandler::checkPackages(package.get());
                if (TopMessage* overlay = TopMessage::existing()) {
                    overlay->checkNetProtocal(package.get());
                }
            }
        });
    }
};

class EchoNetMsg : public NormalNetMsg {
public:
    explicit EchoNetMsg(uint16_t response = 0x7A01, uint8_t question = 42)
        : NormalNetMsg(0x7A00, response), question(question) {}
    void write(NetPackage* package) override { package->pushAnByte(question); }
    void read(NetPackage* package) override { value = package->popAnByte(); }
    void unhappyResult(NetPackage* package) override { setWarningText(package->popString()); }

    uint8_t question;
    int value = 0;
};

/// Notes its calls in `calls`, and then does what the test wants.
class Spy : public engine::Object, public NetMsgListener, public NetPackageListener {
public:
    explicit Spy(std::string name, std::function<void(NormalNetMsg*)> action = nullptr)
        : name_(std::move(name)), action_(std::move(action)) {}

    void onReceived(NormalNetMsg* message) override {
        calls.push_back(name_);
        if (action_) {
            action_(message);
        }
    }
    void onReceived(NetPackage* package) override { calls.push_back(name_ + std::to_string(package->popAnByte())); }
    void onCallBack(NormalNetMsg*) { calls.push_back(name_ + " back"); }
    void onEcho(EchoNetMsg&) { calls.emplace_back("echo"); }
    void onMail(NewMailNetMsg& mail) { calls.push_back("mail " + std::to_string(mail.getNum())); }

private:
    std::string name_;
    std::function<void(NormalNetMsg*)> action_;
};

/// The front wait's time runs out, and the data pump's next pass ends it.
void runOutWait() {
    TopMessage::getInstance()->update(10.5f);
    TopMessage::getInstance()->endRunOutWait();
}

engine::Weak<EchoNetMsg> send(NetMsgListener* listener, uint16_t response = 0x7A01) {
    engine::Weak<EchoNetMsg> message = new EchoNetMsg(response);
    NewSendHandler::sendNetMsg(message.get(), listener, false, false);
    return message;
}

TEST_F(NewSendHandlerTest, AReplyReachesPackageListenersIdListenersOwnListenersThenCallBacks) {
    Spy raw("raw"), byId("id"), own("own"), both("both"), once("once");
    NewSendHandler::addCallBack(0x7A01, &once, &Spy::onCallBack, true);
    NewSendHandler::addCallBack(0x7A01, &own, &Spy::onCallBack, false);
    NewSendHandler::addPackageListener(0x7A01, &raw);
    NewSendHandler::addNetMsgListener(0x7A01, &byId);
    NewSendHandler::addNetMsgListener(0x7A01, &both);
    const auto message = send(&own);
    message->addListener(&both);
    message->addListener(&own);

    server.expect(0x7A00, Wire().u8(42));
    server.reply(0x7A01, Wire().u8(7));
    EXPECT_THAT(calls, ElementsAre("raw7", "id", "both", "own", "once back", "own back"));
    EXPECT_TRUE(message.expired());

    calls.clear();
    server.push(0x7A01, Wire().u8(8));  // no request, and no pushed class
    NewSendHandler::removePackageListener(0x7A01, &raw);
    NewSendHandler::removeAllNetMsgListener();
    send(nullptr);
    server.reply(0x7A01, Wire().u8(9));
    EXPECT_THAT(calls, ElementsAre("raw8", "own back"));
}

TEST_F(NewSendHandlerTest, AFailedReplyIsDeliveredWithItsReason) {
    rig::Inbox inbox;
    send(&inbox);
    server.refuse(0x7A01, "No", 3);
    const auto* reply = inbox.last<EchoNetMsg>();
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(reply->isComplete());
    EXPECT_EQ(reply->getResult(), 3);
    EXPECT_EQ(reply->getWarningText(), "No");
    EXPECT_EQ(reply->value, 0);
}

// One link answers in order: a request whose asker left keeps its place, so its reply is shown in no other window.
TEST_F(NewSendHandlerTest, TheOldestRequestIsAnsweredFirstWhetherItsAskerListensOrNot) {
    rig::Inbox inbox;
    const auto unheard = send(nullptr);
    const auto first = send(&inbox);
    const auto second = send(&inbox);
    server.reply(0x7A01, Wire().u8(1));
    EXPECT_TRUE(unheard.expired());
    EXPECT_EQ(first->value, 0);
    server.reply(0x7A01, Wire().u8(2));
    server.reply(0x7A01, Wire().u8(3));
    EXPECT_EQ(first->value, 2);
    EXPECT_EQ(second->value, 3);
}

TEST_F(NewSendHandlerTest, ARequestWithoutAReplyIsGoneOnceSent) {
    Spy spy("spy");
    EXPECT_TRUE(send(&spy, 0).expired());
    server.expect(0x7A00, Wire().u8(42));
}

TEST_F(NewSendHandlerTest, UnansweredRequestsAgeOutUnlessUntimedOrOwnedElsewhere) {
    const auto timed = send(nullptr);
    const auto other = send(nullptr, 0x7A03);
    const auto untimed = send(nullptr);
    untimed->setNeedCountTime(false);
    EchoNetMsg owned(0x7A05);
    owned.setAutoRelease(false);
    NewSendHandler::sendNetMsg(&owned);

    for (int second = 0; second < 359; ++second) {
        NewSendHandler::checkNetMsgTimeout(1);
    }
    EXPECT_FALSE(timed.expired());
    NewSendHandler::checkNetMsgTimeout(1);
    EXPECT_TRUE(timed.expired());
    EXPECT_TRUE(other.expired());
    EXPECT_FALSE(untimed.expired());
    server.reply(0x7A05, Wire().u8(4));
    EXPECT_EQ(owned.value, 4);
}

TEST_F(NewSendHandlerTest, CleanedAndDestroyedRequestsAreNeverDelivered) {
    Spy spy("spy");
    const auto sentTwice = send(&spy);
    NewSendHandler::sendNetMsg(sentTwice.get());
    const auto other = send(&spy, 0x7A03);
    NewSendHandler::cleanNetMsg(0x7A01);
    EXPECT_TRUE(sentTwice.expired());
    other->release();
    server.reply(0x7A01, Wire().u8(1));
    server.reply(0x7A03, Wire().u8(1));
    EXPECT_TRUE(calls.empty());
}

TEST_F(NewSendHandlerTest, DestroyedListenersAndTargetsAreForgotten) {
    auto victim = engine::makeRef<Spy>("victim");
    Spy killer("killer", [&](NormalNetMsg*) { victim.reset(); });
    NewSendHandler::addNetMsgListener(0x7A01, &killer);
    NewSendHandler::addNetMsgListener(0x7A01, victim);
    NewSendHandler::addPackageListener(0x7A03, victim);
    NewSendHandler::addCallBack(0x7A01, victim, &Spy::onCallBack, false);
    send(victim);
    auto* unsent = new EchoNetMsg(0x7A03);
    unsent->addListener(victim);

    server.reply(0x7A01, Wire().u8(1));
    NewSendHandler::sendNetMsg(unsent);
    server.reply(0x7A03, Wire().u8(1));
    EXPECT_THAT(calls, ElementsAre("killer"));
}

TEST_F(NewSendHandlerTest, RemovingAListenerFromAnIdAlsoTakesItOffThatIdsRequests) {
    Spy spy("spy");
    send(&spy);
    send(&spy);
    send(&spy, 0x7A03);
    NewSendHandler::removeNetMsgListener(0x7A01, &spy);
    for (const uint16_t type : {0x7A01, 0x7A01, 0x7A03}) {
        server.reply(type, Wire().u8(1));
    }
    EXPECT_THAT(calls, ElementsAre("spy"));
}

TEST_F(NewSendHandlerTest, AKeptMessageCanBeSentAgainEvenFromItsListener) {
    auto kept = engine::makeRef<EchoNetMsg>();
    Spy spy("spy", [&](NormalNetMsg*) {
        if (kept->value == 1) {
            NewSendHandler::sendNetMsg(kept, &spy);
        }
    });
    NewSendHandler::sendNetMsg(kept, &spy);
    server.reply(0x7A01, Wire().u8(1));
    server.reply(0x7A01, Wire().u8(2));
    EXPECT_THAT(calls, ElementsAre("spy", "spy"));
    EXPECT_EQ(kept->value, 2);
    EXPECT_EQ(kept->getReferenceCount(), 1);
}

TEST_F(NewSendHandlerTest, APushIsMadeReadAndDispatchedByClass) {
    Spy spy("spy", [&](NormalNetMsg* message) { message->dispatchTo(&spy, &Spy::onEcho, &Spy::onMail); });
    NewSendHandler::listenTo<NewMailNetMsg, DayDayButtonMsg>(&spy);
    server.push(0x4A04, Wire().u16(3));
    server.push(0x533C);
    EXPECT_THAT(calls, ElementsAre("spy", "mail 3", "spy"));
}

/// Notes the replies that reach it and the requests that it is told will get none.
class Waiter : public engine::Object, public NetMsgListener {
public:
    /// One that leaves stops listening when it is told, as a window that closes does.
    explicit Waiter(bool leaves = false) : leaves_(leaves) {}

    void onReceived(NormalNetMsg* message) override { values.push_back(message->as<EchoNetMsg>()->value); }
    void onUnanswered(NormalNetMsg*) override {
        ++unanswered;
        if (leaves_) {
            NewSendHandler::removeNetMsgListener(this);
        }
    }

    std::vector<int> values;
    int unanswered = 0;

private:
    bool leaves_;
};

/// Sends a request that waits for `listener`, autoreleased unless its owner (who holds what this returns) keeps it, and
/// lets its wait run out: a request given up, whose reply is still to come or never comes.
engine::Ref<EchoNetMsg> giveUpARequest(Waiter& listener, bool kept) {
    auto request = engine::makeRef<EchoNetMsg>();
    request->setAutoRelease(!kept);
    NewSendHandler::sendNetMsg(request, &listener, true, true);
    runOutWait();
    return request;
}

/// Gives up a request of `first`, sends one of `second`, lets the reply `value` come, which the first given up takes,
/// and lets the second's wait run out too: the second is then taken to be answered, and keeps its place.
void leaveAYoungerTakenToBeAnswered(rig::ScriptedServer& server, Waiter& first, NormalNetMsg* firstRequest,
                                    Waiter& second, NormalNetMsg* secondRequest, uint8_t value) {
    NewSendHandler::sendNetMsg(firstRequest, &first, true, true);
    runOutWait();
    NewSendHandler::sendNetMsg(secondRequest, &second, true, true);
    server.reply(0x7A01, Wire().u8(value));
    runOutWait();
    NewSendHandler::checkNetMsgTimeout(0.5f);
}

/// One that does something more when it is told that no reply comes.
struct Teller : Waiter {
    void onUnanswered(NormalNetMsg* request) override {
        Waiter::onUnanswered(request);
        onTold();
    }

    std::function<void()> onTold;
};

TEST_F(NewSendHandlerTest, EveryWayARequestGoesUnansweredTellsItsOwnListenerOnce) {
    TopMessage::getInstance();  // for the waits
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"its wait runs out", runOutWait},
        {"it ages out", [] { rig::leaveUnanswered(rig::Unanswered::agesOut); }},
        {"its id is cleaned", [] { NewSendHandler::cleanNetMsg(0x7A01); }},
        {"all are cleaned", [] { NewSendHandler::cleanAllNetMsg(); }},
    };
    for (const auto& [way, lose] : ways) {
        Waiter waiter;
        Waiter byId;
        NewSendHandler::addNetMsgListener(0x7A01, &byId);
        NewSendHandler::sendNetMsg(new EchoNetMsg, &waiter, true, true);
        server.expect(0x7A00);
        lose();
        EXPECT_EQ(waiter.unanswered, 1) << way;
        EXPECT_EQ(byId.unanswered, 0) << way << ": it asked for nothing";
        for (int pass = 0; pass < 18; ++pass) {
            NewSendHandler::checkNetMsgTimeout(20);
        }
        NewSendHandler::cleanAllNetMsg();
        EXPECT_EQ(waiter.unanswered, 1) << way;
        NewSendHandler::removeNetMsgListener(&byId);
    }
}

// Telling one listener may destroy another before its turn (a window that closes takes its pages with it), also one
// that listens to a sending of a kept message that was sent again: on every way of going unanswered, it is not told.
TEST_F(NewSendHandlerTest, AListenerDestroyedWhileOthersAreToldThatNoReplyComesIsNotToldAfterwards) {
    TopMessage::getInstance();
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"a reconnect", [] { NewSendHandler::cleanAllNetMsg(); }},
        {"its id is cleaned", [] { NewSendHandler::cleanNetMsg(0x7A01); }},
        {"they age out", [] { rig::leaveUnanswered(rig::Unanswered::agesOut); }},
    };
    for (const auto& [way, lose] : ways) {
        std::unique_ptr<Waiter> page = std::make_unique<Waiter>();
        std::unique_ptr<Waiter> otherPage = std::make_unique<Waiter>();
        Teller closer;
        closer.onTold = [&] {
            page.reset();
            otherPage.reset();
        };
        const auto kept = engine::makeRef<EchoNetMsg>();
        NewSendHandler::sendNetMsg(new EchoNetMsg, &closer);
        NewSendHandler::sendNetMsg(kept, page.get());
        NewSendHandler::sendNetMsg(kept, otherPage.get());
        NewSendHandler::sendNetMsg(new EchoNetMsg, otherPage.get());
        lose();
        EXPECT_EQ(closer.unanswered, 1) << way;
        EXPECT_EQ(page, nullptr) << way;
        NewSendHandler::cleanAllNetMsg();
    }
}

// One that its owner keeps waits for as long as it takes (a slow answer still draws the smithy's piece).
TEST_F(NewSendHandlerTest, AKeptRequestOutlivesSixMinutesButItsListenerHearsThatNoReplyIsExpected) {
    Waiter waiter;
    const auto kept = engine::makeRef<EchoNetMsg>();
    kept->setAutoRelease(false);
    NewSendHandler::sendNetMsg(kept, &waiter);
    for (int pass = 0; pass < 36; ++pass) {
        NewSendHandler::checkNetMsgTimeout(20);
    }
    EXPECT_EQ(waiter.unanswered, 1);
    server.reply(0x7A01, Wire().u8(5));
    EXPECT_THAT(waiter.values, ElementsAre(5));
}

// Replies carry no request number, and one link answers in the order asked. A slow server answers every request, the
// ones given up too: each reply then goes to its own request, and one that was given up reaches nobody, however its
// listener took the news. A server that drops a request costs one later reply of its type, which reaches nobody
// either: the younger request's wait runs out and says so, and no reply is ever taken for another's.
TEST_F(NewSendHandlerTest, ARequestGivenUpKeepsItsPlaceSoThatEachReplyIsItsOwnRequests) {
    TopMessage::getInstance();
    const struct {
        const char* way;
        bool leaves;
        bool kept;
    } ways[] = {{"its listener leaves", true, false},
                {"its listener stays", false, false},
                {"its owner keeps it", false, true}};
    for (const auto& [way, leaves, kept] : ways) {
        Waiter byId;
        NewSendHandler::addNetMsgListener(0x7A01, &byId);
        Waiter slow(leaves);
        const auto request = giveUpARequest(slow, kept);
        Waiter later;
        NewSendHandler::sendNetMsg(new EchoNetMsg, &later, true, true);
        server.reply(0x7A01, Wire().u8(1));
        EXPECT_THAT(later.values, testing::IsEmpty()) << way;
        EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting()) << way << ": the player still waits for his own";
        server.reply(0x7A01, Wire().u8(2));
        EXPECT_THAT(later.values, ElementsAre(2)) << way;
        // One that its owner keeps waits for as long as it takes, and its listener hears the late reply.
        EXPECT_EQ(slow.values, kept ? std::vector{1} : std::vector<int>{}) << way;
        EXPECT_EQ(slow.unanswered, 1) << way;
        EXPECT_THAT(byId.values, ElementsAre(1, 2)) << way;
        runOutWait();
        EXPECT_EQ(later.unanswered, 0) << way;

        // Dropped by the server: the next request's reply goes to the one given up, and its own wait tells its asker.
        Waiter dropped(leaves);
        const auto lost = giveUpARequest(dropped, kept);
        Waiter next;
        NewSendHandler::sendNetMsg(new EchoNetMsg, &next, true, true);
        server.reply(0x7A01, Wire().u8(3));
        EXPECT_THAT(next.values, testing::IsEmpty()) << way;
        EXPECT_EQ(dropped.values, kept ? std::vector{3} : std::vector<int>{}) << way;
        runOutWait();
        EXPECT_EQ(next.unanswered, 1) << way;
        NewSendHandler::cleanAllNetMsg();
        NewSendHandler::removeNetMsgListener(&byId);
    }
}

// A request that the server drops costs the one reply that its left place takes: the next request asked after it was
// left, whose wait then runs out, knows that its reply came, and the one after is answered.
TEST_F(NewSendHandlerTest, ADroppedRequestCostsOneReplyHoweverOftenThePlayerAsksAgain) {
    TopMessage::getInstance();
    const struct {
        const char* way;
        bool leaves;
        bool kept;
        bool waits;
    } ways[] = {{"its listener leaves", true, false, true},
                {"its listener stays", false, false, true},
                {"its owner keeps it", false, true, true},
                {"asked again without a wait", false, false, false}};
    for (const auto& [way, leaves, kept, waits] : ways) {
        Waiter dropped(leaves);
        const auto lost = giveUpARequest(dropped, kept);
        ASSERT_EQ(dropped.unanswered, 1) << way;

        Waiter again[3];
        for (uint8_t tap = 0; tap < 3; ++tap) {
            NewSendHandler::sendNetMsg(new EchoNetMsg, &again[tap], waits, true);
            server.reply(0x7A01, Wire().u8(10 + tap));
            if (again[tap].values.empty()) {
                waits ? runOutWait() : NewSendHandler::checkNetMsgTimeout(10);
                NewSendHandler::checkNetMsgTimeout(0.5f);
            }
        }
        EXPECT_EQ(dropped.values, kept ? std::vector{10} : std::vector<int>{}) << way;
        EXPECT_THAT(again[0].values, testing::IsEmpty()) << way;
        EXPECT_EQ(again[0].unanswered, 1) << way << ": its own wait says that no reply came";
        EXPECT_THAT(again[1].values, ElementsAre(11)) << way;
        EXPECT_THAT(again[2].values, ElementsAre(12)) << way;
        EXPECT_EQ(again[1].unanswered + again[2].unanswered, 0) << way;
        EXPECT_FALSE(NewSendHandler::isUnderWay(0x7A00)) << way;
        NewSendHandler::cleanAllNetMsg();
    }
}

// A server that never answers: the dispatcher holds no more than its bound, the oldest beyond it hear once that no
// reply comes, and the replies that the server still sends in order reach the places that they answer: those of the
// dropped go to nobody held, and the next reaches the oldest sending held.
TEST_F(NewSendHandlerTest, AServerThatNeverAnswersLeavesOnlyTheBoundUnderWayAndItsRepliesKeepTheirOrder) {
    constexpr size_t kDropped = 40;
    std::vector<std::unique_ptr<Waiter>> askers;
    for (size_t asked = 0; asked < NewSendHandler::kMostHeld + kDropped; ++asked) {
        askers.push_back(std::make_unique<Waiter>());
        NewSendHandler::sendNetMsg(new EchoNetMsg, askers.back().get(), false, false);
        ASSERT_LE(NewSendHandler::heldSendings(), NewSendHandler::kMostHeld);
    }
    EXPECT_EQ(NewSendHandler::heldSendings(), NewSendHandler::kMostHeld);
    NewSendHandler::checkNetMsgTimeout(0);  // the dispatcher's next pass tells them
    for (size_t asked = 0; asked < askers.size(); ++asked) {
        EXPECT_EQ(askers[asked].get()->unanswered, asked < kDropped ? 1 : 0) << asked;
    }

    // The dropped places' replies, the last of them a refusal, which names nothing too.
    for (size_t reply = 0; reply + 1 < kDropped; ++reply) {
        server.reply(0x7A01, Wire().u8(1));
    }
    server.refuse(0x7A01, "Late");
    server.reply(0x7A01, Wire().u8(50));
    server.reply(0x7A01, Wire().u8(51));
    for (size_t asked = 0; asked < kDropped; ++asked) {
        EXPECT_THAT(askers[asked]->values, testing::IsEmpty()) << asked;
        EXPECT_EQ(askers[asked]->unanswered, 1) << asked;
    }
    EXPECT_THAT(askers[kDropped]->values, ElementsAre(50));
    EXPECT_THAT(askers[kDropped + 1]->values, ElementsAre(51));
    EXPECT_THAT(askers[kDropped + 2]->values, testing::IsEmpty());
    EXPECT_EQ(NewSendHandler::heldSendings(), NewSendHandler::kMostHeld - 2);
}

// A listener told that its sending was dropped by the bound may ask again at once, as the door, a purchase's bag and
// kept requests do: it is told at the dispatcher's next pass, once the table is within its bound, so that what it asks
// drops another sending rather than grow the table, and no sending nests in another's news.
TEST_F(NewSendHandlerTest, WhatIsAskedAgainFromTheNewsOfADroppedSendingKeepsTheBound) {
    struct AsksAgain : NetMsgListener {
        void onReceived(NormalNetMsg*) override {}
        void onUnanswered(NormalNetMsg*) override {
            ++lost;
            deepest = std::max(deepest, ++depth);
            NewSendHandler::sendNetMsg(new EchoNetMsg, this, false, false);
            mostHeld = std::max(mostHeld, NewSendHandler::heldSendings());
            --depth;
        }
        size_t lost = 0;
        int depth = 0;
        int deepest = 0;
        size_t mostHeld = 0;
    };
    AsksAgain asker;
    for (size_t asked = 0; asked < 4 * NewSendHandler::kMostHeld; ++asked) {
        NewSendHandler::sendNetMsg(new EchoNetMsg, &asker, false, false);
        ASSERT_LE(NewSendHandler::heldSendings(), NewSendHandler::kMostHeld);
    }
    EXPECT_EQ(asker.lost, 0u) << "not told from within the sending that drops it";
    NewSendHandler::checkNetMsgTimeout(0);
    EXPECT_EQ(asker.lost, 3 * NewSendHandler::kMostHeld);
    EXPECT_EQ(asker.deepest, 1);
    EXPECT_EQ(asker.mostHeld, NewSendHandler::kMostHeld);
    EXPECT_EQ(NewSendHandler::heldSendings(), NewSendHandler::kMostHeld);
    // Each pass tells what the last asked again dropped: the table stays within its bound however long it goes on.
    NewSendHandler::checkNetMsgTimeout(0);
    EXPECT_EQ(asker.lost, 6 * NewSendHandler::kMostHeld);
    EXPECT_EQ(asker.mostHeld, NewSendHandler::kMostHeld);

    // A message that its owner keeps, dropped and let go of before the next pass, is told nothing, and a listener that
    // leaves meanwhile reaches nothing of it.
    NewSendHandler::removeNetMsgListener(&asker);
    Waiter owner;
    auto kept = engine::makeRef<EchoNetMsg>();
    kept->setAutoRelease(false);
    NewSendHandler::sendNetMsg(kept, &owner);
    for (size_t asked = 0; asked < NewSendHandler::kMostHeld; ++asked) {
        NewSendHandler::sendNetMsg(new EchoNetMsg, nullptr, false, false);
    }
    kept = nullptr;
    Waiter leaving;
    NewSendHandler::removeNetMsgListener(&leaving);
    NewSendHandler::checkNetMsgTimeout(0);
    EXPECT_EQ(owner.unanswered, 0);
}

// The sendings that the bound dropped just before their link ended are told with that link, once it has changed: lost
// with their link, so that what their listeners ask again waits for the new one, and what is asked at once goes on the
// new link, which answers it, rather than on the old one, which drops it and tells of it once more.
TEST_F(NewSendHandlerTest, SendingsDroppedByTheBoundAsTheirLinkEndsAreToldWithThatLink) {
    struct AsksAgain : NetMsgListener {
        void onReceived(NormalNetMsg* reply) override { values.push_back(reply->as<EchoNetMsg>()->value); }
        void onUnanswered(NormalNetMsg* request) override {
            ++lost;
            lostWithLink += NewSendHandler::isDroppedForReconnect(request);
            NewSendHandler::sendNetMsg(new EchoNetMsg, this, false, false);
        }
        int lost = 0;
        int lostWithLink = 0;
        std::vector<int> values;
    };
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"a reconnect", [] { NewSendHandler::cleanAllNetMsg(); }},
        {"a new connection, seen at the next pass",
         [&] {
             connection.beginLink();
             NewSendHandler::checkNetMsgTimeout(0);
         }},
    };
    for (const auto& [way, end] : ends) {
        AsksAgain asker;
        NewSendHandler::sendNetMsg(new EchoNetMsg, &asker, false, false);
        Waiter others;
        for (size_t asked = 0; asked < NewSendHandler::kMostHeld; ++asked) {
            NewSendHandler::sendNetMsg(new EchoNetMsg, &others, false, false);
        }
        server.takeRequests();

        end();
        EXPECT_EQ(asker.lost, 1) << way;
        EXPECT_EQ(asker.lostWithLink, 1) << way;
        EXPECT_EQ(others.unanswered, static_cast<int>(NewSendHandler::kMostHeld)) << way;
        EXPECT_EQ(NewSendHandler::heldSendings(), 1u) << way << ": only what was asked again, on the new link";
        server.expect(0x7A00, Wire().u8(42));
        server.reply(0x7A01, Wire().u8(7));
        EXPECT_THAT(asker.values, ElementsAre(7)) << way;
        EXPECT_EQ(asker.lost, 1) << way;
    }
}

// Places dropped by the bound are passed by when a sending held has its reply by name, and age out as any place does: a
// later reply then reaches the sending held.
TEST_F(NewSendHandlerTest, PlacesDroppedByTheBoundAgeOutLikeAnyOther) {
    std::vector<std::unique_ptr<Waiter>> askers;
    for (size_t asked = 0; asked < NewSendHandler::kMostHeld + 1; ++asked) {
        askers.push_back(std::make_unique<Waiter>());
        NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A05), askers.back().get(), false, false);
    }
    NewSendHandler::cleanNetMsg(0x7A05);  // its held sendings go, but not the link
    auto& asker = askers.emplace_back(std::make_unique<Waiter>());
    NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A05), asker.get(), false, false);
    server.reply(0x7A05, Wire().u8(9));
    EXPECT_THAT(asker->values, ElementsAre(9)) << "cleaning a type away forgets its dropped places too";

    for (size_t asked = 0; asked < NewSendHandler::kMostHeld + 1; ++asked) {
        NewSendHandler::sendNetMsg(new EchoNetMsg, askers[asked].get(), false, false);
    }
    for (int step = 0; step < 19; ++step) {
        NewSendHandler::checkNetMsgTimeout(20);
    }
    Waiter fresh;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &fresh, false, false);
    server.reply(0x7A01, Wire().u8(7));
    EXPECT_THAT(fresh.values, ElementsAre(7));
    EXPECT_EQ(NewSendHandler::heldSendings(), 0u);
}

// Every reply late, in order: each still reaches its own request, also one asked after an earlier one was given up.
TEST_F(NewSendHandlerTest, OnALinkWhereEveryReplyIsLateEachRequestKeepsItsOwnReply) {
    TopMessage::getInstance();
    Waiter byId;
    NewSendHandler::addNetMsgListener(0x7A01, &byId);
    Waiter first;
    Waiter second;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &first, true, true);
    NewSendHandler::sendNetMsg(new EchoNetMsg, &second, true, true);
    runOutWait();
    runOutWait();
    Waiter third;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &third, true, true);
    server.reply(0x7A01, Wire().u8(1));
    NewSendHandler::checkNetMsgTimeout(5);
    server.reply(0x7A01, Wire().u8(2));
    NewSendHandler::checkNetMsgTimeout(3);
    EXPECT_THAT(third.values, testing::IsEmpty());
    server.reply(0x7A01, Wire().u8(3));
    EXPECT_THAT(third.values, ElementsAre(3));
    EXPECT_THAT(byId.values, ElementsAre(1, 2, 3));
    EXPECT_EQ(first.unanswered + second.unanswered, 2);

    // Given up, asked again, and the late reply of the first comes before the second's.
    Waiter slow;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &slow, true, true);
    runOutWait();
    Waiter next;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &next, true, true);
    server.reply(0x7A01, Wire().u8(4));
    NewSendHandler::checkNetMsgTimeout(8);
    server.reply(0x7A01, Wire().u8(5));
    EXPECT_THAT(next.values, ElementsAre(5));
    EXPECT_EQ(next.unanswered, 0);
    EXPECT_THAT(slow.values, testing::IsEmpty());
    NewSendHandler::removeNetMsgListener(&byId);
}

// Each reply comes after its request's wait ran out, and the player asks again each time. The reply that the first,
// given up, took may have been the second's: the second's late reply is then shown only to a third that asked the
// same question, and a third that asked another waits for its own.
TEST_F(NewSendHandlerTest, OnALinkSlowerThanEveryWaitALateReplyIsShownOnlyToTheSameQuestion) {
    TopMessage::getInstance();
    for (const bool sameQuestion : {false, true}) {
        Waiter first;
        Waiter second;
        Waiter third;
        leaveAYoungerTakenToBeAnswered(server, first, new EchoNetMsg(0x7A01, 1), second, new EchoNetMsg(0x7A01, 2), 1);
        EXPECT_EQ(second.unanswered, 1);
        NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A01, sameQuestion ? 2 : 3), &third, true, true);
        server.reply(0x7A01, Wire().u8(2));
        EXPECT_EQ(third.values, sameQuestion ? std::vector{2} : std::vector<int>{}) << sameQuestion;
        server.reply(0x7A01, Wire().u8(3));
        EXPECT_THAT(third.values, ElementsAre(sameQuestion ? 2 : 3)) << sameQuestion;
        EXPECT_THAT(first.values, testing::IsEmpty());
        EXPECT_THAT(second.values, testing::IsEmpty());
        NewSendHandler::cleanAllNetMsg();
    }
}

// A store that undoes what it showed unless the server stated it after a mark: a late reply passed on to the same
// question asked after the mark holds the answer to the one asked before it, and states nothing after the mark.
TEST_F(NewSendHandlerTest, AReplyPassedOnToTheSameQuestionCountsAsAnsweringTheOlderSending) {
    TopMessage::getInstance();
    uint64_t mark = 0;
    std::vector<bool> after;
    struct Marker : Waiter {
        std::function<void(NormalNetMsg*)> heard;
        void onReceived(NormalNetMsg* message) override {
            Waiter::onReceived(message);
            heard(message);
        }
    };
    Marker first, second, third;
    for (Marker* marker : {&first, &second, &third}) {
        marker->heard = [&](NormalNetMsg* message) {
            after.push_back(NewSendHandler::statesSince(message, mark, StatementShows::noChange));
        };
    }
    leaveAYoungerTakenToBeAnswered(server, first, new EchoNetMsg(0x7A01, 1), second, new EchoNetMsg(0x7A01, 1), 1);
    ASSERT_EQ(second.unanswered, 1);

    mark = NewSendHandler::sendingMark();
    NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A01, 1), &third, true, true);
    server.reply(0x7A01, Wire().u8(2));  // the second's late answer, asked before the mark
    ASSERT_THAT(third.values, ElementsAre(2));
    EXPECT_THAT(after, ElementsAre(false));
    NewSendHandler::cleanAllNetMsg();

    // The ordinary case: a question asked after the mark and answered in time.
    after.clear();
    Marker fourth;
    fourth.heard = third.heard;
    mark = NewSendHandler::sendingMark();
    NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A01, 1), &fourth, true, true);
    server.reply(0x7A01, Wire().u8(3));
    ASSERT_THAT(fourth.values, ElementsAre(3));
    EXPECT_THAT(after, ElementsAre(true));
}

// The server answers the requests of one type in the order asked, but its order across types is not known: a statement
// of another type asked after a sending, and answered while the sending's reply has not come (in time or late), is the
// server's word since the sending only when it shows the change made, or a figure of the server's own that replaces
// what the sending showed. Once the sending's reply has come, it is in any case.
TEST_F(NewSendHandlerTest, AStatementOfAnotherTypeBeforeASlowReplyCountsOnlyWhenItShowsTheChange) {
    TopMessage::getInstance();
    struct Judge : Waiter {
        uint64_t mark = 0;
        std::vector<std::vector<bool>> judged;
        void onReceived(NormalNetMsg* message) override {
            Waiter::onReceived(message);
            judged.push_back({NewSendHandler::statesSince(message, mark, StatementShows::noChange),
                              NewSendHandler::statesSince(message, mark, StatementShows::theChange),
                              NewSendHandler::statesSince(message, mark, StatementShows::itsOwnFigure)});
        }
    };
    Waiter slow;
    NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A01), &slow, true, true);
    Judge statements;
    statements.mark = NewSendHandler::sendingMark() - 1;
    const auto state = [&](uint8_t value) {
        NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A03), &statements, true, true);
        server.reply(0x7A03, Wire().u8(value));
    };
    state(1);
    runOutWait();  // the slow one's wait runs out; its place stands
    ASSERT_EQ(slow.unanswered, 1);
    state(2);
    server.reply(0x7A01, Wire().u8(9));  // its late reply
    state(3);
    ASSERT_THAT(statements.values, ElementsAre(1, 2, 3));
    using Judged = std::vector<bool>;
    EXPECT_THAT(statements.judged,
                ElementsAre(Judged{false, true, true}, Judged{false, true, true}, Judged{true, true, true}));
}

// After a dropped request, a player who asks another question each time loses one reply per question, each told by
// its wait, and one who asks the same again has it; a reconnect starts afresh.
TEST_F(NewSendHandlerTest, AfterADroppedRequestOnlyAChangedQuestionCostsAReply) {
    TopMessage::getInstance();
    Waiter dropped;
    NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A01, 1), &dropped, true, true);
    server.expect(0x7A00, Wire().u8(1));
    runOutWait();
    const struct {
        uint8_t question;
        bool answered;
    } taps[] = {{2, false}, {2, true}, {3, false}, {3, true}, {3, true}};
    uint8_t value = 10;
    for (const auto& [question, answered] : taps) {
        Waiter waiter;
        NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A01, question), &waiter, true, true);
        server.expect(0x7A00, Wire().u8(question));
        server.reply(0x7A01, Wire().u8(value));
        if (answered) {
            EXPECT_THAT(waiter.values, ElementsAre(value)) << int{question};
        } else {
            EXPECT_THAT(waiter.values, testing::IsEmpty()) << int{question};
            runOutWait();
            NewSendHandler::checkNetMsgTimeout(0.5f);
            EXPECT_EQ(waiter.unanswered, 1) << int{question};
        }
        ++value;
    }
    NewSendHandler::cleanAllNetMsg();
    Waiter afterReconnect;
    NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A01, 4), &afterReconnect, true, true);
    server.reply(0x7A01, Wire().u8(20));
    EXPECT_THAT(afterReconnect.values, ElementsAre(20));

    // A place taken to be answered, also one whose message its owner keeps, shows nobody a reply that may answer a
    // younger question, and it ages out with the rest.
    Waiter droppedAgain;
    Waiter keptAsker;
    const auto kept = engine::makeRef<EchoNetMsg>(0x7A01, 5);
    kept->setAutoRelease(false);
    leaveAYoungerTakenToBeAnswered(server, droppedAgain, new EchoNetMsg(0x7A01, 1), keptAsker, kept.get(), 30);
    Waiter other;
    NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A01, 6), &other, true, true);
    server.reply(0x7A01, Wire().u8(31));
    EXPECT_THAT(keptAsker.values, testing::IsEmpty());
    EXPECT_THAT(other.values, testing::IsEmpty());
    runOutWait();
    NewSendHandler::checkNetMsgTimeout(0.5f);
    for (int pass = 0; pass < 18; ++pass) {
        NewSendHandler::checkNetMsgTimeout(20);
    }
    Waiter last;
    NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A01, 7), &last, true, true);
    server.reply(0x7A01, Wire().u8(32));
    EXPECT_THAT(last.values, ElementsAre(32));
    EXPECT_THAT(keptAsker.values, testing::IsEmpty());
}

// On a slow link, requests sent without a wait are answered in the order asked however long each has been under way.
TEST_F(NewSendHandlerTest, RequestsSentWithoutAWaitAreAnsweredInTheOrderAskedOnASlowLink) {
    TopMessage::getInstance();
    Waiter first;
    Waiter second;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &first);
    NewSendHandler::checkNetMsgTimeout(9);
    NewSendHandler::sendNetMsg(new EchoNetMsg, &second);
    NewSendHandler::checkNetMsgTimeout(2);
    server.reply(0x7A01, Wire().u8(1));
    server.reply(0x7A01, Wire().u8(2));
    EXPECT_THAT(first.values, ElementsAre(1));
    EXPECT_THAT(second.values, ElementsAre(2));

    // The same with a wait that the player then has on a later request of the type.
    Waiter unwaited;
    Waiter waited;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &unwaited);
    NewSendHandler::checkNetMsgTimeout(30);
    NewSendHandler::sendNetMsg(new EchoNetMsg, &waited, true, true);
    server.reply(0x7A01, Wire().u8(3));
    EXPECT_THAT(unwaited.values, ElementsAre(3));
    EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting());
    server.reply(0x7A01, Wire().u8(4));
    EXPECT_THAT(waited.values, ElementsAre(4));
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
    EXPECT_EQ(first.unanswered + second.unanswered + unwaited.unanswered + waited.unanswered, 0);
}

/// Asks about one thing, and its reply names that first.
class TopicNetMsg : public EchoNetMsg {
public:
    explicit TopicNetMsg(uint32_t topic) : topic_(topic) {}
    void read(NetPackage* package) override {
        named = package->popU32();
        value = package->popAnByte();
    }
    std::optional<uint64_t> asksAbout() const override { return topic_; }
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override { return reply.popU32(); }

    uint32_t named = 0;

private:
    uint32_t topic_;
};

Wire about(uint32_t topic, uint8_t value) {
    return Wire().u32(topic).u8(value);
}

TEST_F(NewSendHandlerTest, AReplyThatNamesWhatItAnswersGoesOnlyToARequestThatAskedAboutThat) {
    TopMessage::getInstance();
    // Late: the first item's detail is given up, another's is asked for, and the first one's reply comes after all.
    Waiter late;
    Waiter second;
    Waiter byId;
    NewSendHandler::addNetMsgListener(0x7A01, &byId);
    const engine::Weak<TopicNetMsg> lateRequest = new TopicNetMsg(1);
    NewSendHandler::sendNetMsg(lateRequest.get(), &late, true, true);
    runOutWait();
    NewSendHandler::sendNetMsg(new TopicNetMsg(2), &second, true, true);
    server.reply(0x7A01, about(1, 10));
    EXPECT_TRUE(lateRequest.expired()) << "its own reply completed it";
    EXPECT_THAT(second.values, testing::IsEmpty());
    EXPECT_THAT(late.values, testing::IsEmpty()) << "it was told that none would come";
    server.reply(0x7A01, about(2, 20));
    EXPECT_THAT(second.values, ElementsAre(20));

    // Lost: the first is never answered, and the next one gets its own reply.
    Waiter lost;
    NewSendHandler::sendNetMsg(new TopicNetMsg(3), &lost, true, true);
    runOutWait();
    Waiter next;
    NewSendHandler::sendNetMsg(new TopicNetMsg(4), &next, true, true);
    server.reply(0x7A01, about(4, 40));
    EXPECT_THAT(next.values, ElementsAre(40));

    // Stale: the requests under way were dropped (a change of map), and the old reply comes while a new one waits.
    Waiter dropped;
    Waiter afterwards;
    NewSendHandler::sendNetMsg(new TopicNetMsg(5), &dropped, true, true);
    NewSendHandler::cleanAllNetMsg();
    NewSendHandler::sendNetMsg(new TopicNetMsg(6), &afterwards, true, true);
    server.reply(0x7A01, about(5, 50));
    server.reply(0x7A01, about(6, 60));
    EXPECT_THAT(afterwards.values, ElementsAre(60));
    EXPECT_THAT(dropped.values, testing::IsEmpty());
    EXPECT_THAT(byId.values, ElementsAre(10, 20, 40, 60)) << "the stale reply answered nothing under way";

    // A failed reply names nothing, and goes by the order of asking.
    Waiter refused;
    NewSendHandler::sendNetMsg(new TopicNetMsg(7), &refused, true, true);
    server.refuse(0x7A01, "No");
    EXPECT_EQ(refused.values.size(), 1U);
    EXPECT_EQ(second.unanswered + next.unanswered + afterwards.unanswered + refused.unanswered, 0);
}

// Two items' details asked five seconds apart, the later answered first: the earlier one's wait takes the place of
// the answered one in the queue, and still runs out ten seconds after it was asked, not ten after the later one.
TEST_F(NewSendHandlerTest, AWaitLeftByAnAnsweredLaterQuestionRunsOutInItsOwnTime) {
    TopMessage& overlay = *TopMessage::getInstance();
    Waiter first;
    Waiter later;
    NewSendHandler::sendNetMsg(new TopicNetMsg(1), &first, true, true);
    overlay.update(5);
    NewSendHandler::sendNetMsg(new TopicNetMsg(2), &later, true, true);
    server.reply(0x7A01, about(2, 20));
    EXPECT_THAT(later.values, ElementsAre(20));
    EXPECT_TRUE(overlay.getIsNetWaitting()) << "the first is still waited for";
    overlay.update(4.9f);
    overlay.endRunOutWait();
    EXPECT_EQ(first.unanswered, 0);
    overlay.update(0.2f);
    overlay.endRunOutWait();
    EXPECT_EQ(first.unanswered, 1);
    EXPECT_FALSE(overlay.getIsNetWaitting());
    EXPECT_EQ(later.unanswered, 0);
}

// A question that the game asked for itself runs out while the player waits for another, which is then answered: the
// player is told nothing of the game's own question, as when it ran out alone; one that the player asked is told.
TEST_F(NewSendHandlerTest, AQuestionTheGameAskedForItselfThatRanOutIsNotToldWhenTheNextIsAnswered) {
    TopMessage& overlay = *TopMessage::getInstance();
    for (const bool forItself : {true, false}) {
        SCOPED_TRACE(forItself ? "asked for itself" : "asked by the player");
        Waiter own;
        Waiter next;
        auto* asked = new EchoNetMsg(0x7A05);
        NewSendHandler::sendNetMsg(asked, &own, true, false);
        if (forItself) {
            NewSendHandler::askedForItself(asked);
        }
        overlay.update(5);
        NewSendHandler::sendNetMsg(new EchoNetMsg, &next, true, true);
        overlay.update(5.1f);
        overlay.endRunOutWait();
        EXPECT_EQ(own.unanswered, 1);
        EXPECT_TRUE(overlay.getIsNetWaitting()) << "the next is still waited for";
        EXPECT_EQ(overlay.getWarning(), "") << "told while the player still waits";
        server.reply(0x7A01, Wire().u8(1));
        EXPECT_THAT(next.values, ElementsAre(1));
        EXPECT_FALSE(overlay.hasWaits());
        EXPECT_EQ(overlay.getWarning().empty(), forItself) << "the time-out text, or nothing";
        server.takeRequests();
    }
}

// The player gave up on one item's detail and asked for another's; the first one's refusal, which names nothing, comes
// late. It keeps the order of asking, so the second window is not told that its item is gone, and its own reply still
// finds it by name.
TEST_F(NewSendHandlerTest, ALateRefusalOfANamedQuestionEndsThatQuestionAndNotTheOneAskedAfterIt) {
    TopMessage::getInstance();
    Waiter gaveUp;
    Waiter next;
    const engine::Weak<TopicNetMsg> first = new TopicNetMsg(1);
    NewSendHandler::sendNetMsg(first.get(), &gaveUp, true, true);
    runOutWait();
    NewSendHandler::sendNetMsg(new TopicNetMsg(2), &next, true, true);
    server.refuse(0x7A01, "That item is gone");
    EXPECT_TRUE(first.expired());
    EXPECT_THAT(next.values, testing::IsEmpty());
    EXPECT_NE(TopMessage::getInstance()->getWarning(), "That item is gone") << "the player waits for another item";
    EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting());
    EXPECT_THAT(gaveUp.values, testing::IsEmpty()) << "it was told that none would come";
    server.reply(0x7A01, about(2, 20));
    EXPECT_THAT(next.values, ElementsAre(20));
    runOutWait();
    EXPECT_EQ(next.unanswered, 0);
}

// No spinner stays for a question that nobody asks any more, or that was answered while another's wait ran.
TEST_F(NewSendHandlerTest, AWaitEndsWithTheQuestionThatNobodyAsksAnyMoreOrThatWasAnswered) {
    TopMessage& overlay = *TopMessage::getInstance();
    Waiter window;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &window, true, true);
    NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A03), &window, true, true);
    NewSendHandler::removeNetMsgListener(&window);
    EXPECT_FALSE(overlay.hasWaits());
    EXPECT_FALSE(overlay.getIsNetWaitting());
    EXPECT_EQ(overlay.getWarning(), "");
    NewSendHandler::cleanAllNetMsg();

    Waiter first;
    Waiter second;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &first, true, true);
    NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A03), &second, true, true);
    server.refuse(0x7A03, "Sold out");
    EXPECT_EQ(overlay.getWarning(), "Sold out");
    EXPECT_TRUE(overlay.getIsNetWaitting());
    server.reply(0x7A01, Wire().u8(2));
    EXPECT_THAT(first.values, ElementsAre(2));
    EXPECT_FALSE(overlay.hasWaits());
    runOutWait();
    EXPECT_EQ(first.unanswered + second.unanswered, 0);
    EXPECT_EQ(overlay.getWarning(), "Sold out");

    // Requests dropped for a reconnect take their waits with them.
    NewSendHandler::sendNetMsg(new EchoNetMsg, &first, true, true);
    NewSendHandler::cleanAllNetMsg();
    EXPECT_FALSE(overlay.hasWaits());
    EXPECT_EQ(first.unanswered, 1);
}

// A listener that leaves one message is off every sending of it, also the one sent before, and a sending that it leaves
// without a listener is waited for no more.
TEST_F(NewSendHandlerTest, AListenerThatLeavesAMessageHearsNoneOfItsSendingsAndEndsTheirWait) {
    TopMessage& overlay = *TopMessage::getInstance();
    Waiter first;
    Waiter second;
    const auto kept = engine::makeRef<EchoNetMsg>();
    NewSendHandler::sendNetMsg(kept, &first, true, true);
    NewSendHandler::sendNetMsg(kept, &second);
    NewSendHandler::removeNetMsgListener(kept.get(), &first);
    EXPECT_FALSE(overlay.hasWaits());
    server.reply(0x7A01, Wire().u8(1));
    server.reply(0x7A01, Wire().u8(2));
    EXPECT_THAT(first.values, testing::IsEmpty());
    // The first sending kept its place, which stands for the second's: the same question, byte for byte, has the first
    // answer that comes, whether the server dropped the first or not.
    EXPECT_THAT(second.values, ElementsAre(1));

    // Nor is it told that no reply comes, when another who hears that first makes it leave.
    Teller remover;
    NewSendHandler::sendNetMsg(kept, &remover);
    NewSendHandler::addNetMsgListener(kept.get(), &first);
    remover.onTold = [&] { NewSendHandler::removeNetMsgListener(kept.get(), &first); };
    NewSendHandler::cleanAllNetMsg();
    EXPECT_EQ(remover.unanswered, 1);
    EXPECT_EQ(first.unanswered, 0);
}

// A reply that names what no request under way asks about (a stale one, one the server sends unasked) is not the
// answer that the front wait waits for: the spinner stays, and the request still runs out in its own time.
TEST_F(NewSendHandlerTest, AReplyThatAnswersNothingUnderWayLeavesTheWaitOfAnotherQuestion) {
    TopMessage& overlay = *TopMessage::getInstance();
    Waiter window;
    NewSendHandler::sendNetMsg(new TopicNetMsg(2), &window, true, true);
    server.reply(0x7A01, about(1, 10));
    EXPECT_TRUE(overlay.getIsNetWaitting());
    runOutWait();
    EXPECT_EQ(window.unanswered, 1);

    Waiter answered;
    NewSendHandler::sendNetMsg(new TopicNetMsg(3), &answered, true, true);
    server.reply(0x7A01, about(1, 10));
    server.reply(0x7A01, about(3, 30));
    EXPECT_THAT(answered.values, ElementsAre(30));
    EXPECT_FALSE(overlay.getIsNetWaitting());
    runOutWait();
    EXPECT_EQ(answered.unanswered, 0);
}

// Two touches on one bag item, once the spinner was closed early: the bag keeps one request for the item, and each
// window that asked with it hears its own answer, or that there is none.
TEST_F(NewSendHandlerTest, AKeptRequestSentAgainBeforeItsReplyAnswersEachSendingsOwnListener) {
    TopMessage::getInstance();
    const auto kept = engine::makeRef<EchoNetMsg>();
    kept->setAutoRelease(false);
    Waiter firstWindow;
    Waiter secondWindow;
    NewSendHandler::sendNetMsg(kept, &firstWindow, true, true);
    TopMessage::getInstance()->closeNetWaiting();
    NewSendHandler::sendNetMsg(kept, &secondWindow, true, true);
    server.reply(0x7A01, Wire().u8(1));
    server.reply(0x7A01, Wire().u8(2));
    EXPECT_THAT(firstWindow.values, ElementsAre(1));
    EXPECT_THAT(secondWindow.values, ElementsAre(2));

    NewSendHandler::sendNetMsg(kept, &firstWindow, true, true);
    NewSendHandler::sendNetMsg(kept, &secondWindow, true, true);
    runOutWait();
    runOutWait();
    EXPECT_EQ(firstWindow.unanswered, 1);
    EXPECT_EQ(secondWindow.unanswered, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1);
}

// A wait that something else closed (a voice clip that arrives, a purchase) does not stand for a later request of the
// same type: when the later wait runs out, it is for its own request only.
TEST_F(NewSendHandlerTest, AWaitRunsOutForItsOwnRequestEvenAfterAnEarlierOneWasClosed) {
    TopMessage::getInstance();
    Waiter closedEarly;
    Waiter later;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &closedEarly, true, true);
    TopMessage::getInstance()->closeNetWaiting();
    NewSendHandler::sendNetMsg(new EchoNetMsg, &later, true, true);
    runOutWait();
    EXPECT_EQ(later.unanswered, 1);
    EXPECT_EQ(closedEarly.unanswered, 0);

    // Left without a wait, the first is given up as quietly once a wait would have run out.
    NewSendHandler::checkNetMsgTimeout(9);
    EXPECT_EQ(closedEarly.unanswered, 0);
    NewSendHandler::checkNetMsgTimeout(1.5f);
    EXPECT_EQ(closedEarly.unanswered, 1);
    EXPECT_EQ(later.unanswered, 1);
}

TEST_F(NewSendHandlerTest, AnsweredOrUnwaitedRequestsAreNotGivenUpWhenAWaitRunsOut) {
    TopMessage::getInstance();
    Waiter answered;
    Waiter unwaited;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &answered, true, true);
    NewSendHandler::sendNetMsg(new EchoNetMsg, &unwaited);
    server.reply(0x7A01, Wire().u8(1));
    runOutWait();
    EXPECT_THAT(answered.values, ElementsAre(1));
    EXPECT_EQ(answered.unanswered, 0);
    EXPECT_EQ(unwaited.unanswered, 0);
}

// A question that its asker leaves with the player, as a window that sends and closes does, keeps its wait when the
// asker goes, and its refusal is shown all the same: waited for, sent without a wait, or after something else closed
// the wait. The asker, gone, hears nothing of it.
TEST_F(NewSendHandlerTest, AQuestionLeftWithThePlayerIsToldWhenItsAskerHasGone) {
    TopMessage& overlay = *TopMessage::getInstance();
    enum class Wait { Kept, None, ClosedEarly };
    for (const Wait wait : {Wait::Kept, Wait::None, Wait::ClosedEarly}) {
        SCOPED_TRACE(wait == Wait::Kept   ? "waited for"
                     : wait == Wait::None ? "without a wait"
                                          : "its wait closed early");
        overlay.setWarning("-", 0xff0000, 2);
        auto asker = engine::makeRef<Waiter>();
        auto* question = new EchoNetMsg;
        NewSendHandler::sendNetMsg(question, asker.get(), wait != Wait::None, true);
        NewSendHandler::outliveAsker(question);
        asker.reset();
        EXPECT_EQ(overlay.hasWaits(), wait != Wait::None) << "the wait goes on without its asker";
        if (wait == Wait::ClosedEarly) {
            overlay.closeNetWaiting();
        }
        server.refuse(0x7A01, "Sold out");
        EXPECT_EQ(overlay.getWarning(), "Sold out");
        EXPECT_FALSE(overlay.hasWaits());
    }

    // Answered, it ends its wait without a word.
    overlay.setWarning("-", 0xff0000, 2);
    auto asker = engine::makeRef<Waiter>();
    auto* question = new EchoNetMsg;
    NewSendHandler::sendNetMsg(question, asker.get(), true, true);
    NewSendHandler::outliveAsker(question);
    asker.reset();
    server.reply(0x7A01, Wire().u8(1));
    EXPECT_FALSE(overlay.hasWaits());
    EXPECT_EQ(overlay.getWarning(), "-");
}

// A sending belongs to the link that it was written on. However that link ends, no reply read after answers it, not
// even one given up that kept its place, and its listeners hear once that none comes; the same asked again on the new
// link has the first reply. One answered in time hears its reply and nothing more.
TEST_F(NewSendHandlerTest, ARequestOfAnEndedLinkTakesNoReplyOfTheNext) {
    TopMessage::getInstance();
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"a logout that keeps the connection", [&] { connection.beginLink(); }},
        {"a new connection", [&] { server.connectClient(); }},
        {"a reconnect", [] { NewSendHandler::cleanAllNetMsg(); }},
    };
    for (const auto& [way, end] : ends) {
        Waiter answered;
        NewSendHandler::sendNetMsg(new EchoNetMsg, &answered, true, true);
        server.reply(0x7A01, Wire().u8(1));
        Waiter givenUp;
        NewSendHandler::sendNetMsg(new EchoNetMsg, &givenUp, true, true);
        runOutWait();
        Waiter waiting;
        const auto kept = engine::makeRef<EchoNetMsg>();
        kept->setAutoRelease(false);
        NewSendHandler::sendNetMsg(kept, &waiting);
        server.takeRequests();

        end();
        Waiter next;
        NewSendHandler::sendNetMsg(new EchoNetMsg, &next, true, true);
        server.expect(0x7A00, Wire().u8(42));
        server.reply(0x7A01, Wire().u8(7));
        EXPECT_THAT(next.values, ElementsAre(7)) << way;
        EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting()) << way;
        EXPECT_THAT(answered.values, ElementsAre(1)) << way;
        EXPECT_THAT(givenUp.values, testing::IsEmpty()) << way;
        EXPECT_THAT(waiting.values, testing::IsEmpty()) << way;
        NewSendHandler::cleanNetMsg(0x7A01);
        EXPECT_EQ(answered.unanswered, 0) << way;
        EXPECT_EQ(givenUp.unanswered, 1) << way;
        EXPECT_EQ(waiting.unanswered, 1) << way << ": told when its link ended, and only then";
        EXPECT_EQ(next.unanswered, 0) << way;
    }
}

// A place taken to be answered, of a message that its owner keeps, hears a reply only where it can answer nothing but
// its own question: when the only later sending of its type is taken to be answered too and asked something else, the
// reply may be that one's, and reaches no window.
TEST_F(NewSendHandlerTest, AKeptPlaceTakenToBeAnsweredHearsNoReplyThatMayAnswerAnotherQuestion) {
    TopMessage::getInstance();
    for (const bool sameQuestion : {false, true}) {
        Waiter dropped[2];
        for (Waiter& left : dropped) {
            NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A01, 1), &left, true, true);
            runOutWait();
        }
        Waiter keptAsker;
        const auto kept = engine::makeRef<EchoNetMsg>(0x7A01, 5);
        kept->setAutoRelease(false);
        NewSendHandler::sendNetMsg(kept, &keptAsker, true, true);
        server.reply(0x7A01, Wire().u8(1));  // the first dropped place's, or the kept one's
        Waiter other;
        NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A01, sameQuestion ? 5 : 6), &other, true, true);
        server.reply(0x7A01, Wire().u8(2));  // the second's, or the other's
        runOutWait();
        runOutWait();
        ASSERT_EQ(keptAsker.unanswered, 1) << sameQuestion;
        ASSERT_EQ(other.unanswered, 1) << sameQuestion;

        server.reply(0x7A01, Wire().u8(3));
        EXPECT_EQ(keptAsker.values, sameQuestion ? std::vector{3} : std::vector<int>{}) << sameQuestion;
        EXPECT_THAT(other.values, testing::IsEmpty()) << sameQuestion;
        NewSendHandler::cleanAllNetMsg();
    }
}

// A window closed before its reply and opened again asks the same question, byte for byte: the first reply that comes
// answers it, whether the server dropped the first question or only answers late, and also when the first one's
// message is gone. One that asks something else waits for its own reply, and loses it to the closed window's place
// if the server dropped that.
TEST_F(NewSendHandlerTest, AQuestionAskedAgainAfterItsAskerWentHasTheFirstReplyThatComes) {
    TopMessage::getInstance();
    const struct {
        const char* way;
        uint8_t question;
        bool destroyed;
        bool dropped;
        std::vector<int> shown;
    } cases[] = {
        {"the same question, the first dropped", 1, false, true, {10}},
        {"the same question, the first late", 1, false, false, {10}},
        {"the same question, the first's message gone", 1, true, true, {10}},
        {"another question, the first dropped", 2, false, true, {}},
        {"another question, the first late", 2, false, false, {11}},
    };
    for (const auto& [way, question, destroyed, dropped, shown] : cases) {
        Waiter closed;
        auto first = engine::makeRef<EchoNetMsg>(0x7A01, 1);
        first->setAutoRelease(!destroyed);
        NewSendHandler::sendNetMsg(first, &closed, true, true);
        NewSendHandler::removeNetMsgListener(&closed);
        first.reset();
        Waiter reopened;
        NewSendHandler::sendNetMsg(new EchoNetMsg(0x7A01, question), &reopened, true, true);
        server.reply(0x7A01, Wire().u8(10));
        if (!dropped) {
            server.reply(0x7A01, Wire().u8(11));
        }
        runOutWait();
        NewSendHandler::checkNetMsgTimeout(0.5f);
        EXPECT_EQ(reopened.values, shown) << way;
        EXPECT_EQ(reopened.unanswered, shown.empty() ? 1 : 0) << way;
        EXPECT_THAT(closed.values, testing::IsEmpty()) << way;
        NewSendHandler::cleanAllNetMsg();
    }
}

// The overlay counts its waits down in every frame, while the game scene hands over what came three times a second: a
// reply that came in between is handed to its request before that is given up.
using DataPumpTest = rig::GameTest;

TEST_F(DataPumpTest, AReplyThatCameBeforeAWaitRanOutAnswersItsRequest) {
    TopMessage& overlay = *TopMessage::getInstance();
    const std::string noAnswer = "The server does not answer. Please try again.";
    Waiter waited;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &waited, true, true);
    overlay.update(9.9f);
    server.sendRaw(rig::serverFrame(0x7A01, Wire().u8(1)), 1);
    overlay.update(0.2f);
    EXPECT_TRUE(overlay.getIsNetWaitting());
    DataProcess().processAllData(0.3f);
    EXPECT_THAT(waited.values, ElementsAre(1));
    EXPECT_EQ(waited.unanswered, 0);
    EXPECT_FALSE(overlay.hasWaits());
    EXPECT_EQ(overlay.getWarning(), "");

    // The same for a wait that something closed early, which is given up ten seconds later.
    Waiter closedEarly;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &closedEarly, true, true);
    overlay.closeNetWaiting();
    DataProcess().processAllData(9.9f);
    server.sendRaw(rig::serverFrame(0x7A01, Wire().u8(2)), 1);
    DataProcess().processAllData(0.3f);
    EXPECT_THAT(closedEarly.values, ElementsAre(2));
    EXPECT_EQ(closedEarly.unanswered, 0);

    // With nothing received, the wait ends at the next pass, unanswered; where nothing hands packages over, a second
    // after its time.
    Waiter unanswered;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &unanswered, true, true);
    overlay.update(10.5f);
    EXPECT_EQ(unanswered.unanswered, 0);
    DataProcess().processAllData(0.3f);
    EXPECT_EQ(unanswered.unanswered, 1);
    EXPECT_EQ(overlay.getWarning(), noAnswer);
    Waiter unpumped;
    NewSendHandler::sendNetMsg(new EchoNetMsg, &unpumped, true, true);
    overlay.update(10.5f);
    overlay.update(0.4f);
    EXPECT_EQ(unpumped.unanswered, 0);
    overlay.update(0.2f);
    EXPECT_EQ(unpumped.unanswered, 1);
    EXPECT_FALSE(overlay.hasWaits());
    server.takeRequests();
}

/// A request that spends money or diamonds, for the item that it names.
class PaidEchoNetMsg : public EchoNetMsg {
public:
    using EchoNetMsg::EchoNetMsg;
    bool isPurchase() const override { return true; }
};

// The same purchase, once the link that it was written on has ended, is a new one: the old link answers nothing more,
// so it is sent on the new link, however that link ended, and the player is not told it was not asked again.
TEST_F(NewSendHandlerTest, APurchaseAskedAgainOnANewLinkIsSent) {
    const std::string kNotAskedAgain = TextId{TextTable::Shop, 22}.text();
    TopMessage& overlay = *TopMessage::getInstance();
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"a logout that keeps the connection", [&] { connection.beginLink(); }},
        {"a new connection", [&] { server.connectClient(); }},
        {"a reconnect", [] { NewSendHandler::cleanAllNetMsg(); }},
    };
    for (const auto& [way, end] : ends) {
        overlay.setWarning("", 0, 0);
        Waiter first;
        Waiter again;
        NewSendHandler::sendNetMsg(new PaidEchoNetMsg, &first, true, true);
        server.expect(0x7A00, Wire().u8(42));
        runOutWait();
        end();
        NewSendHandler::sendNetMsg(new PaidEchoNetMsg, &again, true, true);
        server.expect(0x7A00, Wire().u8(42));
        EXPECT_NE(overlay.getWarning(), kNotAskedAgain) << way;
        server.reply(0x7A01, Wire().u8(5));
        EXPECT_THAT(again.values, ElementsAre(5)) << way;
        NewSendHandler::cleanAllNetMsg();
        server.takeRequests();
    }
}

// Sent twice, a purchase may be paid twice: the same one asked again, byte for byte, while the first still stands
// unanswered on the link (its wait run out or not) is not sent, and the player is told why. Once the first is answered,
// or for another item, or for a request that spends nothing, it is sent as any is.
TEST_F(NewSendHandlerTest, APurchaseAskedAgainBeforeItsReplyCameIsNotSentTwice) {
    // The game's words, which the journeys read in full: this rig holds no text table.
    const std::string kNotAskedAgain = TextId{TextTable::Shop, 22}.text();
    TopMessage& overlay = *TopMessage::getInstance();
    const struct {
        const char* name;
        bool paid;
        bool waitRunsOut;
        uint8_t secondItem;
        bool sentAgain;
    } cases[] = {
        {"the same purchase while its wait stands", true, false, 42, false},
        {"the same purchase after its wait ran out", true, true, 42, false},
        {"a purchase of another item", true, true, 43, true},
        {"the same request that spends nothing", false, true, 42, true},
    };
    for (const auto& each : cases) {
        overlay.setWarning("", 0, 0);
        Waiter first;
        Waiter second;
        // Kept by its window, which sends it again on a second tap, as the fee dialog does.
        const engine::Ref<EchoNetMsg> kept =
            each.paid ? engine::makeRef<PaidEchoNetMsg>() : engine::makeRef<EchoNetMsg>();
        NewSendHandler::sendNetMsg(kept, &first, true, true);
        server.expect(0x7A00, Wire().u8(42));
        if (each.waitRunsOut) {
            runOutWait();
        }
        kept->question = each.secondItem;
        NewSendHandler::sendNetMsg(kept, &second, true, true);
        if (each.sentAgain) {
            server.expect(0x7A00, Wire().u8(each.secondItem));
            EXPECT_NE(overlay.getWarning(), kNotAskedAgain) << each.name;
        } else {
            server.expectNothing();
            EXPECT_EQ(overlay.getWarning(), kNotAskedAgain) << each.name;
        }
        EXPECT_EQ(NewSendHandler::heldSendings(), each.sentAgain ? 2u : 1u) << each.name;
        NewSendHandler::cleanAllNetMsg();
        server.takeRequests();
    }

    // Its reply came: the next purchase of the same item is a new one, and it is sent.
    Waiter buyer;
    auto* once = new PaidEchoNetMsg;
    NewSendHandler::sendNetMsg(once, &buyer, true, true);
    server.reply(0x7A01, Wire().u8(1));
    NewSendHandler::sendNetMsg(new PaidEchoNetMsg, &buyer, true, true);
    server.expect(0x7A00, Wire().u8(42));
    server.expect(0x7A00, Wire().u8(42));
    EXPECT_THAT(buyer.values, ElementsAre(1));
    NewSendHandler::cleanAllNetMsg();
}

}  // namespace
}  // namespace velora
