#include "desktop/replay/layout/Frame.h"

#include "Classes/units/Decorations.h"

namespace desktop::layout {

namespace {

/// A critical hit's figure rests at this scale: while it pops larger for a moment it is meant to burst over what is
/// near.
constexpr float kRestingScale = 1.2f;

/// A figure drawn at no more than this share of itself is faint: a name reads through it.
constexpr float kFaint = 0.5f;

bool isPopping(const Shown& figure) {
    return figure.node->getScaleX() > kRestingScale + 0.01f;
}

}  // namespace

/// The figures of hits rise over names and pictures for a moment, but two of them on each other read as neither; and
/// one that crosses the name of a unit or a portal that shows is drawn faint under it, so that the name reads through
/// the fight.
void Check::compareTheFiguresOfHits() {
    for (const Shown& figure : floating_) {
        if (isPopping(figure) || velora::decorations::drawnShare(*figure.node) <= kFaint) {
            continue;
        }
        for (const Shown& text : shown_) {
            if (text.place == Place::World && (unitOf(text.node) || isPortalName(*text.node)) && !isHidden(text) &&
                velora::decorations::textsMeet(figure.ink, text.ink)) {
                fault("the figure \"" + figure.text + "\" lies on \"" + text.text + "\"");
            }
        }
    }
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
