#include <gtest/gtest.h>

#include "Classes/net/MessageListeners.h"
#include "Classes/net/NormalNetMsg.h"
#include "tests/support/game/Messages.h"

namespace velora {
namespace {

using testing::ElementsAre;

constexpr uint16_t kReply = 0x7A01;
constexpr uint16_t kOther = 0x7B01;

std::vector<std::string> heard;

/// A request whose reply is one byte.
class ValueNetMsg : public NormalNetMsg {
public:
    explicit ValueNetMsg(uint16_t response = kReply) : NormalNetMsg(0x7A00, response) {}
    void read(NetPackage* package) override { value = package->popAnByte(); }

    int value = 0;
};

/// Notes what it hears in `heard`, and then does what the test wants.
class Ear : public engine::Object, public NetMsgListener {
public:
    explicit Ear(std::string name, std::function<void()> action = nullptr)
        : name_(std::move(name)), action_(std::move(action)) {}

    void onReceived(NormalNetMsg* message) override {
        heard.push_back(name_ + " " + std::to_string(static_cast<ValueNetMsg*>(message)->value));
        act();
    }
    void onUnanswered(NormalNetMsg*) override {
        heard.push_back(name_ + " unanswered");
        act();
    }
    void onAsked(NormalNetMsg*) override {
        heard.push_back(name_ + " asked");
        act();
    }
    void onCallBack(NormalNetMsg*) {
        heard.push_back(name_ + " back");
        act();
    }

private:
    void act() {
        if (action_) {
            action_();
        }
    }

    std::string name_;
    std::function<void()> action_;
};

/// The listeners on their own, with sendings held in an order of their own: no dispatcher, no socket.
class MessageListenersTest : public testing::Test {
protected:
    MessageListenersTest() { heard.clear(); }

    /// A sending of a message that the test keeps, with `own` as its own listeners.
    Sending& sent(std::initializer_list<NetMsgListener*> own, bool autoRelease = true, uint16_t type = kReply) {
        messages_.push_back(engine::makeRef<ValueNetMsg>(type));
        ValueNetMsg* message = messages_.back().get();
        message->setAutoRelease(autoRelease);
        for (NetMsgListener* listener : own) {
            message->addListener(listener);
            listeners.noteListened(message);
        }
        return order.place(message, 1, {});
    }

