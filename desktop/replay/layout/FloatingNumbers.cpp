#include "desktop/replay/layout/Frame.h"

namespace desktop::layout {

namespace {

/// A critical hit's figure rests at this scale: while it pops larger for a moment it is meant to burst over what is
/// near.
constexpr float kRestingScale = 1.2f;

bool isPopping(const Shown& figure) {
    return figure.node->getScaleX() > kRestingScale + 0.01f;
}

}  // namespace

/// The figures of hits rise over names and pictures for a moment, but two of them on each other read as neither.
void Check::compareTheFiguresOfHits() {
    for (size_t i = 0; i < floating_.size(); ++i) {
        for (size_t j = i + 1; j < floating_.size(); ++j) {
            const Shown& first = floating_[i];
            const Shown& second = floating_[j];
            if (!isPopping(first) && !isPopping(second) && overlaps(first.ink, second.ink)) {
                fault("the figure \"" + second.text + "\" lies on \"" + first.text + "\"");
            }
        }
    }
}

}  // namespace desktop::layout
