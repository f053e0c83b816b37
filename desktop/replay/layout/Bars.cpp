#include "desktop/replay/layout/Frame.h"
#include "ui/scroll/UIScrollViewExt.h"

namespace desktop::layout {

/// Whether the list's bar along that way shows when the player drags it, as the list itself tells.
bool barShowsAlong(const vl::UIScrollView& list, bool vertical) {
    if (const auto* ext = dynamic_cast<const ui::UIScrollViewExt*>(&list)) {
        return ext->showsBarAlong(vertical);
    }
    return list.isShowSlider() && (vertical ? list.isEnableScrollV() : list.isEnableScrollH());
}

/// A list shows its bar over what it holds whenever the player drags it, and for a moment after, as an item's detail
/// does as it opens: a text of the list, or of its window beneath it, that runs into the strip where the bar lies has
/// its end under the bar then, as the kind beside an item's name had, and one that ends nearer to the strip than a
/// clear gap reads as run into the bar, as that kind did a few points short of it. A text that a window in front hides
/// there does not count, nor does a list whose window opens or closes, whose texts and bar are read once it rests.
void Check::compareWithTheBars() {
    for (const Cover& bar : bars_) {
        if (isGrowing(*bar.node)) {
            continue;
        }
        // Across the way the bar runs, a text must end a clear gap short of it; along it, the bar reaches the list's
        // ends.
        const bool upright = bar.area.size.height > bar.area.size.width;
        const Rect near(bar.area.getMinX() - (upright ? kClearance : 0),
                        bar.area.getMinY() - (upright ? 0 : kClearance),
                        bar.area.size.width + (upright ? 2 * kClearance : 0),
                        bar.area.size.height + (upright ? 0 : 2 * kClearance));
        for (const Shown& text : shown_) {
            const Rect both = common(text.ink, near);
            if (text.overlay || text.order > bar.order || isEmpty(both) ||
                !(isWithin(text.node, bar.node) || (bar.window && text.window == bar.window)) ||
                isHidden(text, both.center())) {
                continue;
            }
            fault("\"" + text.text + "\" " + (overlaps(text.ink, bar.area) ? "lies under" : "ends too near") +
                  " the bar of the list " + nameOfControl(*bar.node));
        }
    }
}

}  // namespace desktop::layout
