#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// The banner that greets the player on a map and then fades. That of the guild which holds the map follows it. It lies
/// under the windows, and its time runs only while none is open: under a window that opens on arrival, as the map that
/// sent him, it waits unseen, and greets him once he has closed it. It waits in the same way while a result plays over
/// the screen, as "Quest accepted".
class PassMapPrompt : public MenuController {
public:
    /// Null for type 0.
    static PassMapPrompt* createPassMapPromptUI(int type) { return engine::create<PassMapPrompt>(type); }

    bool init(int type);
    /// Draws the banner, and over its shade the world's names that it lies on, which read there as they do without it.
    void visit() override;
    engine::Size getMySize() const { return size_; }
    /// The band of its shade where it lies dark enough to read as the banner's, on the screen, and how much of it is
    /// drawn as it fades: what lies there reads as one more line of the banner. Its faint fringe, where the ground
    /// shows through, is left out. Empty while the banner waits unseen.
    struct Band {
        engine::Rect area;
        float shown = 0;
    };
    Band bandOnScreen() const;
    /// Whether the banner gives way to `asker` rather than `asker` to the banner: a window, which it waits under, or
    /// the results' queue, whose result it waits for. A notice that asks where it may stand leaves the banner only
    /// where this is false; where it is true the banner hides as the asker shows.
    static bool givesWayTo(const engine::Node& asker);

private:
    void showHolder();
    void showFlag(int flag);
    void animFinish();
    /// Hides the banner and holds its time while a window is open or a result plays, and shows it and lets its time run
    /// on once neither is.
    void waitUnderWindows();

    engine::Size size_;
};

}  // namespace velora
