#pragma once

#include <string>

#include "velorasoft/script/ScriptBridge.h"

namespace engine {
class Node;
}

namespace velora {

/// Starts features that are written in Lua: `LuaCodeExecutor::runFunction("ItemGotoUI.showMainUIForm", type, id)`.
/// A module is a file under "luacode/" or "luacode/Lib/" that defines a global table of its own name. GL thread only.
class LuaCodeExecutor {
public:
    static constexpr int kLoaded = 0;
    static constexpr int kFailed = -1;

    /// Runs the module's file anew, then calls the function; `ScriptBridge::push` tells how arguments arrive.
    /// `kFailed` if the module did not load. A missing function, or an error in it, still gives `kLoaded`.
    template <typename... Args>
    static int runFunction(const std::string& qualifiedName, const Args&... args) {
        if (loadScript(qualifiedName) != kLoaded) {
            return kFailed;
        }
        ScriptBridge::getInstance()->invoke(qualifiedName, args...);
        return kLoaded;
    }

    /// Passes `formName` to a function that registers a form under it, and gives that form or null.
    static engine::Node* runFunctionWithReturnChild(const std::string& qualifiedName, const std::string& formName);

    /// Runs the module of "Module.function". `kFailed` if the name has no dot, the file is missing (which a message box
    /// tells) or it does not compile. Otherwise what the file returns, so one that returns true counts as failed too.
    static int loadScript(const std::string& qualifiedName);
    /// Runs a whole story script.
    static void run(const std::string& path);

    /// The file name without folders: "a.b.c" and "a/c.lua" both give "c.lua".
    static std::string genFileName(std::string name);
    /// Empty if neither folder has the module.
    static std::string loadScriptData(const std::string& name);
};

}  // namespace velora
