#pragma once

#include <cstdint>
#include <string>

#include "desktop/game/FaultWatch.h"
#include "tests/support/framework/ScreenTest.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/ScriptedServer.h"
#include "tests/support/game/Unanswered.h"
#include "ui/forms/VLFormBase.h"

namespace velora {
class MenuController;
}

namespace rig {

/// The game as it is after the download, on the sample's resources, connected to a scripted server and showing an empty
/// scene. A window's test says only what the player and the server do.
///
/// A script error, a missing text, a message box or a reply read past its end fails the test, unless it has taken them
/// from `faults`.
class GameTest : public ScreenTest {
public:
    explicit GameTest(engine::Size screen = {960, 640});
    ~GameTest() override;

    /// Shows a window as the game's menu layer does, and lets it finish appearing.
    template <class Window>
    Window* open(Window* window) {
        showWindow(window);
        return window;
    }
    /// Closes `closing` as its "close" does and opens `window` while the first still leaves, as a player who opens it
    /// again at once; then lets the first go.
    template <class Window>
    Window* openWhileClosing(ui::VLFormBase* closing, Window* window) {
        closing->setClosed();
        showWindow(window);
        return window;
    }
    /// Lets windows finish appearing or disappearing.
    void settle();

    /// The warning or the failed reply that the overlay shows now; empty if there is none.
    static std::string warning();
    /// The colour, 0xRRGGBB, of the first letter of that line; 0 if none shows.
    static uint32_t warningColour();

    /// The warning says `words` while `asker` shows, and goes as it closes: what it asked is its question, and the
    /// answer's complaint its own line.
    void expectTheWarningGoesWith(velora::MenuController& asker, const std::string& words);
    /// The server refuses with `words`, as the reply `type`, what `asker` asked: the same.
    void expectARefusalThatGoesWith(velora::MenuController& asker, uint16_t type, const std::string& words);

    ScriptedServer server;
    desktop::FaultWatch faults;

private:
    void showWindow(engine::Node* window);
};

}  // namespace rig
