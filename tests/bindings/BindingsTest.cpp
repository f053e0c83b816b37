/*
 * Checks how C++ classes behave once bound to Lua, by running short scripts and comparing the text
 * they give back with what is expected. Returned values arrive joined by spaces, and a script
 * error arrives as its message, so both can be matched the same way. The fixture puts a fresh
 * `hero` into the scene before each test; scripts reach it as a global and the C++ side through
 * its tag, which lets a test change the object on one side and look at it from the other. The Lua
 * state outlives a single test, so globals and class fields set by one script are still there for
 * later ones.
 */
#include <gmock/gmock.h>

#include <cstddef>
#include <thread>
#include <utility>

#include "Classes/app/script/ScriptModules.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/script/LuaEngine.h"
#include "platform/engine/script/LuaModule.h"
#include "tests/bindings/probe/Probe.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/LuaScript.h"

namespace {

using rig::runLua;
using testing::HasSubstr;

class BindingsTest : public rig::EngineTest {
protected:
    BindingsTest() {
        velora::startScripting();
        engine::lua::openModule(engine::LuaEngine::getDefault()->getLuaState(), "probe");
        // `hero` is a global because each `runLua` call is a chunk of its own, and a local would
        // be gone by the next call. Tag 5 is what the `hero()` accessor searches for, so the two
        // must change together.
        runLua("hero = Hero:create(); engine.Director:instance():getRunningScene():addChild(hero, 0, 5)");
    }

