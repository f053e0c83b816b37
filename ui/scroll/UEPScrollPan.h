#pragma once

#include "ui/components/LayoutComponent.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace ui {

/// The scroll pane of a layout. Its view is a `UIScrollViewExt`, which starts as large as the pane whatever the border.
class UEPScrollPan : public LayoutComponent<vl_uiedit::UEScrollPan> {
public:
    void setIsShowSideBar(bool show) { view().setShowSlider(show); }
    bool getIsShowSideBar() const { return view().isShowSlider(); }
    void enableElasticity(bool enable) { view().setEnableElasticity(enable); }

protected:
    vl::UIScrollView* createScrollView(float border) override;

    /// The scroll view. A pane that a script made has read no layout and has none; it gets one that is never shown.
    vl::UIScrollView& view() const;

private:
    mutable engine::Ref<vl::UIScrollView> unshownView_;
};

}  // namespace ui
