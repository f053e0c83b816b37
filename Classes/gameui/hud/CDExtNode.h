#pragma once

#include <functional>
#include <string>

#include "platform/engine/scene/Node.h"

namespace ui {
class UEPLabel;
}

namespace velora {

/// Counts down in a label once a second, for as long as it is in the scene. The first text comes after a second; at
/// zero the label shows the converter's text for 0 alone, without the format.
class CDExtNode : public engine::Node {
public:
    using Converter = std::function<std::string(float seconds)>;

    /// The format has one placeholder, for the converter's text. The label is watched.
    static CDExtNode* create(ui::UEPLabel* label, std::string format, float seconds, Converter converter);

    bool initWithLabel(ui::UEPLabel* label, std::string format, float seconds, Converter converter);
    void onTime(float elapsed);

private:
    engine::Weak<ui::UEPLabel> label_;
    std::string format_;
    float remaining_ = 0;
    Converter converter_;
};

}  // namespace velora
