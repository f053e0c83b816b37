#pragma once

#include <string>

#include "platform/engine/base/Ref.h"

namespace velora {

class PlayerHelpInterface;

/// Plays a guide's script through its script interface.
class PlayerHelpScriptExecutor {
public:
    virtual ~PlayerHelpScriptExecutor() = default;
    virtual void run(std::string path, PlayerHelpInterface* api) = 0;
};

/// Runs a guide's Lua script on the main thread, up to its first wait.
class PlayerHelpScriptExecutorLua : public PlayerHelpScriptExecutor {
public:
    /// Shows a message box if the script is missing or empty.
    void run(std::string path, PlayerHelpInterface* api) override;

    /// The interface of the guide whose script started last; how a script reaches it.
    static PlayerHelpInterface* getGameFunInterface();
    /// "" for a file that is missing.
    static std::string loadScriptData(const std::string& path);

private:
    static inline engine::Weak<PlayerHelpInterface> m_pApi;
};

/// A guide written against the interface directly: a two-step "touch here" hint on the hero's portrait and then on
/// the main menu that it opens. Nothing in the game picks it; the desktop host opens it as "PlayerHelpHint".
class PlayerHelpScriptExecutorCPP : public PlayerHelpScriptExecutor {
public:
    void run(std::string path, PlayerHelpInterface* api) override;
};

}  // namespace velora
