#pragma once

#include <string>

namespace engine {
class LuaEngine;
}

namespace velora {

class ScriptAPIInterface;

/// Runs one script with the interface that it drives.
class ScriptExecutor {
public:
    virtual ~ScriptExecutor() = default;
    virtual void run(std::string path, ScriptAPIInterface* api) = 0;
};

/// Plays a fixed test scene with whatever interface it is given, ignoring the path: a map of its own, the hero
/// turned right, the black screen lifted and a trap to step into. Nothing in the game uses it.
class ScriptExecutorCPP : public ScriptExecutor {
public:
    void run(std::string path, ScriptAPIInterface* api) override;
};

/// Runs a Lua script once, in the engine it is given or the default one, after publishing its interface to the
/// script. The script's top level runs to its end inside `run`; a story goes on from the handlers that it registers.
/// Each thread publishes its own interface, so a worker's script and the main thread's never see each other's.
class ScriptExecutorLua : public ScriptExecutor {
public:
    static constexpr const char* kDefaultScript = "luascript/demo.lua";

    /// Null is the default engine, which belongs to the GL thread.
    explicit ScriptExecutorLua(engine::LuaEngine* engine = nullptr) : engine_(engine) {}

    /// A missing or empty script is shown in a message box, and nothing runs.
    void run(std::string path, ScriptAPIInterface* api) override;
    /// The interface of the latest run on this thread. It may be gone once that script is over.
    static ScriptAPIInterface* getGameFunInterface() { return m_pApi; }
    /// The whole file; empty when it is missing.
    static std::string loadScriptData(const std::string& path);

private:
    static inline thread_local ScriptAPIInterface* m_pApi = nullptr;

    engine::LuaEngine* engine_;
};

}  // namespace velora
