/*
 * Shows progress in two ways. UIProgressTimer stacks two bars and narrows the front one.
 * UEPGaugeAction moves a layout's gauge over time: start fills in missing values, and each update
 * turns the point reached into a shown value, which the background variant overrides.
 */
#include "Classes/gameui/widgets/Progress.h"

#include "velorasoft/uiedit/UEGauge.h"

namespace velora {

UIProgressTimer* UIProgressTimer::create(const engine::Size& size, std::unique_ptr<vl::UILayerRect> background,
                                         std::unique_ptr<vl::UILayerRect> foreground) {
    return engine::initialised(new UIProgressTimer, &UIProgressTimer::initContent, size, std::move(background),
                               std::move(foreground));
}

bool UIProgressTimer::initContent(const engine::Size& size, std::unique_ptr<vl::UILayerRect> background,
                                  std::unique_ptr<vl::UILayerRect> foreground) {
    setContentSize(size);
    background_ = addBar(std::move(background), 0);
    foreground_ = addBar(std::move(foreground), 1);
    return true;
}

ui::UIComponent* UIProgressTimer::addBar(std::unique_ptr<vl::UILayerRect> frame, int order) {
    UIComponent* bar = UIComponent::create(getWidth(), getHeigh());
    bar->setLayerRect(std::move(frame));
    // The order serves as the child's tag too, and puts the foreground above the background.
    addChild(bar, order, order);
    return bar;
}

void UIProgressTimer::setPercentage(float fraction) {
    // The stored fraction begins at -1, so a first call with 0 still sets the width. Values
    // outside the range are clamped: 1.5 fills the bar.
    if (fraction != fraction_) {
        fraction_ = std::clamp(fraction, 0.0f, 1.0f);
        const engine::Size full = background_->getContentSize();
        foreground_->setContentSize({full.width * fraction_, full.height});
    }
}

UEPGaugeAction::UEPGaugeAction(float duration, float start, float end, float maximum)
    : Action(duration), start_(start), end_(end), maximum_(maximum) {}

void UEPGaugeAction::start(engine::Node* target) {
    Action::start(target);
    const auto* gauge = dynamic_cast<vl_uiedit::UEGauge*>(target);
    // Both being 0 is the sign that the gauge should supply them, as with the short create.
    if (gauge && start_ == 0 && maximum_ == 0) {
        start_ = gauge->getValue();
        maximum_ = gauge->getMax();
    }
}

void UEPGaugeAction::update(float progress) {
    if (auto* gauge = dynamic_cast<vl_uiedit::UEGauge*>(getTarget())) {
        gauge->setValue(shownValue(std::lerp(start_, end_, progress)));
    }
}

float UEPGaugeAction::shownValue(float reached) const {
    // For a run from 80 to 250 with a maximum of 100, halfway is 165, shown as 65, and the end
    // shows 50. Exactly 100 shows as 0.
    return reached < 0 ? 0 : reached - lapsIn(reached) * maximum_;
}

float UEPGaugeAction::lapsIn(float value) const {
    // A maximum of 0 gives no laps, which also avoids the division.
    return maximum_ > 0 && value > 0 ? std::floor(value / maximum_) : 0;
}

}  // namespace velora
