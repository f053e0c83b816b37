/*
 * Compares the screen boxes of two close controls and, if they are too near on both axes, moves
 * the box vertically by what is missing.
 */
#include "Classes/gameui/windows/ClosesApart.h"

#include "Classes/gameui/windows/ScreenBox.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"

namespace velora {

void keepTheClosesApart(engine::Node& box, const engine::Node& close, const engine::Node& other) {
    const engine::Rect mine = screenBoxOf(close);
    const engine::Rect theirs = screenBoxOf(other);
    const bool apartSideways =
        mine.getMinX() >= theirs.getMaxX() + kFingerWidth || theirs.getMinX() >= mine.getMaxX() + kFingerWidth;
    const bool apartUpOrDown =
        mine.getMinY() >= theirs.getMaxY() + kFingerWidth || theirs.getMinY() >= mine.getMaxY() + kFingerWidth;
    engine::Node* parent = box.getParent();
    if (apartSideways || apartUpOrDown || !parent) {
        return;
    }
    // The screen's y points up: down is less.
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    // With mine from 100 to 140 and theirs from 120 to 160, down is 140 - 60 = 80 and up is 220 -
    // 100 = 120.
    const float down = mine.getMaxY() - (theirs.getMinY() - kFingerWidth);
    const float up = theirs.getMaxY() + kFingerWidth - mine.getMinY();
    const float by = mine.getMinY() - down >= screen.getMinY() ? -down : up;
    const engine::Point from = box.convertToWorldSpace({0, 0});
    const engine::Point to = from + engine::Point(0, by);
    // Subtracting two converted points leaves the shift alone: the parent's position cancels out
    // and its scale counts, so 80 becomes 40 under a scale of 2.
    box.setPosition(box.getPosition() + (parent->convertToNodeSpace(to) - parent->convertToNodeSpace(from)));
}

}  // namespace velora
