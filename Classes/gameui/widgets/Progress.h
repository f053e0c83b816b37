#pragma once

#include "platform/engine/actions/Action.h"
#include "ui/controls/UIComponent.h"

namespace velora {

/// A bar of two frames, of which the front one shows a fraction by its width.
class UIProgressTimer : public ui::UIComponent {
public:
    static UIProgressTimer* create(const engine::Size& size, std::unique_ptr<vl::UILayerRect> background,
                                   std::unique_ptr<vl::UILayerRect> foreground);
    virtual bool initContent(const engine::Size& size, std::unique_ptr<vl::UILayerRect> background,
                             std::unique_ptr<vl::UILayerRect> foreground);

    /// From 0 to 1.
    void setPercentage(float fraction);

private:
    ui::UIComponent* addBar(std::unique_ptr<vl::UILayerRect> frame, int order);

    ui::UIComponent* background_ = nullptr;
    ui::UIComponent* foreground_ = nullptr;
    float fraction_ = -1;
};

/// Runs a layout's gauge to a value, starting again from empty each time that it is full.
class UEPGaugeAction : public engine::Action {
public:
    /// Takes the start and the maximum from the gauge.
    static UEPGaugeAction* create(float duration, float end) { return create(duration, 0, end, 0); }
    /// A maximum of 0 never wraps.
    static UEPGaugeAction* create(float duration, float start, float end, float maximum) {
        return engine::make<UEPGaugeAction>(duration, start, end, maximum);
    }

    UEPGaugeAction(float duration, float start, float end, float maximum);

    Action* clone() const override { return engine::make<UEPGaugeAction>(*this); }
    void start(engine::Node* target) override;

protected:
    void update(float progress) override;
    /// What the gauge shows when the run has come to `reached`.
    virtual float shownValue(float reached) const;
    /// The whole turns of the gauge in a value.
    float lapsIn(float value) const;

    float start_;
    float end_;
    float maximum_;
};

/// For a second gauge behind that of a `UEPGaugeAction`: it shows where the run will end, once that is in this turn.
class UEPGaugeBgAction : public UEPGaugeAction {
public:
    static UEPGaugeBgAction* create(float duration, float end) { return create(duration, 0, end, 0); }
    static UEPGaugeBgAction* create(float duration, float start, float end, float maximum) {
        return engine::make<UEPGaugeBgAction>(duration, start, end, maximum);
    }

    using UEPGaugeAction::UEPGaugeAction;

    Action* clone() const override { return engine::make<UEPGaugeBgAction>(*this); }

protected:
    float shownValue(float reached) const override { return end_ - lapsIn(reached) * maximum_; }
};

}  // namespace velora
