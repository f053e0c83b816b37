/*
 * Draws the text moved left by its anchor's share of the content width, so a centred text 100 wide
 * starts at -50.
 */
#include "velorasoft/text/SimpleTextLayer.h"

#include "velorasoft/graphics/draw/Graphics2D.h"

namespace vl {

void SimpleTextLayer::draw() {
    setContentSize({textLayer_.getContentWidth(), textLayer_.getContentHeight()});
    if (anchor_ >= TextAnchor::Left && anchor_ <= TextAnchor::Right) {
        Graphics2D g;
        textLayer_.render(&g, -textAnchorOffset(anchor_, textLayer_.getContentWidth()), 0);
    }
}

}  // namespace vl
