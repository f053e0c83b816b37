#include "desktop/replay/layout/Frame.h"

namespace desktop::layout {

/// The world lies under the HUD: a text of the world drawn over one of its pictures is drawn in the wrong order,
/// and one over the hero or his aim must not be hidden by it, since the player looks there.
void Check::compareWithTheHud() {
    for (const Shown& text : shown_) {
        if (text.place != Place::World) {
            continue;
        }
        for (const Cover& cover : covers_) {
            if (cover.place != Place::Hud || !overlaps(text.ink, cover.area) || isHidden(text, text.ink.center())) {
                continue;
            }
            if (cover.order < text.order) {
                fault("\"" + text.text + "\" is drawn over the HUD's " + nameOfCover(*cover.node));
            } else if (text.watched) {
                fault("the HUD's " + nameOfCover(*cover.node) + " covers \"" + text.text + "\"");
            }
        }
    }
}

}  // namespace desktop::layout
