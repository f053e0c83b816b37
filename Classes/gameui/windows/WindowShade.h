#pragma once

#include <cstdint>

#include "Classes/gameui/widgets/ColorLayers.h"

namespace velora {

/// The dim layer that a window in front lays over the whole screen beneath itself: it tells the player that what lies
/// behind, the world and the windows, is not in play while the window stands. It is no picture of a window: it has no
/// edge that cuts a word of a window behind, and a notice or a name of the world is not moved off it as off a window,
/// since what lies under it still reads through it. It takes no touch of its own: a window that closes on a touch
/// beside it says so itself.
class WindowShade : public LayerColorScreen {
public:
    /// How dark a window's shade is unless it says: the windows behind still read through it.
    static constexpr uint8_t kDim = 120;
    /// Below every part of a window, its backdrop among them.
    static constexpr int kUnder = -1000;

    static WindowShade* create(uint8_t alpha) { return engine::create<WindowShade>(engine::Color4B{0, 0, 0, alpha}); }

    /// Lays a shade of `alpha` under all that `window` draws, over the whole screen wherever the window stands, as its
    /// child at `zOrder` with `tag`: the one way a window in front opts into a shade.
    static WindowShade* layUnder(engine::Node& window, uint8_t alpha = kDim, int zOrder = kUnder, int tag = -1);
    /// The shade that every window lays once it has a layout (`MenuController::loadLayout`): it lies only while the
    /// window's layout, or a page's that it holds, takes the touches beside its parts wherever they land, and so holds
    /// the HUD and the windows behind out of play. It lies under the outermost such window, where the edges that would
    /// cut what lies behind are. A window that has a shade keeps that one, and one that lays a shade of its own later
    /// (`layUnder`) has it in this one's place.
    static void layUnderWhileModal(engine::Node& window);
    /// The shade shown under `window` now, of those that it holds as its children; null when none lies.
    static const WindowShade* lyingUnder(const engine::Node& window);

    /// Whether the shade lies on the screen now: one laid for a modal layout does only while that takes the touches.
    bool lies() const;

    /// Covers the whole screen as it is now, wherever the window stands and whatever its size as it grows, and after a
    /// change of the screen's size.
    void visit() override;

private:
    static bool showsTheShadeOfItsLayout(const engine::Node& window);

    /// Laid by `layUnderWhileModal`, so lying only while the window takes every touch.
    bool followsModality_ = false;
};

}  // namespace velora
