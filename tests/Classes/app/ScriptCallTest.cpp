/*
 * Calls Lua from C++ through LuaCodeExecutor and VLLuaSupport, with small scripts that each test
 * mounts or writes for itself. A call's effect is read from its return value, from Lua globals
 * fetched with runLua, and from the message boxes raised. Executor calls give 0 or -1, while the
 * support calls give a bool or text and fill buffers that the caller supplies.
 */
#include <gmock/gmock.h>

#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/app/script/ScriptModules.h"
#include "Classes/app/script/VLLuaSupport.h"
#include "platform/engine/base/FailureReport.h"
#include "platform/engine/script/Lua.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "ui/forms/VLForm.h"

namespace {

using rig::runLua;
using velora::LuaCodeExecutor;

class ScriptCallTest : public rig::EngineTest {
protected:
    ScriptCallTest() { velora::startScripting(); }
    // Runs after each test body and before the base fixture is torn down, so a call that leaves a
    // value on the default state's stack fails whichever test made it.
    ~ScriptCallTest() override { EXPECT_EQ(lua_gettop(engine::LuaEngine::getDefault()->getLuaState()), 0); }

    VLLuaSupport& support = *VLLuaSupport::shareSupport();
};

TEST_F(ScriptCallTest, AModuleRunsAnewBeforeEachCall) {
    // An empty Shop.lua lies beside the one in Lib, and the call must still reach the table that
    // Lib's defines. The script also asks for lib.Prices in lower case, though the folder is Lib.
    rig::mountFiles({{"luacode/Shop.lua", ""},
                     {"luacode/Lib/Prices.lua", "return {sword = 40}"},
                     {"luacode/Lib/Shop.lua", R"(loads = (loads or 0) + 1
                        Shop = {open = function(tab, item) shown = tab + require("lib.Prices")[item] end})"}});
    // A function that its module lacks still gives 0 and no box, and the module has run by then,
    // which is the first of the two loads counted below.
    EXPECT_EQ(LuaCodeExecutor::runFunction("Shop.missing"), 0);
    EXPECT_EQ(LuaCodeExecutor::runFunction("Shop.open", 2, "sword"), 0);
    // The tab 2 plus the sword's price 40 makes 42.
    EXPECT_EQ(runLua("return loads, shown"), "2 42");
    EXPECT_THAT(messageBoxes(), testing::IsEmpty());
}

TEST_F(ScriptCallTest, OnlyAModuleThatLoadsIsCalled) {
    // Broken.f exists before the module is loaded, so an empty called table shows that the load's
    // outcome held the call back, not a lack of the function.
    const std::string define = "called = {}; function f() called[1] = true end; Broken = {f = f}; ";
    const struct {
        std::string source;
        // The result also tells whether f ran: an error while running still lets the call through,
        // but a chunk that does not parse, or one returning true or a number, stops it.
        int result;
    } cases[] = {{"error('late')", 0}, {"return Broken", 0}, {"return true", -1}, {"return 2", -1}, {"(", -1}};
    for (const auto& [source, result] : cases) {
        runLua(define);
        rig::mountFiles({{"luacode/Broken.lua", source}});
        EXPECT_EQ(LuaCodeExecutor::runFunction("Broken.f"), result) << source;
        EXPECT_EQ(runLua("return #called"), result == 0 ? "1" : "0") << source;
    }
    EXPECT_EQ(LuaCodeExecutor::runFunction("NoDot"), -1);
    EXPECT_EQ(LuaCodeExecutor::runFunction("Absent.f"), -1);
    // Neither the failed loads nor the name without a dot raises a box.
    EXPECT_THAT(messageBoxes(), testing::ElementsAre("Absent not found!"));
}

TEST_F(ScriptCallTest, AModuleThatIsMissingRaisesOneBoxHoweverOftenItIsCalled) {
    for (int call = 0; call < 2000; ++call) {
        ASSERT_EQ(LuaCodeExecutor::runFunction("Absent.f"), -1);
    }
    EXPECT_THAT(messageBoxes(), testing::ElementsAre("Absent not found!"));
}

TEST_F(ScriptCallTest, AMissingStartUpScriptIsShownHoweverManyFailuresCameBefore) {
    // The names must differ, as a repeated one raises a single box and the limit would not be
    // reached.
    for (int module = 0; module < 20; ++module) {
        ASSERT_EQ(LuaCodeExecutor::runFunction("Absent" + std::to_string(module) + ".f"), -1);
    }
    ASSERT_EQ(messageBoxes().size(), engine::kMostToldFailures);
    LuaCodeExecutor::run("luacode/Main.lua");
    EXPECT_EQ(messageBoxes().size(), engine::kMostToldFailures + 1);
    EXPECT_EQ(messageBoxes().back(), "luacode/Main.lua not found!");
}

TEST_F(ScriptCallTest, AStoryIsFoundByItsBaseName) {
    rig::mountFiles({{"luacode/intro.lua", "source = debug.getinfo(1).source"}});
    LuaCodeExecutor::run("stories/intro.lua");
    LuaCodeExecutor::run("");
    // Lua marks a chunk named after a file with @. The name is the path asked for, not the luacode
    // path where the script was found, and the empty path changes nothing.
    EXPECT_EQ(runLua("return source"), "@stories/intro.lua");
    EXPECT_THAT(messageBoxes(), testing::IsEmpty());
}

TEST_F(ScriptCallTest, AScreenIsTheFormThatItsModuleRegistered) {
    rig::mountFiles({{"luacode/VipUI.lua", R"(require "VeloraCom"
        VipUI = {show = function(name) if name == "VipUI" then VLForm:new(""):addManage(name) end end})"}});
    EXPECT_EQ(LuaCodeExecutor::runFunctionWithReturnChild("VipUI.show", "Other"), nullptr);
    engine::Node* form = LuaCodeExecutor::runFunctionWithReturnChild("VipUI.show", "VipUI");
    EXPECT_NE(form, nullptr);
    EXPECT_EQ(form, ui::VLFormManage::getInstance()->getVLForn("VipUI"));
    // The VipUI form is still registered here, yet a module that fails to load gives null rather
    // than that earlier form.
    EXPECT_EQ(LuaCodeExecutor::runFunctionWithReturnChild("Absent.show", "VipUI"), nullptr);
    EXPECT_THAT(messageBoxes(), testing::ElementsAre("Absent not found!"));
    // A registered form leaves the manager as it leaves the scene, which this one, shown in none, never enters.
    ui::VLFormManage::getInstance()->getVLForn("VipUI")->destory();
    ui::VLFormManage::getInstance()->removeVLForm("VipUI");
}

TEST_F(ScriptCallTest, TypedResultsAreReadInOrder) {
    package.write("skill.lua", "Skill = {describe = function(node, n, s) return s .. node:getTag(), n + 0.9 end}");
    ASSERT_TRUE(support.loadLuaFile("skill.lua"));
    EXPECT_FALSE(support.loadLuaString("absent.lua"));

    engine::Node* node = engine::Node::create();
    node->setTag(3);
    int number = 7;
    char prefix[] = "ab";
    ParamGroup args;
    args.pushParam(new ParamData(node, "engine.Node", 4));
    args.pushParam(new ParamData(&number, "int", 4));
    args.pushParam(new ParamData(prefix, "string", 3));
    char text[16] = {};
    int truncated = 0;
    ParamGroup results;
    results.pushParam(new ParamData(text, "string", sizeof text));
    results.pushParam(new ParamData(&truncated, "int", 4));

    // The same groups serve all four calls, so a failed one must leave them usable for the next.
    EXPECT_FALSE(support.callLuaByLuaParam("Absent", "describe", args, results));
    EXPECT_FALSE(support.callLuaByLuaParam("Skill", "absent", args, results));
    EXPECT_FALSE(support.callLuaByLuaParam("absent", args, results));
    EXPECT_TRUE(support.callLuaByLuaParam("Skill", "describe", args, results));
    // The node's tag 3 joins the prefix to give ab3, and 7 + 0.9 = 7.9 is cut to 7.
    EXPECT_STREQ(text, "ab3");
    EXPECT_EQ(truncated, 7);
}

TEST_F(ScriptCallTest, ATextResultMustLeaveRoomForItsTerminator) {
    // With four bytes, abc fits beside its terminator, but abcd would need five and leaves the
    // text empty instead of shortened. The call succeeds even so, as it does for a table.
    const std::pair<const char*, const char*> cases[] = {
        {"'abc'", "abc"}, {"12", "12"}, {"'abcd'", ""}, {"''", ""}, {"{}", ""}};
    for (const auto& [value, expected] : cases) {
        runLua(std::string("function f() return ") + value + " end");
        char text[4] = {};
        ParamGroup args;
        ParamGroup results;
        results.pushParam(new ParamData(text, "string", sizeof text));
        EXPECT_TRUE(support.callLuaByLuaParam("f", args, results));
        EXPECT_STREQ(text, expected) << value;
    }
}

TEST_F(ScriptCallTest, TheTrialCallsGiveText) {
    package.write("try.lua", "function try(a, b, c) return a .. b .. tostring(c) end");
    const engine::LuaValue first = 1.5;
    const engine::LuaValue second = std::string("x");
    // Closes the argument list: after two values the script's c is nil, and given alone it leaves
    // a nil too, so the joining fails and the result is null.
    const engine::LuaValue* const end = nullptr;
    EXPECT_STREQ(support.callLuaFunction("try.lua", "try"), "TestString23true");
    EXPECT_STREQ(support.callLuaFunction("try.lua", "try", &first, &second, end), "1.5xnil");
    EXPECT_EQ(support.callLuaFunction("try.lua", "try", end), nullptr);
}

}  // namespace