    // Searches the scene on each call, so it serves only while the hero is still a child there.
    probe::Hero* hero() { return scene()->getChildByTag<probe::Hero>(5); }
};

/// Runs the code of each case, a table of code and what it gives, and expects its result among what it gives.
template <size_t N>
void expectEachToHold(const std::pair<const char*, const char*> (&cases)[N]) {
    // A case may give just the telling part of an error message, since the match is by substring.
    // A short value such as "1" would therefore also be found inside "11".
    for (const auto& [code, result] : cases) {
        EXPECT_THAT(runLua(code), HasSubstr(result)) << code;
    }
}

TEST_F(BindingsTest, EveryBaseWorksAsSelfArgumentAndResult) {
    // A hero starts with 11 coins. `spend()` falls back to its default of 1 and gives 10,
    // `spend(4)` gives 6, and `hero.coins`, evaluated last, reads the same 6.
    EXPECT_EQ(runLua("hero:setPosition(3, 4); return hero:name(), hero:spend(), hero:spend(4), hero.coins"),
              "hero 10 6 6");
    EXPECT_EQ(hero()->getPosition(), engine::Point(3, 4));
    EXPECT_EQ(runLua("return Hero:nameOf(hero), Hero:nameOf(nil), Hero:coinsOf(hero), greet(hero)"),
              "hero nobody 6 hail, hero");
    // Both calls return the hero through a base type. Lua must still get the value it already has
    // for that object, or `==` and the fields a script set on it would be lost.
    EXPECT_EQ(runLua("return hero:asNamed() == hero, hero:getParent():getChildByTag(5) == hero"), "true true");
    EXPECT_EQ(runLua("return tolua.cast(hero, 'engine.Node') == hero, tolua.cast(hero, 'engine.Layer')"), "true nil");
}

TEST_F(BindingsTest, AnUnboundClassArrivesAsItsNearestBoundBase) {
    scene()->addChild(engine::create<probe::Champion>(), 0, 6);
    EXPECT_EQ(runLua("local c = hero:getParent():getChildByTag(6); return tolua.type(c), c:name(), c.coins"),
              "Hero champion 11");
}

TEST_F(BindingsTest, UsingADestroyedObjectIsALuaError) {
    // The parts are fetched while the hero is alive, as they could not be reached through it
    // later. The global `hero` still refers to the object after the removal, which shows that a
    // script's reference does not keep a node alive.
    runLua("note, event, titles = hero.note, hero.eventHit, hero.titles; hero:removeFromParent()");
    frames();
    for (const char* use : {"hero:name()", "hero.coins = 1", "return hero.coins", "Hero:nameOf(hero)",
                            "return note.number", "event:clearScriptHandler()", "return titles[0]"}) {
        EXPECT_THAT(runLua(use), HasSubstr("attempt to use a destroyed")) << use;
    }
    EXPECT_EQ(runLua("return tolua.isnull(hero), tolua.isnull(Hero:create())"), "true false");
    // `Note:new()` gives the script an object it must delete itself. The second `delete` has to
    // end in an error instead of freeing the memory twice.
    EXPECT_THAT(runLua("local n = Note:new(); n:delete(); n:delete()"), HasSubstr("destroyed Note"));
}

TEST_F(BindingsTest, AnEventLendsWhatCannotBeWatchedOnlyForTheCall) {
    // `number` is copied out during the call and stays 9, while `kept` stores the lent note
    // itself.
    EXPECT_EQ(
        runLua(R"(hero.eventHit:addScriptHandler(function(who, note) seen, kept, number = who, note, note.number end)
                        hero:fire(9)
                        return seen == hero, number)"),
        "true 9");
    EXPECT_THAT(runLua("return kept.number"), HasSubstr("destroyed Note"));
}

TEST_F(BindingsTest, HandlersMayRemoveThemselvesAndRunInsideCoroutines) {
    // `id` is declared before the function so that the handler captures it and can remove itself.
    // The collection that follows would free the running function if nothing else held it. The
    // second `fire` then finds no handler, so `calls` holds only 1 and "end".
    EXPECT_EQ(runLua(R"(local calls, id = {}
                        id = hero.eventHit:addScriptHandler(function(_, note)
                            calls[#calls + 1] = note.number
                            hero.eventHit:removeScriptHandler(id)
                            collectgarbage()
                        end)
                        coroutine.wrap(function() hero:fire(1); hero:fire(2); calls[#calls + 1] = "end" end)()
                        return table.concat(calls, " "))"),
              "1 end");
}

TEST_F(BindingsTest, ANativeEventResumesAScriptThatWrappedAMethod) {
    // The wrapper is stored on this one object and hides the class's method for it alone; the
    // local `spend` keeps the bound method callable. `assert` turns a failed resume into an error,
    // which would otherwise be just a false return value.
    runLua(R"(local spend = hero.spend
              hero.spend = function(...) spend(...); coroutine.yield() end
              local story = coroutine.create(function() hero:spend(1); hero:spend(2); finished = true end)
              hero.eventHit:addScriptHandler(function() assert(coroutine.resume(story)) end))");
    // Each fire resumes the story up to its next yield. The first spends 1 (11 to 10), the second
    // spends 2 (10 to 8), and the third only lets the function run to its end and set `finished`.
    hero()->fire(0);
    EXPECT_EQ(hero()->coins, 10);
    hero()->fire(0);
    hero()->fire(0);
    EXPECT_EQ(runLua("return hero.coins, finished"), "8 true");
}

TEST_F(BindingsTest, ValuesKeepTheirMeaning) {
    // 9007199254740993 is 2^53 + 1, which a Lua number cannot hold exactly, so such an id comes
    // back as a string while 12 stays a number. The largest unsigned 64-bit value wraps to -1, and
    // a color of -1 wraps to 4294967295. `getAnchorPoint` hands out a copy, so changing `a.x`
    // leaves the node alone. The size must stay usable after its temporary Rect is out of reach,
    // and two collections are run because an object with a finalizer is freed only in the cycle
    // after it.
    const std::pair<const char*, const char*> cases[] = {
        {"hero.id = '9007199254740993'; return hero.id, type(hero.id)", "9007199254740993 string"},
        {"hero.id = '18446744073709551615'; return hero.id", "-1"},
        {"hero.id = 12; return hero.id", "12"},
        {"hero.color = -1; return hero.color", "4294967295"},
        {"hero.mood = Mood.Angry; return hero.mood, Hero.kRight, Hero.kMaxLevel", "7 5 60"},
        {"hero.friends = {4, 5}; return hero.friends[2], type(hero:countFriends())", "5 number"},
        {"hero.titles[1] = 'Bold'; return hero.titles[1]", "Bold"},
        {"hero.note.number = 3; return hero.note.number", "3"},
        {"return hero:measure(4)", "true 8 px"},
        {"return hero:describe(1), hero:describe('1'), hero:describe(hero), hero:describe(true, 1)",
         "number text node flag"},
        {"local a = hero:getAnchorPoint(); a.x = 1; return hero:getAnchorPoint().x", "0"},
        {"local size = engine.Rect(1, 2, 3, 4).size; collectgarbage(); collectgarbage(); return size.height", "4"},
    };
    // Compared whole, since a substring match for "12" would also accept "123".
    for (const auto& [code, result] : cases) {
        EXPECT_EQ(runLua(code), result) << code;
    }
}

TEST_F(BindingsTest, AFieldSetOnAClassTableIsKeptThere) {
    // `rawget` skips metatables, so a nil from it proves that the field was not copied into
    // `Hero`: `y` stays with the base, and `z` with the one object.
    const std::pair<const char*, const char*> cases[] = {
        {"Hero.x = 1; return Hero.x", "1"},
        {"Hero.showForm = function(n) return n + 1 end; return Hero.showForm(2)", "3"},
        {"engine.Node.y = 4; return engine.Node.y, rawget(Hero, 'y')", "4 nil"},
        {"Hero.kMaxLevel = 1", "'kMaxLevel' cannot be set"},
        {"hero.z = 5; return hero.z, rawget(Hero, 'z')", "5 nil"},
        // What a class or its base is given, its objects have.
        {"Hero.f = function(self) return self:name() .. '!' end; return hero:f()", "hero!"},
        {"engine.Node.g = function(self) return 'g ' .. self:name() end; return hero:g()", "g hero"},
        // A window of the game's own gets the function that its script opens it with.
        {"MercenaryWindow.showMainUIForm = function(tab) return 'opened on ' .. tab end;"
         "return MercenaryWindow.showMainUIForm(MercenaryWindow.kEquipment)",
         "opened on 3"},
        {"return Hero.nothing, engine.Node.nothing, hero.nothing", "nil nil nil"},
        {"hero.titles.x = 1", "number expected"},
        // A script that walks a class table, to copy it or list it, meets only what the table holds by name.
        {"Hero.w = 1; local copy, other = {}, 'none'; for key, value in pairs(Hero) do copy[key] = value end;"
         "for key in pairs(copy) do if type(key) ~= 'string' then other = type(key) end end; return copy.w, other",
         "1 none"},
    };
    expectEachToHold(cases);
}

TEST_F(BindingsTest, ABoundVariableIsReadThroughItsAccessorWhateverAClassTableHolds) {
    // The order of the cases matters: the hero's 11 coins must be read before a later case sets
    // them to 5, and the cases after that expect 5.
    const std::pair<const char*, const char*> cases[] = {
        // A class field of a derived class or of a base that names no bound variable is seen by the objects.
        {"Hero.bonus = 2; Purse.spare = 3; return hero.bonus, hero.spare", "2 3"},
        // A base's bound variable is read and set through its accessors, though a class table holds its name.
        {"Hero.coins = 99; return hero.coins, Hero.coins", "11 99"},
        {"Hero.coins = 99; hero.coins = 5; return hero.coins, Hero.coins, Hero:coinsOf(hero)", "5 99 5"},
        // A fresh object, which has no field of its own that could answer in the getter's place.
        {"Hero.coins = function() return 0 end; return type(Hero:create().coins), hero.coins", "number 5"},
        // The same of a derived class's own variable, under a base's class field.
        {"Named.id = 'x'; hero.id = 4; return hero.id, Named.id", "4 x"},
        // A base's method that a derived class's table replaces is the derived one for its objects. The tests share
        // one script state, so the class gets its own back.
        {"Hero.spend = function(self) return 'spent' end; local spent = hero:spend(); Hero.spend = nil;"
         "return spent, hero.spend == Purse.spend",
         "spent true"},
        // A variable of each object, on the class's table, has no object to be part of.
        {"return Purse.coins", "'Purse' expected"},
        {"Purse.coins = 1", "'Purse' expected"},
    };
    expectEachToHold(cases);
    // Reading the C++ member shows that the script's assignment went through the setter and was
    // not stored as a Lua field.
    EXPECT_EQ(hero()->coins, 5);
}

TEST_F(BindingsTest, WrongUseIsALuaError) {
    // The colon passes the object as the first argument, so in `hero:spend(1, 2)` the surplus 2 is
    // argument #3. With a dot, nil itself takes the place of the object.
    const std::pair<const char*, const char*> cases[] = {
        {"hero:spend({})", "error in function 'spend'"},
        {"hero:spend(1, 2)", "argument #3"},
        {"hero.spend(nil)", "'Purse' expected"},
        {"Hero:coinsOf(engine.Node:create())", "'Purse' expected"},
        {"hero:describe({})", "error in function 'describe'"},
        {"hero.friends = {1, 'x'}", "'friends' takes a table"},
        {"hero.eventHit = hero.eventHit", "cannot be set"},
        // What is only read keeps no value of the script's in its place.
        {"hero.friendCount = 7", "'friendCount' cannot be set"},
        {"hero.titles = {}", "'titles' cannot be set"},
        {"return hero.friendCount == hero:countFriends(), type(hero.titles)", "true table"},
        {"return hero.titles[2]", "out of range"},
    };
    for (const auto& [code, message] : cases) {
        EXPECT_THAT(runLua(code), HasSubstr(message)) << code;
    }
}

TEST_F(BindingsTest, FunctionsDriveActionsAndTimersAndAreReleasedWithThem) {
    // `held` refers to `state` weakly, so after the chunk ends only the two functions keep it
    // alive. Each mentions `state` just to capture it.
    ASSERT_EQ(runLua(R"(local act, state = engine.act, {}
                        held = setmetatable({state}, {__mode = "v"})
                        hero:runAction(act.sequence{act.moveBy(0.1, engine.Point(5, 0)),
                                                    act.call(function(node) arrived = state and node end)})
                        hero:scheduleOnce("later", 0.1, function() ticked = state ~= nil end))"),
              "");
    // Outlasts both the 0.1 second move, with the call after it, and the 0.1 second timer. Once
    // they are done their functions must be let go, so the collection empties `held[1]`.
    pass(0.3f);
    EXPECT_EQ(runLua("collectgarbage(); return hero:getPositionX(), arrived == hero, ticked, held[1]"),
              "5 true true nil");
}

TEST_F(BindingsTest, TheWidgetModuleIsOpenedByScripts) {
    // The global must not exist yet, so nothing run earlier in the shared state may have required
    // the module.
    EXPECT_EQ(runLua("return longlong2str"), "nil");
    // 72057594037927937 is 2^56 + 1, too large for an exact Lua number, so it must travel as a
    // 64-bit value. Conversion from a number drops the fraction (-5.9 gives -5), printing is
    // unsigned (-1 gives 18446744073709551615), and parsing skips the leading space and stops at
    // the first letter.
    EXPECT_EQ(runLua(R"(require "VeloraCom"
                        return longlong2str(str2longlong("72057594037927937")), longlong2num(num2longlong(-5.9)),
                               longlong2str(num2longlong(-1)), longlong2num(str2longlong(" 123abc")))"),
              "72057594037927937 -5 18446744073709551615 123");
    EXPECT_THAT(runLua("longlong2num(1, 2)"), HasSubstr("error in function 'longlong2num'."));
}

TEST_F(BindingsTest, AScriptBuildsFrameworkWidgets) {
    // Clearing both locals before the collection leaves the widgets held only through the hero,
    // which must be enough. The text length counts characters: "café" is 4, though é takes two
    // bytes in UTF-8.
    EXPECT_EQ(runLua(R"(require "VeloraCom"
                        local view, box = UIScrollView(200, 100), SimpleTextBox:node(200, 50)
                        view:setLayerRect(UILayerRect:createWithColor(Color(1, 0, 0, 1), Color()))
                        view:addComponent(box:appendText("caf"):appendText(AttributedString("é")))
                        hero:addChild(view, 0, 1)
                        view, box = nil
                        collectgarbage()
                        box = hero:getChildByTag(1):getComponents()[1]
                        return tolua.type(box), box:getString(), box:getTextLayer():getTextLength())"),
              "SimpleTextBox café 4");
    frames();
    EXPECT_EQ(runLua("local r = Rectangle2D(); return r.x, r.y, r.width, r.height"), "0 0 1 1");
}

TEST_F(BindingsTest, AWorkerHasAStateOfItsOwn) {
    int result = 0;
    std::thread([&] {
        // The engine is created inside the thread, so its globals are separate and `hero` is nil
        // there. The `and` then yields the length of (3, 4), which is 5.
        engine::LuaEngine lua;
        velora::openScriptModules(lua);
        const std::string code = "return hero == nil and engine.Point(3, 4):length()";
        result = lua.executeBuffer(code.data(), code.size(), "worker");
    }).join();
    // Safe to read here because `join` has already waited for the thread that writes it.
    EXPECT_EQ(result, 5);
}

TEST_F(BindingsTest, AScriptTurnsThePriorityOfTouchNodesOff) {
    /// Counts the touches that reach it.
    struct Taker : engine::Node {
        // Claims a touch wherever it lands, so the tests below depend only on which node is asked
        // first.
        Node* takerOf(const engine::Touch&) const override { return const_cast<Taker*>(this); }
        Node* on_touchBegan(engine::Touch*) override {
            ++touches;
            return this;
        }
        int touches = 0;
    };
    auto* guide = engine::make<Taker>();
    auto* front = engine::make<Taker>();
    scene()->addChild(guide);
    scene()->addChild(front);
    // `front` was added later and lies above `guide`, so only the priority can bring the first tap
    // to `guide`.
    engine::TouchRouter::instance().addPriorityTouchNode(guide);
    tapAt({10, 10});
    EXPECT_EQ(std::pair(guide->touches, front->touches), std::pair(1, 0));

    // `guide` is not unregistered; only the switch changes, and the second tap goes to `front` by
    // the usual order.
    EXPECT_EQ(runLua("engine.Director:instance():setPriorityTouchNodeEnable(false)"), "");
    tapAt({10, 10});
    EXPECT_EQ(std::pair(guide->touches, front->touches), std::pair(1, 1));
}

}  // namespace
