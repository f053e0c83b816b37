#include "velorasoft/uiedit/UEGauge.h"

#include <algorithm>

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/graphics/values/Truncate.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace vl_uiedit {

UEGauge::RenderOrientation UEGauge::stringToRenderOrientation(const std::string& text) {
    static constexpr std::pair<std::string_view, RenderOrientation> kNames[] = {
        {"LEFT_2_RIGHT", LEFT_2_RIGHT},
        {"RIGTH_2_LEFT", RIGTH_2_LEFT},  // The editor spells it so.
        {"TOP_2_BOTTOM", TOP_2_BOTTOM},
        {"BOTTOM_2_TOP", BOTTOM_2_TOP},
    };
    for (const auto& [name, orientation] : kNames) {
        if (text == name) {
            return orientation;
        }
    }
    return LEFT_2_RIGHT;
}

void UEGauge::onRead(UIEdit* reader, const vl::XMLNode* element) {
    UELabel::onRead(reader, element);
    fillFrame_ = reader->getLayout(element->findChild("custom_layout_up"), nullptr);
    orientation_ = stringToRenderOrientation(element->getAttribute("render_orientation"));
    showsPercent_ = element->getAttributeAsBool("showPercent");
    value_ = element->getAttributeAsFloat("gaugeValue");
    setRange(element->getAttributeAsFloat("gaugeMin"), element->getAttributeAsFloat("gaugeMax"));
}

void UEGauge::setRange(float a, float b) {
    minimum_ = std::min(a, b);
    maximum_ = std::max(a, b);
    setValue(value_);
}

void UEGauge::setValue(float value) {
    value_ = std::clamp(value, minimum_, maximum_);
}

int UEGauge::getPercent() const {
    return maximum_ == minimum_ ? 0 : vl::truncateToInt((value_ - minimum_) / (maximum_ - minimum_) * 100);
}

void UEGauge::render(vl::Graphics2D* g) {
    UELabel::render(g);
    const auto percent = static_cast<float>(getPercent());
    if (!fillFrame_ || percent <= 0) {
        return;
    }
    const float w = getWidth();
    const float h = getHeigh();
    const bool across = orientation_ == LEFT_2_RIGHT || orientation_ == RIGTH_2_LEFT;
    const float fillW = across ? w * percent / 100 : w;
    const float fillH = across ? h : h * percent / 100;
    fillFrame_->render(g, orientation_ == RIGTH_2_LEFT ? w - fillW : 0, orientation_ == BOTTOM_2_TOP ? h - fillH : 0,
                       fillW, fillH);
}

}  // namespace vl_uiedit
