#include "Classes/app/script/ScriptModules.h"
#include "Classes/net/notices/PromptMessages.h"
#include "platform/engine/scene/Scheduler.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::runLua;
using rig::Wire;

constexpr uint16_t kMail = NewMailNetMsg::kResponse;

class NetHandlerTest : public rig::NetTest {
protected:
    NetHandlerTest() {
        startScripting();
        NewSendHandler::listenTo<NewMailNetMsg>(&dispatched);
        run(R"(
            net, heard, MAIL = NetHandler:instance(), "", 0x4A04
            function note(name)
                return function(result, package) heard = heard .. name .. result .. ":" .. package:popU16() .. " " end
            end)");
    }

    static void run(const std::string& code) { EXPECT_EQ(runLua(code), ""); }
    static std::string heard() { return runLua("return heard"); }

    rig::Inbox dispatched;
};

TEST_F(NetHandlerTest, EachInvokeGetsOneReplyThatTheDispatcherNeverSees) {
    run(R"(
        local package = NetPackage:packWithAutoSize()
        package:pushU64str("18446744073709551615")
        package:pushString("hi")
        net:invoke(0x5000, MAIL, package, note("a"))
        net:invoke(0x5002, MAIL, NetPackage:packWithAutoSize(), note("b"))
        package = nil
        collectgarbage())");
    server.expect(0x5000, Wire().u64(UINT64_MAX).str("hi"));
    server.expect(0x5002, Wire());
    server.reply(kMail, Wire().u16(1));
    server.reply(kMail, Wire().u16(2), 9);
    EXPECT_TRUE(dispatched.messages.empty());
    server.push(kMail, Wire().u16(3));
    EXPECT_EQ(heard(), "a0:1 b9:2 ");
    EXPECT_EQ(dispatched.messages.size(), 1u);
}

TEST_F(NetHandlerTest, AHandlerMayInvokeAgainButNotKeepThePackage) {
    run(R"(
        net:invoke(1, MAIL, NetPackage:packWithAutoSize(), function(_, package)
            kept = package
            net:invoke(2, MAIL, NetPackage:packWithAutoSize(), note("again"))
        end))");
    server.reply(kMail, Wire().u16(1));
    server.reply(kMail, Wire().u16(2));
    EXPECT_EQ(heard(), "again0:2 ");
    EXPECT_THAT(runLua("return kept:popU16()"), testing::StartsWith("error"));
}

TEST_F(NetHandlerTest, ALastingHandlerKeepsItsTypeAndNeedNotConsume) {
    run(R"(
        net:registerCb(MAIL, note("first"), false, false)
        net:registerCb(MAIL, note("second"), true, false)
        net:registerCb(MAIL, note("behind"), true, true)
        net:registerCb(0, note("zero"), true, false))");
    server.push(kMail, Wire().u16(1));
    server.push(kMail, Wire().u16(2));
    server.push(0, Wire().u16(3));
    EXPECT_EQ(heard(), "first0:1 first0:2 ");
    EXPECT_EQ(dispatched.last<NewMailNetMsg>()->getNum(), 2);
}

TEST_F(NetHandlerTest, ALostLinkDropsOnlyTheHandlersThatWaitForOneReply) {
    run("net:registerCb(MAIL, note('once'), true, true) net:registerCb(7, note('lasting'), true, false)");
    server.sendRaw(rig::serverFrame(7, Wire().u16(1)), 1);
    server.hangUp();
    rig::pumpPackages();
    server.connectClient();
    server.push(kMail, Wire().u16(2));
    server.push(7, Wire().u16(3));
    EXPECT_EQ(heard(), "lasting0:3 ");
}

// A request whose reply will not come is given up as the game's own are: its handler hears so once, with no package,
// and is off its type, so that a reply to a request asked after it is that one's.
TEST_F(NetHandlerTest, AnInvokedHandlerHearsOnceThatItsReplyWillNotCome) {
    run(R"(
        function told(name)
            return function(result, package)
                heard = heard .. name .. result .. (package and ":" .. package:popU16() or "") .. " "
            end
        end
        net:invoke(1, MAIL, NetPackage:packWithAutoSize(), told("waited"), 10)
        net:invoke(2, MAIL, NetPackage:packWithAutoSize(), told("quiet")))");
    // The wait counts frames, and the longest wait the pump's passes.
    engine::Scheduler::instance().tick(9);
    EXPECT_EQ(heard(), "");
    engine::Scheduler::instance().tick(1.5f);
    EXPECT_EQ(heard(), "waited-1 ");
    NetHandler::instance()->age(NetHandler::kLongestWait - 1);
    EXPECT_EQ(heard(), "waited-1 ");
    NetHandler::instance()->age(1);
    EXPECT_EQ(heard(), "waited-1 quiet-1 ");

    run(R"(net:invoke(3, MAIL, NetPackage:packWithAutoSize(), told("after")))");
    server.reply(kMail, Wire().u16(5));
    EXPECT_EQ(heard(), "waited-1 quiet-1 after0:5 ");

    // A reconnect gives up what was under way; a handler that only listens is kept.
    run(R"(
        heard = ""
        net:registerCb(7, told("lasting"), true, false)
        net:invoke(4, MAIL, NetPackage:packWithAutoSize(), told("cut")))");
    NetHandler::instance()->giveUpAll();
    NetHandler::instance()->giveUpAll();
    server.push(7, Wire().u16(6));
    EXPECT_EQ(heard(), "cut-1 lasting0:6 ");
}

