#pragma once

#include "ui/components/LayoutComponent.h"
#include "ui/components/PixelTested.h"
#include "velorasoft/uiedit/UEImageBox.h"

namespace ui {

/// A picture of a layout. Once it has been enabled it reports moves and releases; sliding off gives the touch up.
class UEPImageBox : public LayoutComponent<vl_uiedit::UEImageBox> {
public:
    using UEImageBox::setImage;
    /// Replaces the frame, not the picture, by a centred clip of an atlas.
    void setImage(const std::string& atlas, const std::string& imageSet, uint16_t index);

    void onTouchMoved(const vl::TouchEvent* event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;
};

/// An image box whose name begins with "dalu": a continent on the world map.
class UEMapNode : public PixelTested<UEPImageBox> {};

}  // namespace ui
