/*
 * Keeps a table of placed tiles, and draws or measures the frames that list them by index. A
 * part's size is worked out when the part is set, from its tile and transform; the area, the frame
 * bounds and the drawing then use that stored size. The frame lists come from the base class, and
 * an index without a part is skipped.
 */
#include "velorasoft/graphics/sprite/CAnimates.h"

#include <algorithm>

#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/draw/ITiles.h"
#include "velorasoft/graphics/values/Lookup.h"

namespace vl {

CAnimates::CAnimates(int partCount, ITiles* tiles) : tiles_(tiles), parts_(std::max(partCount, 0)) {}

void CAnimates::setPart(int index, float x, float y, int tile, uint8_t trans, float alpha, float rotate, float scaleX,
                        float scaleY) {
    Part* part = elementAt(parts_, index);
    if (!part) {
        return;
    }
    const Size2D size = tiles_ ? transformedSize(trans, tiles_->getWidth(tile), tiles_->getHeight(tile)) : Size2D();
    *part = {x, y, size.width, size.height, tile, trans, alpha, rotate, scaleX, scaleY};
    // The area only grows, so setting a part again keeps the room of its old place. Rotation and
    // scale are not counted.
    fixArea(x, y, x + size.width, y + size.height);
}

CAnimates::Part CAnimates::partOf(int frame, int k) const {
    return valueAt(parts_, itemOf(frame, k));
}

CCD CAnimates::getFrameBounds(int frame) const {
    constexpr float kFar = 10000;
    CCD bounds{CCD::kBox, 0, kFar, kFar, -kFar, -kFar};
    includeFrame(frame, bounds);
    // Sorting the corners turns the inverted box of a frame without parts into a valid one.
    return CCD::createCDRect_2Point(0, bounds.left, bounds.top, bounds.right, bounds.bottom);
}

void CAnimates::includeFrame(int frame, CCD& bounds) const {
    for (const int index : itemsOf(frame)) {
        if (const Part* part = elementAt(parts_, index)) {
            bounds.left = std::min(bounds.left, part->x);
            bounds.top = std::min(bounds.top, part->y);
            bounds.right = std::max(bounds.right, part->x + part->width);
            bounds.bottom = std::max(bounds.bottom, part->y + part->height);
        }
    }
}

void CAnimates::render(Graphics2D* g, int frame) const {
    if (!tiles_ || !tiles_->renderBegin(g)) {
        return;
    }
    for (const int index : itemsOf(frame) | std::views::reverse) {
        if (const Part* part = elementAt(parts_, index)) {
            // Put back after each part, or the fades would pile up: in a context of 0.5, two parts
            // of 0.5 both draw at 0.25.
            const float alpha = g->mulAlpha(part->alpha);
            renderPart(g, *part);
            g->setAlpha(alpha);
        }
    }
    tiles_->renderEnd(g);
}

void CAnimates::renderPart(Graphics2D* g, const Part& part) const {
    if (!complexMode_) {
        tiles_->render(g, part.tile, part.x, part.y, part.trans);
        return;
    }
    g->pushTransform();
    // The origin moves to the centre first, so that rotation and scale act about it. A 20 by 10
    // part at (5, 5) turns about (15, 10), and its tile is drawn from (-10, -5).
    g->translate(part.x + part.width / 2, part.y + part.height / 2);
    g->rotate(part.rotate);
    g->scale(part.scaleX, part.scaleY);
    tiles_->render(g, part.tile, -part.width / 2, -part.height / 2, part.trans);
    g->popTransform();
}

}  // namespace vl
