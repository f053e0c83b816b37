/*
 * Calls Lua from native code, by handler id, by dotted name, as a source buffer and through
 * delegates that mix native and script listeners. The Lua function hear appends its arguments to
 * the global heard, and the tests compare that transcript with the order and types they expect.
 * The engine and the bridge are shared singletons, so the fixture sets up what a test relies on
 * before each one.
 */
#include <gmock/gmock.h>

#include <limits>

#include "platform/engine/script/Lua.h"
#include "platform/engine/script/LuaEngine.h"
#include "tests/support/engine/LuaScript.h"
#include "velorasoft/script/EngineScriptProtocol.h"
#include "velorasoft/script/MultiDelegate.h"

namespace {

using rig::runLua;
using velora::newDelegate;
using Event = velora::delegates::CMultiDelegate1<int>;

class ScriptBridgeTest : public testing::Test {
protected:
    // Installing for each test matters, because one test takes the protocol away from the shared
    // bridge.
    ScriptBridgeTest() {
        velora::EngineScriptProtocol::install();
        // select("#") counts nil arguments too, so a trailing nil is recorded. Strings get quotes,
        // which tells '5' from 5.
        runLua(R"(heard = ""
                  function hear(...)
                      for i = 1, select("#", ...) do
                          local value = select(i, ...)
                          heard = heard .. (type(value) == "string" and "'" .. value .. "'" or tostring(value)) .. " "
                      end
                  end)");
    }
    // A value left on the Lua stack by any call in the test shows up here.
    ~ScriptBridgeTest() override { EXPECT_EQ(lua_gettop(lua.getLuaState()), 0); }

    int handler(const std::string& function) {
        // The chunk leaves its function on top of the stack, where addHandler reads it at index
        // -1. The stack has to be empty again for the check in the destructor.
        luaL_dostring(lua.getLuaState(), ("return " + function).c_str());
        const int id = lua.addHandler(lua.getLuaState(), -1);
        lua.clean();
        return id;
    }
    // Reading also empties the transcript, so each call returns what was heard since the one
    // before.
    static std::string heard() { return runLua("local all = heard; heard = ''; return all"); }

