#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/input/TouchDelegate.h"

namespace vl {

class UICompoment;

/// Lets a component take touches from the engine's dispatcher instead of the router. Its children are not asked, and
/// there are no long taps.
class UITargetedTouchDelegate : public engine::Object, public engine::TouchDelegate {
public:
    explicit UITargetedTouchDelegate(UICompoment* component);

    bool claims(const engine::Touch& touch) const override;
    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

private:
    engine::Weak<UICompoment> component_;
};

}  // namespace vl
