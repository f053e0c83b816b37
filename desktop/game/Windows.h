#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace velora {
class MenuController;
}

namespace desktop {

/// A window that nothing in the library opens, or only scripts that the sample does not have. `open NAME` in a replay
/// and `desktop.open(name)` in a script reach it. Each feature lists its own in a file of desktop/game/windows:
///
///     const NamedWindow kLanterns("LanternUI", [] { return LanternUI::create(); });
///
/// The result is added to the game's menu layer; give null for a window that shows itself.
class NamedWindow {
public:
    NamedWindow(const std::string& name, std::function<engine::Node*()> create);
};

/// A page that the game shows only inside its frame, opened alone: it takes the touches beside its parts, as the frame
/// does that holds it, rather than let them through to the HUD beneath. Null stays null.
engine::Node* asInItsFrame(velora::MenuController* page);

/// False if no window has that name.
bool openWindow(const std::string& name);
/// The names of the table, in order.
std::vector<std::string> windowNames();
/// Gives the scripts the table `desktop`: `desktop.open(name)`, and `desktop.unopened()`, the names of the table that
/// this run has not opened yet, in order. The game must have started.
void offerWindowsToScripts();

}  // namespace desktop
