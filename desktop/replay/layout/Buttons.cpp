#include "desktop/replay/layout/Frame.h"

#include <algorithm>

namespace desktop::layout {

/// Whether a picture drawn after the button, and no part of it, covers that point of it.
bool Check::isCoveredAt(const Cover& button, Point point) const {
    return std::ranges::any_of(covers_, [&](const Cover& cover) {
        return !cover.overlay && cover.order > button.order && !isWithin(cover.node, button.node) &&
               cover.area.containsPoint(point);
    });
}

/// A text of another layout, as a window or a panel laid over one, drawn over a button whose face is a picture with
/// no text of its own, reads as one with it where nothing is drawn between: a level's "Level 17!" over a slot's
/// "Add" reads "Level 17!dd".
void Check::compareWithTheButtonsBeneath() {
    for (const Cover& button : buttons_) {
        if (button.place != Place::Window || isNotice(button.node) || isCaptioned(button)) {
            continue;
        }
        for (const Shown& text : shown_) {
            if (text.order <= button.order || layoutOf(text.node) == layoutOf(button.node) || isNotice(text.node) ||
                (text.place != Place::Window && text.place != Place::Top) || !overlaps(text.ink, button.area) ||
                isHidden(text) || isCoveredAt(button, common(text.ink, button.area).center())) {
                continue;
            }
            fault("\"" + text.text + "\" lies on the button " + nameOfCover(*button.node));
        }
    }
}

}  // namespace desktop::layout
