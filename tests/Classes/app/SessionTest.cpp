#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <string>
#include <vector>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/net/NetMsgListener.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/story/miniworld/script/MiniLuaObjects.h"
#include "Classes/units/avatars/ParticleManage.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/update/cache/MyTexture2DManager.h"
#include "Classes/update/download/DownLoadResources.h"
#include "desktop/game/FaultWatch.h"
#include "platform/engine/base/Ref.h"
#include "tests/support/engine/Afresh.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/graphics/map/CMapMeta.h"

namespace velora {
namespace {

std::string ended;

/// Stands in a slot of the login for a store, and notes its end.
struct Probe {
    explicit Probe(std::string name) : name(std::move(name)) {}
    ~Probe() { ended += name + " "; }
    std::string name;
};

Probe* hold(LoginStore slot, Probe* (*make)(), void (*end)(Probe*) = nullptr) {
    return LoginSession::hold<Probe>(slot, make, nullptr, end);
}

bool renews = true;

/// Puts a new one in its place as it ends, as the player's record does.
void renew(Probe* old) {
    delete old;
    if (renews) {
        hold(LoginStore::strengthen, [] { return new Probe("new strengthen"); }, &renew);
    }
}

TEST(SessionTest, ALoginEndsItsStoresInTheOrderThatItNamesAndMakesThemAgainWhenAsked) {
    ended.clear();
    hold(LoginStore::cookies, [] { return new Probe("cookies"); });
    Probe* chat = hold(LoginStore::chat, [] { return new Probe("chat"); });
    EXPECT_EQ(hold(LoginStore::chat, [] { return new Probe("another"); }), chat);
    LoginSession::end();
    EXPECT_EQ(ended, "chat cookies ");
    EXPECT_EQ(LoginSession::existing<Probe>(LoginStore::chat), nullptr);
    LoginSession::open();
    EXPECT_EQ(hold(LoginStore::chat, [] { return new Probe("next"); })->name, "next");
    LoginSession::end();
    LoginSession::open();
}

// Between a login's end and the next login's start, whatever asks for a store of the login is what is left of the one
// that ended: it is made all the same, and the one who asked is named, once for the store made.
TEST(SessionTest, AStoreAskedForAfterItsLoginEndedNamesWhoAskedUntilTheNextLoginOpens) {
    std::vector<std::string> reports;
    LoginSession::onAskedWhileClosed(
        [&](int slot, const std::string& caller) { reports.push_back(std::to_string(slot) + " " + caller); });
    LoginSession::end();
    EXPECT_FALSE(LoginSession::isOpen());
    EXPECT_EQ(hold(LoginStore::chat, [] { return new Probe("late"); })->name, "late");
    hold(LoginStore::chat, [] { return new Probe("again"); });  // found, not made
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], testing::StartsWith("0 "));
    EXPECT_THAT(reports[0], testing::HasSubstr("hold("));
    EXPECT_EQ(LoginSession::existing<Probe>(LoginStore::cookies), nullptr);  // looking makes nothing, and is quiet
    EXPECT_EQ(reports.size(), 1u);

    LoginSession::end();
    LoginSession::open();
    hold(LoginStore::chat, [] { return new Probe("next"); });
    EXPECT_EQ(reports.size(), 1u);
    LoginSession::onAskedWhileClosed(nullptr);
    LoginSession::end();
    LoginSession::open();
}

// A login closed as its player leaves keeps its stores for what goes with it, which finds them and makes none
// unnoticed; they end, in their order, as the next login opens, which finds none of them.
TEST(SessionTest, AClosedLoginKeepsItsStoresForWhatGoesWithItUntilTheNextOpens) {
    ended.clear();
    std::vector<int> reports;
    LoginSession::onAskedWhileClosed([&](int slot, const std::string&) { reports.push_back(slot); });
    Probe* chat = hold(LoginStore::chat, [] { return new Probe("chat"); });
    hold(LoginStore::cookies, [] { return new Probe("cookies"); });
    LoginSession::close();
    EXPECT_FALSE(LoginSession::isOpen());
    EXPECT_EQ(hold(LoginStore::chat, [] { return new Probe("again"); }), chat);
    EXPECT_THAT(reports, testing::IsEmpty());
    hold(LoginStore::strengthen, [] { return new Probe("late"); });
    EXPECT_THAT(reports, testing::ElementsAre(static_cast<int>(LoginStore::strengthen)));
    EXPECT_EQ(ended, "");

    LoginSession::open();
    EXPECT_TRUE(LoginSession::isOpen());
    EXPECT_EQ(ended, "chat late cookies ");
    EXPECT_EQ(LoginSession::existing<Probe>(LoginStore::chat), nullptr);
    // Opened again, an open login keeps what it holds.
    hold(LoginStore::chat, [] { return new Probe("next"); });
    LoginSession::open();
    EXPECT_EQ(LoginSession::existing<Probe>(LoginStore::chat)->name, "next");
    LoginSession::onAskedWhileClosed(nullptr);
    LoginSession::end();
    LoginSession::open();
}

// The rig makes a store asked for after its login ended a fault of the test in every fixture, also one without a
// screen or a server, and a watch that hears it for a while gives it back.
TEST(SessionTest, AStoreAskedForAfterItsLoginEndedFailsTheTest) {
    LoginSession::end();
    EXPECT_NONFATAL_FAILURE(hold(LoginStore::chat, [] { return new Probe("late"); }),
                            "was asked for after its login ended");
    {
        const desktop::FaultWatch watch;
    }
    EXPECT_NONFATAL_FAILURE(hold(LoginStore::cookies, [] { return new Probe("later"); }),
                            "was asked for after its login ended");
    LoginSession::end();
    LoginSession::open();
}

