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
    /// The shade that `window` lays under itself now, of those that it holds as its children, as a window in front of
    /// what is behind it: it lies unless a shade as dark lies in front of it, such as the spinner's over a window that
    /// waits. Null when it lays none, also while it is shrunk to nothing.
    static const WindowShade* lyingUnder(const engine::Node& window);
    /// For a window that starts to close over `seconds`: the shade lying under it now stays as long as the window, and
    /// fades with it, rather than leave the screen undimmed while the window is still seen. Where another window's
    /// shade will lie once it has gone, it stays whole, so that the screen never lightens between the two.
    static void fadeAsItCloses(engine::Node& window, float seconds);

    /// Whether the shade lies on the screen now, and so is drawn: one laid for a modal layout does only while that
    /// takes the touches, and none while its window is shrunk to nothing or a shade as dark lies in front of it. One
    /// shade dims the screen at a time, that of the outermost thing which takes the touches.
    bool lies() const;

    /// Covers the whole screen as it is now, wherever the window stands and whatever its size as it grows, and after a
    /// change of the screen's size.
    void visit() override;
    void update(float seconds) override;
    void onEnter() override;
    void onExit() override;

private:
    static bool showsTheShadeOfItsLayout(const engine::Node& window);

    /// Whether it would lie if no other shade did: by its window's touches, or as its window closes.
    bool holdsItsPlace() const;
    /// Whether a shade in front of this one, as dark, lies: it dims all that this one would.
    bool hiddenByAShadeInFront() const;
    /// Whether a shade behind this one holds its place, which lies once this one has gone.
    bool aShadeHoldsItsPlaceBehind() const;
    /// How dark it is meant to be, a fade on closing aside.
    uint8_t darkness() const { return closing_ ? alpha_ : getOpacity(); }

    /// Laid by `layUnderWhileModal`, so lying only while the window takes every touch.
    bool followsModality_ = false;
    /// Whether its window took the touches when last asked, kept while a cover in front takes them.
    mutable bool tookTheTouches_ = false;
    /// The window closes, and the shade stays with it while it is there.
    bool closing_ = false;
    uint8_t alpha_ = kDim;
    float fadeSeconds_ = 0;
    float faded_ = 0;
};

}  // namespace velora
