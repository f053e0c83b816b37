/*
 * Swaps the frame for an atlas clip and passes touches on to routing.
 */
#include "ui/components/UEPImageBox.h"

#include "ui/decoder/UEEditDecode.h"

namespace ui {

void UEPImageBox::setImage(const std::string& atlas, const std::string& imageSet, uint16_t index) {
    setLayerRect(UEEditDecode::getInstance()->createUILayoutRectFromAtlas(
        atlas, imageSet, index, vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER, vl::UILayerRect::kDefaultClip));
}

void UEPImageBox::onTouchMoved(const vl::TouchEvent* event) {
    // The touch may be given up here, but the move is reported either way.
    releaseTouchIfOutside(*event);
    routing::reportMoved(this, event);
}

void UEPImageBox::onTouchEnded(const vl::TouchEvent*) {
    routing::reportRelease(this);
}

}  // namespace ui