// A script's request belongs to the link that it was written on, as the game's own do: once that link ends (a logout
// that keeps the connection for the role list, a new connection), its handler hears that no reply comes, and the
// next login's reply of its type is the next login's request's. One answered in time is not told again.
TEST_F(NetHandlerTest, AScriptsRequestOfAnEndedLinkTakesNoReplyOfTheNext) {
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"a logout that keeps the connection", [&] { connection.beginLink(); }},
        {"a new connection", [&] { server.connectClient(); }},
    };
    for (const auto& [way, end] : ends) {
        run(R"(
            heard = ""
            function told(name)
                return function(result, package)
                    heard = heard .. name .. result .. (package and ":" .. package:popU16() or "") .. " "
                end
            end
            net:invoke(1, MAIL, NetPackage:packWithAutoSize(), told("answered"))
            net:invoke(2, MAIL, NetPackage:packWithAutoSize(), told("old")))");
        server.expect(1);
        server.expect(2);
        server.reply(kMail, Wire().u16(1));
        end();
        run(R"(net:invoke(3, MAIL, NetPackage:packWithAutoSize(), told("next")))");
        server.expect(3);
        server.reply(kMail, Wire().u16(7));
        EXPECT_EQ(heard(), "answered0:1 old-1 next0:7 ") << way;
    }

    // A reply read before the logout and handed over after it answers nothing of the next login's.
    run(R"(
        heard = ""
        net:invoke(1, MAIL, NetPackage:packWithAutoSize(), told("old")))");
    server.expect(1);
    server.sendRaw(rig::serverFrame(kMail, Wire().u16(1)), 1);
    connection.beginLink();
    run(R"(net:invoke(2, MAIL, NetPackage:packWithAutoSize(), told("next")))");
    server.expect(2);
    rig::pumpPackages();
    server.reply(kMail, Wire().u16(2));
    EXPECT_EQ(heard(), "old-1 next0:2 ");
}

TEST_F(NetHandlerTest, AHandlerWaitingWhenTheLinkIsLostHearsItsReplyWillNotCome) {
    run(R"(net:invoke(1, MAIL, NetPackage:packWithAutoSize(), function(result, package)
        heard = heard .. "lost" .. result .. tostring(package) .. " "
    end))");
    server.sendRaw(rig::serverFrame(7, Wire().u16(1)), 1);
    server.hangUp();
    rig::pumpPackages();
    EXPECT_EQ(heard(), "lost-1nil ");
}

// A handler written for replies alone reads a package that is not there: its error is its own, and the handlers after
// it are told all the same.
TEST_F(NetHandlerTest, AHandlerThatReadsNoPackageWhenToldErrsAlone) {
    run(R"(
        net:invoke(1, MAIL, NetPackage:packWithAutoSize(), note("first"))
        net:invoke(2, MAIL, NetPackage:packWithAutoSize(), function(result) heard = heard .. "second" .. result .. " " end))");
    NetHandler::instance()->giveUpAll();
    EXPECT_EQ(heard(), "second-1 ");
    run(R"(net:invoke(3, MAIL, NetPackage:packWithAutoSize(), note("third")))");
    server.reply(kMail, Wire().u16(5));
    EXPECT_EQ(heard(), "second-1 third0:5 ");
}

TEST_F(NetHandlerTest, ScriptsCanParseUnitsThemselves) {
    run(R"(
        net:registerCb(7, function(_, package)
            local info, unit = PlayerInfo(), UnitEnterViewNetMsg()
            info:readPlayer(package)
            unit:read(package)
            heard = #info:getDis() .. " " .. package:getRemaining()
        end, true, true))");
    server.push(7, Wire().u32(1).str("Ann").zeros(3).u64(rig::entity(3, 1)).u16(4).u16(5).u8(0).u8(9));
    EXPECT_EQ(heard(), "19 1");
}

}  // namespace
}  // namespace velora