    engine::LuaEngine& lua = *engine::LuaEngine::getDefault();
    velora::ScriptBridge& bridge = *velora::ScriptBridge::getInstance();
};

TEST_F(ScriptBridgeTest, ArgumentsArriveInOrderAsTheirScriptTypes) {
    // 4294967295u arrives as a signed 32-bit -1, and the string ends at its embedded zero. The
    // 64-bit values travel as strings, since a double cannot hold 2^53 + 1 exactly.
    bridge.invoke(handler("hear"), uint8_t{200}, true, 4294967295u, 1.5f, "a", std::string("b\0c", 3),
                  9007199254740993LL, std::numeric_limits<int64_t>::min(), static_cast<Event*>(nullptr));
    EXPECT_EQ(heard(), "200 true -1 1.5 'a' 'b' '9007199254740993' '-9223372036854775808' nil ");
}

TEST_F(ScriptBridgeTest, ANameIsSplitAtItsFirstDot) {
    runLua("A = {f = hear, ['b.c'] = hear, A = hear, fails = error}; B = setmetatable({}, {__index = error}); C = 1");
    int number = 0;
    // "A.b.c" looks up the key 'b.c' in A, and a name without a dot serves as both table and
    // function, here A.A. From the fourth name on the call fails in a different way each time, and
    // none of them may raise or leave anything on the stack.
    for (const char* name : {"A.f", "A.b.c", "A", "A.missing", "A.fails", "B.f", "C.f", "Missing.f"}) {
        bridge.invoke(name, ++number);
    }
    EXPECT_EQ(heard(), "1 2 3 ");
    EXPECT_FALSE(bridge.prepare("A"));
}

TEST_F(ScriptBridgeTest, NothingHappensWithoutAProtocol) {
    bridge.setScriptHandler(nullptr);
    bridge.invoke(handler("hear"), 1);
    EXPECT_EQ(heard(), "");
    EXPECT_FALSE(bridge.prepare(1));
}

TEST_F(ScriptBridgeTest, ABufferGivesItsResultAndErrorsReachTheScriptsHandler) {
    runLua("__G__TRACKBACK__ = hear");
    // A number is cut to an integer and a boolean becomes 1, but a numeric string is not
    // converted. Code that does not compile gives -1, while an error at run time gives 0, the same
    // as an empty buffer.
    const std::pair<std::string, int> cases[] = {{"return 7.9", 7}, {"return true", 1}, {"return '5'", 0},
                                                 {"", 0},           {"return (", -1},   {"error('bad')", 0}};
    for (const auto& [code, result] : cases) {
        EXPECT_EQ(lua.executeBuffer(code.data(), code.size(), "@story.lua"), result) << code;
    }
    // The error at run time is reported, the syntax error is not.
    EXPECT_EQ(heard(), "'story.lua:1: bad' ");
}

struct Counter {
    void count(int amount) { total += amount; }
    int total = 0;
};

TEST_F(ScriptBridgeTest, NativeDelegatesRunFirstAndOnlyScriptHandlersJoinTheCurrentFiring) {
    Event event;
    const int first = event.addScriptHandler(handler("function(n) hear('first', n); addLate() end"));
    // Adding an id that is already there changes nothing: 'first' is heard once per firing.
    event.addScriptHandler(first);
    event += [&](int) {
        runLua("hear('native')");
        event += [](int) { runLua("hear('late native')"); };
    };
    // Set anew by each run of the test: what it captures is this run's.
    static std::function<void()> addLate;
    // The handler is made once, when the lambda is built, so the second firing adds the same id
    // again and it is ignored.
    addLate = [&, late = handler("hear")] { event.addScriptHandler(late); };
    // lua_register takes a plain function pointer, so this lambda cannot capture; it reaches the
    // test through the static addLate.
    lua_register(lua.getLuaState(), "addLate", [](lua_State*) {
        addLate();
        return 0;
    });

    event(1);
    // The native listener added during the firing waits for the next one, while the script handler
    // added during it already hears the 1.
    EXPECT_EQ(heard(), "'native' 'first' 1 1 ");
    event(2);
    EXPECT_EQ(heard(), "'native' 'late native' 'first' 2 2 ");
    // Clearing drops the native delegates and keeps the script handlers.
    event.clear();
    event(3);
    EXPECT_EQ(heard(), "'first' 3 3 ");
}

TEST_F(ScriptBridgeTest, RemovingTakesOneEqualDelegate) {
    Event event;
    Counter twice;
    Counter once;
    event += newDelegate(&once, &Counter::count);
    event += newDelegate(&twice, &Counter::count);
    event += newDelegate(&twice, &Counter::count);
    event(1);
    // A newly made delegate matches by object and method, and one of the two equal ones goes: 1 +
    // 1 + 10 = 12.
    event -= newDelegate(&twice, &Counter::count);
    event(10);
    EXPECT_EQ(once.total, 11);
    EXPECT_EQ(twice.total, 12);
}

TEST_F(ScriptBridgeTest, AListenerMayFireAgainRemoveItselfOrDestroyTheHolder) {
    // Leaves the event before firing it again; without that order the calls would nest without
    // end.
    struct Reentrant {
        void hear(int depth) {
            *event -= newDelegate(this, &Reentrant::hear);
            (*event)(depth + 1);
        }
        Event* event;
    };
    auto event = std::make_unique<Event>();
    Reentrant reentrant{event.get()};
    *event += newDelegate(&reentrant, &Reentrant::hear);
    event->addScriptHandler(handler("hear"));
    (*event)(1);
    // The inner firing with 2 finishes before the outer one reaches its script handler with 1.
    EXPECT_EQ(heard(), "2 1 ");

    *event += [&](int) { event.reset(); };
    *event += [](int) { ADD_FAILURE(); };
    (*event)(3);
    // Once a listener has destroyed the event, neither the native listener after it nor the script
    // handler is called.
    EXPECT_EQ(heard(), "");
}

TEST_F(ScriptBridgeTest, HandlerIdsAreReleased) {
    const int held = handler("hear");
    const int stranger = handler("hear");
    {
        Event event;
        event.addScriptHandler(held);
        // The id is released although this event never held it, so the later call with 2 is not
        // heard.
        event.removeScriptHandler(stranger);
        bridge.invoke(held, 1);
        bridge.invoke(stranger, 2);
    }
    // The event released the handler it held when it went out of scope.
    bridge.invoke(held, 3);
    EXPECT_EQ(heard(), "1 ");
}

}  // namespace
