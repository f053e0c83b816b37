#include "desktop/replay/layout/Frame.h"

namespace desktop::layout {

/// A result that plays over the whole screen, as "Quest complete", is a notice whose words are a picture: like the
/// banner that greets the player on a map it passes over the world, so it must lie neither on another notice that
/// passes then, the banner among them, nor on a name of the world, which is read under it once it has gone.
void Check::compareTheEffects() {
    for (const Shown& effect : effects_) {
        if (isEmpty(effect.ink)) {
            continue;
        }
        for (const Shown& text : shown_) {
            const bool notice = isNotice(text.node);
            if ((notice || text.place == Place::World) &&
                overlaps(effect.ink, notice ? areaOf(text).first : text.ink) && !isHidden(text, false)) {
                fault(effect.text + " lies on \"" + text.text + "\"");
            }
        }
    }
}

}  // namespace desktop::layout
