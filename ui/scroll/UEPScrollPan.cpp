/*
 * Gives the pane its extended scroll view, or a spare one while it has none.
 */
#include "ui/scroll/UEPScrollPan.h"

#include "ui/scroll/UIScrollViewExt.h"

namespace ui {

vl::UIScrollView* UEPScrollPan::createScrollView(float /*border*/) {
    return UIScrollViewExt::create(getWidth(), getHeigh());
}

vl::UIScrollView& UEPScrollPan::view() const {
    if (vl::UIScrollView* shown = getUIScrollView()) {
        return *shown;
    }
    if (!unshownView_) {
        // Kept for later calls, so that a setting made on it can be read back.
        unshownView_ = UIScrollViewExt::create(0, 0);
    }
    return *unshownView_;
}

}  // namespace ui
