#pragma once

#include "ui/components/LayoutComponent.h"
#include "ui/components/PixelTested.h"
#include "velorasoft/uiedit/UEButton.h"

namespace ui {

/// A button of a layout. It reports every phase of a touch, unless the decoder refuses its name.
class UEPButton : public LayoutComponent<vl_uiedit::UEButton> {
public:
    void onTouchBegan(const vl::TouchEvent* event) override;
    void onTouchMoved(const vl::TouchEvent* event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;
};

/// A button whose name begins with "ditu": a place on the world map.
class UEPPixelButton : public PixelTested<UEPButton> {};

}  // namespace ui
