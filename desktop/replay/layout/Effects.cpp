#include "desktop/replay/layout/Frame.h"

namespace desktop::layout {

/// A result that plays over the whole screen, as "Quest complete", is a notice whose words are a picture: like the
/// banner that greets the player on a map it passes over the world, so it must lie neither on another notice that
/// passes then, the banner among them, nor on a name of the world, which is read under it once it has gone. Like the
/// other notices it passes over the windows and the HUD too, so it must not lie on what a window says, as the words of
/// the task that a hand-in offers next, or what the HUD says, as the hero's hit points, nor on a button that the player
/// is about to tap, as the tracker's arrow. The sunshine of a level-up passes over the screen in the same way.
void Check::compareTheEffects() {
    for (const Shown& effect : effects_) {
        if (isEmpty(effect.ink)) {
            continue;
        }
        for (const Shown& text : shown_) {
            const bool notice = isNotice(text.node);
            const bool window = text.order < effect.order &&
                                (text.place == Place::Window || text.place == Place::Top || text.place == Place::Hud);
            if ((notice || window || text.place == Place::World) &&
                overlaps(effect.ink, notice ? areaOf(text).first : text.ink) && !isHidden(text, false)) {
                fault(effect.text + " lies on \"" + text.text + "\"");
            }
        }
        for (const Cover& button : buttons_) {
            if (button.order < effect.order && button.place != Place::World && !isNotice(button.node) &&
                overlaps(button.area, effect.ink) && !isCoveredByAWindow(button)) {
                fault(effect.text + " lies on the button " + nameOfCover(*button.node));
            }
        }
    }
}

}  // namespace desktop::layout
