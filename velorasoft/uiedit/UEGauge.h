#pragma once

#include "velorasoft/uiedit/UELabel.h"

namespace vl_uiedit {

/// A label over a bar that fills, in whole percents, with a value between a minimum and a maximum.
class UEGauge : public UELabel {
public:
    enum RenderOrientation : int { LEFT_2_RIGHT, RIGTH_2_LEFT, TOP_2_BOTTOM, BOTTOM_2_TOP };

    /// Left to right for an unknown text.
    static RenderOrientation stringToRenderOrientation(const std::string& text);

    float getMin() const { return minimum_; }
    float getMax() const { return maximum_; }
    float getValue() const { return value_; }
    /// In either order. Here and below the value is kept within the range.
    void setRange(float a, float b);
    void setValue(float value);
    /// Rounded down; 0 for an empty range.
    int getPercent() const;
    /// What the layout asks for. The text is left to whoever owns the gauge.
    bool isShowPercent() const { return showsPercent_; }

    void onRead(UIEdit* reader, const vl::XMLNode* element) override;
    /// Gauges cannot be copied; read the element again.
    void copyTo(engine::Node*) override {}
    void render(vl::Graphics2D* g) override;

private:
    std::unique_ptr<vl::UILayerRect> fillFrame_;
    RenderOrientation orientation_ = LEFT_2_RIGHT;
    float maximum_ = 100;
    float minimum_ = 1;
    float value_ = 50;
    bool showsPercent_ = true;
};

}  // namespace vl_uiedit