// The run's end is the process's: nothing follows it that its stores could be kept for.
TEST(SessionTest, TheRunsSessionStaysOpenAfterItsEnd) {
    RunSession::end();
    EXPECT_TRUE(RunSession::isOpen());
}

TEST(SessionTest, AStoreThatAnotherAsksForAsItEndsIsEndedTooAndOneThatRenewsItselfKeepsItsSuccessor) {
    ended.clear();
    hold(LoginStore::chat, [] { return new Probe("chat"); });
    hold(
        LoginStore::cookies, [] { return new Probe("cookies"); },
        [](Probe* cookies) {
            delete cookies;
            hold(LoginStore::chat, [] { return new Probe("chat again"); });
        });
    hold(LoginStore::strengthen, [] { return new Probe("strengthen"); }, &renew);
    LoginSession::end();
    EXPECT_EQ(ended, "chat strengthen cookies chat again ");
    EXPECT_EQ(LoginSession::existing<Probe>(LoginStore::chat), nullptr);
    ASSERT_NE(LoginSession::existing<Probe>(LoginStore::strengthen), nullptr);
    EXPECT_EQ(LoginSession::existing<Probe>(LoginStore::strengthen)->name, "new strengthen");
    renews = false;  // no probe is left where the next test looks for a store
    LoginSession::drop(LoginStore::strengthen);
    EXPECT_EQ(LoginSession::existing<Probe>(LoginStore::strengthen), nullptr);
}

/// A store kept in a static of its own, outside the sessions.
struct Stray : NetMsgListener {
    void onReceived(NormalNetMsg*) override {}
};

TEST(SessionTest, AListenerThatOutlivesTheLoginAndTheRunFailsTheTestNamingItsClass) {
    static Stray stray;
    NewSendHandler::addNetMsgListener(0x7A01, &stray);
    EXPECT_NONFATAL_FAILURE(rig::startAfresh(), "Stray still listens to the dispatcher");
    EXPECT_THAT(NewSendHandler::listenerTypes(), testing::IsEmpty());
}

/// A store kept in a static of its own that hears nothing: only its life gives it away.
struct Hoard : engine::Object {};

TEST(SessionTest, AStoreKeptInAStaticOutsideTheOwnersFailsTheTestNamingItsClass) {
    rig::watchWhatTheTestMakes();
    static engine::Ref<Hoard> hoard;
    hoard = engine::makeRef<Hoard>();
    EXPECT_NONFATAL_FAILURE(rig::endAfresh(), "Hoard made by this test still live after the put-back");
    hoard = nullptr;  // or the test itself fails at its end
}

TEST(SessionTest, AStoreThatTheLoginHoldsAndAnObjectMadeForTheProcessLeaveNothingBehind) {
    rig::watchWhatTheTestMakes();
    LoginSession::hold<Hoard>(LoginStore::cookies, [] { return new Hoard; });
    static const Hoard* const kept = engine::Object::forTheProcess([] { return new Hoard; });
    rig::endAfresh();
    EXPECT_EQ(LoginSession::existing<Hoard>(LoginStore::cookies), nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1);
}

// What the game made for the run, and what a test or the update scene set on it, is gone once the run ends: the next
// run, or the next test of a program run whole, finds the game as a process that has just started.
TEST(SessionTest, ANewRunFindsNoneOfTheLastRunsControllerRecordFiguresOrChoices) {
    MainController::getInstance()->getAccountData()->setAccountForValidate("ann");
    ASSERT_NE(MainController::userData, nullptr);
    MyTexture2DManager::setIsFullVersion(2);  // the reduced packages
    DownLoadResources::choices().forceHDResFlag = true;
    ParticleManage::budget().s_nParticleMaxNum = 1;
    ++MiniLuaUnit::s_idIndex();
    RunSession::end();
    EXPECT_EQ(MainController::existing(), nullptr);
    EXPECT_EQ(MainController::userData, nullptr);
    EXPECT_EQ(MyResourceManager::getInstance(false), nullptr);
    EXPECT_EQ(vl::CMapMeta::CellExpandSize, 0);
    EXPECT_EQ(MainController::getInstance()->getAccountData()->getAccountForValidate(), "");
    EXPECT_EQ(MyTexture2DManager::getFullVersion(), 0);
    EXPECT_FALSE(MyTexture2DManager::isTinyRes());
    EXPECT_FALSE(DownLoadResources::choices().forceHDResFlag);
    EXPECT_NE(ParticleManage::budget().s_nParticleMaxNum, 1);
    EXPECT_EQ(MiniLuaUnit::s_idIndex(), 0);
}

// A screen decoded before the game has made its controller, as a test or an early start does, is decoded by the run's
// decoder, which goes with the run as one made by the controller does.
TEST(SessionTest, TheScreensDecoderIsTheRunsHoweverEarlyItWasFirstAskedFor) {
    RunSession::end();
    ASSERT_EQ(MainController::existing(), nullptr);
    ui::UEEditDecode* decoder = ui::UEEditDecode::getInstance();
    EXPECT_EQ(RunSession::existing<ui::UEEditDecode>(RunStore::screens), decoder);
    decoder->setAutoReleseRes(false);
    RunSession::end();
    EXPECT_EQ(RunSession::existing<ui::UEEditDecode>(RunStore::screens), nullptr);
    EXPECT_TRUE(ui::UEEditDecode::getInstance()->getIsAutoReleaseRes());  // a new decoder, as at a first start
    EXPECT_NE(RunSession::existing<ui::UEEditDecode>(RunStore::screens), nullptr);
}

}  // namespace
}  // namespace velora
