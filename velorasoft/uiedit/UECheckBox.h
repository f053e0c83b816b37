#pragma once

#include "velorasoft/ui/UILayerImage.h"
#include "velorasoft/uiedit/LayoutValues.h"
#include "velorasoft/uiedit/UELabel.h"

namespace vl_uiedit {

/// A label with a picture for each of two states, which flips as soon as a touch begins on it.
class UECheckBox : public UELabel {
public:
    virtual bool getIsChecked() const { return checked_; }
    virtual void setChecked(bool checked) { checked_ = checked; }

    void onRead(UIEdit* reader, const vl::XMLNode* element) override;
    /// Check boxes cannot be copied; read the element again.
    void copyTo(engine::Node*) override {}
    void render(vl::Graphics2D* g) override;
    void onTouchBegan(const vl::TouchEvent*) override { checked_ = !checked_; }

private:
    std::unique_ptr<vl::UILayerImage> checkedImage_;
    std::unique_ptr<vl::UILayerImage> uncheckedImage_;
    ImagePlacement placement_{vl::L_C, 6, 0};
    bool checked_ = false;
};

}  // namespace vl_uiedit
