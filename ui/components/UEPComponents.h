#pragma once

#include "ui/components/LayoutComponent.h"
#include "velorasoft/uiedit/UECheckBox.h"
#include "velorasoft/uiedit/UEGauge.h"
#include "velorasoft/uiedit/UETextBox.h"
#include "velorasoft/uiedit/UETextInput.h"

// The kinds of component that add little of their own.

namespace ui {

/// The top of a layout. Taps on its background reach only scripts, unless the listeners are asked for.
class UEPRoot : public vl_uiedit::UERoot {
public:
    UEPRoot* setTouchCallBack(bool tellsListeners) {
        tellsListeners_ = tellsListeners;
        return this;
    }

    void setMySurface(UESurfaceNode* surface, vl_uiedit::UIEdit* decoder = nullptr) {
        routing::bindToSurface(this, surface, decoder);
    }

    void onTouchEnded(const vl::TouchEvent* event) override;

private:
    bool tellsListeners_ = false;
};

/// A text. Once it has been enabled it reports a release, wherever the finger is lifted.
class UEPLabel : public LayoutComponent<vl_uiedit::UELabel> {
public:
    void onTouchEnded(const vl::TouchEvent* event) override;
};

/// Flips and tells the listeners as soon as it is touched. Scripts do not hear of it.
class UEPCheckBox : public LayoutComponent<vl_uiedit::UECheckBox> {
public:
    void onTouchBegan(const vl::TouchEvent* event) override;
};

/// A line of typed text, whose touches stay with its field.
class UEPTextInput : public LayoutComponent<vl_uiedit::UETextInput> {};

/// A wrapping text, whose touches stay with its box.
class UEPTextBox : public LayoutComponent<vl_uiedit::UETextBox> {};

/// A bar, which reports no touches.
class UEPGauge : public LayoutComponent<vl_uiedit::UEGauge> {};

}  // namespace ui