    void deliver(Sending& request, uint8_t value) {
        request.message->retain();  // the reference that the dispatcher owns, which delivering releases
        listeners.deliver(request.message, rig::receivedPackage(kReply, rig::Wire().u8(value)).get(),
                          request.listeners(), request.ticket);
    }

private:
    std::vector<engine::Ref<ValueNetMsg>> messages_;

protected:
    SendingOrder order;
    MessageListeners listeners;
};

// A listener registered both ways hears once; one that another takes off before its turn does not hear; a call-back
// that is to run once, or whose target has gone, runs no more.
TEST_F(MessageListenersTest, AReplyReachesTheIdsListenersThenTheOwnThenTheCallBacksEachOnce) {
    Ear own("own");
    auto late = std::make_unique<Ear>("late");
    Ear byId("id"), both("both", [&] { listeners.removeFromMessages(late.get(), order.sendings()); });
    Ear once("once"), always("always");
    auto gone = std::make_unique<Ear>("gone");
    listeners.addToId(kReply, &byId);
    listeners.addToId(kReply, &both);
    listeners.addToId(kOther, &own);
    listeners.addCallBack(kReply, &once, static_cast<SEL_NetMessageNotify>(&Ear::onCallBack), true);
    listeners.addCallBack(kReply, &always, static_cast<SEL_NetMessageNotify>(&Ear::onCallBack), false);
    listeners.addCallBack(kReply, gone.get(), static_cast<SEL_NetMessageNotify>(&Ear::onCallBack), false);
    gone.reset();

    deliver(sent({&own, &both, late.get()}), 7);
    EXPECT_THAT(heard, ElementsAre("id 7", "both 7", "own 7", "once back", "always back"));

    heard.clear();
    deliver(sent({}), 8);
    EXPECT_THAT(heard, ElementsAre("id 8", "both 8", "always back"));
}

// Told once, and in the meantime the news is what the dispatcher says of it; a listener that another's news takes off
// is not told. The listeners leave a sending that the dispatcher owns, and stay on one that its owner keeps.
TEST_F(MessageListenersTest, ASendingsOwnListenersHearOnceThatNoReplyComesUnlessTheyGoMeanwhile) {
    for (const bool kept : {false, true}) {
        heard.clear();
        auto second = std::make_unique<Ear>("second");
        Sending* request = nullptr;
        std::optional<MessageListeners::Loss> loss;
        uint64_t ticket = 0;
        Ear first("first", [&] {
            const MessageListeners::Delivery* news = listeners.findDelivery(request->message);
            loss = news->loss;
            ticket = news->ticket;
            // What a listener that goes does in its destructor.
            listeners.removeFromMessages(second.get(), order.sendings());
            second.reset();
        });
        request = &sent({&first, second.get()}, !kept);

        listeners.tellUnanswered(*request, MessageListeners::Loss::agedOut);
        EXPECT_THAT(heard, ElementsAre("first unanswered")) << kept;
        EXPECT_EQ(loss, MessageListeners::Loss::agedOut);
        EXPECT_EQ(ticket, request->ticket);
        EXPECT_EQ(listeners.findDelivery(request->message), nullptr);
        EXPECT_EQ(request->listeners().contains(static_cast<NetMsgListener*>(&first)), kept);
    }
}

TEST_F(MessageListenersTest, ALeavingListenerLeavesOnlyTheSendingsOfTheIdItLeaves) {
    Ear ear("ear");
    const Sending& ofId = sent({&ear});
    const Sending& ofOther = sent({&ear}, true, kOther);
    listeners.addToId(kReply, &ear);
    listeners.addToId(kOther, &ear);
    listeners.removeFromId(kReply, &ear, order.sendings());
    EXPECT_FALSE(ofId.listeners().contains(static_cast<NetMsgListener*>(&ear)));
    EXPECT_TRUE(ofOther.listeners().contains(static_cast<NetMsgListener*>(&ear)));

    listeners.removeFromIds(&ear);
    listeners.removeFromMessages(&ear, order.sendings());
    EXPECT_TRUE(ofOther.listeners().empty());
    EXPECT_TRUE(listeners.types(order.sendings()).empty());
}

// Who joins every sending of a request becomes one of its own listeners and hears that it was asked, as its sender;
// one added to a message under way has joined it; a listener that leaves the ids joins no more.
TEST_F(MessageListenersTest, AJoinerHearsEverySendingOfItsRequestAndOneAddedUnderWayHasJoinedIt) {
    const auto joining = [&](const char* name) {
        heard.push_back(std::string(name) + (listeners.isJoining() ? " joining" : " sending"));
    };
    Ear store("store", [&] { joining("store"); }), other("other"), late("late", [&] { joining("late"); }), idle("idle");
    listeners.addJoiner(0x7A00, &store);
    listeners.addJoiner(0x7C00, &other);
    Sending& request = sent({});
    listeners.addJoiners(request.message);
    listeners.addToMessage(request.message, &late, true);
    listeners.addToMessage(request.message, &idle, false);
    EXPECT_THAT(heard, ElementsAre("store asked", "store sending", "late asked", "late joining"));
    EXPECT_FALSE(listeners.isJoining());

    heard.clear();
    deliver(request, 4);
    EXPECT_THAT(heard, ElementsAre("store 4", "store sending", "late 4", "late sending", "idle 4"));

    heard.clear();
    listeners.removeFromIds(&store);
    listeners.addJoiners(sent({}).message);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace velora
