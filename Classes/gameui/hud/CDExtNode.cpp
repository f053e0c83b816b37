/*
 * Counts a number of seconds down in a watched label, on a timer of one second that stops itself
 * at zero. The converter turns the seconds into words, and the format is put around them until the
 * last tick.
 */
#include "Classes/gameui/hud/CDExtNode.h"

#include <algorithm>

#include "ui/components/UEPComponents.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {

CDExtNode* CDExtNode::create(ui::UEPLabel* label, std::string format, float seconds, Converter converter) {
    return engine::initialised(new CDExtNode, &CDExtNode::initWithLabel, label, std::move(format), seconds,
                               std::move(converter));
}

bool CDExtNode::initWithLabel(ui::UEPLabel* label, std::string format, float seconds, Converter converter) {
    label_ = label;
    format_ = std::move(format);
    remaining_ = seconds;
    converter_ = std::move(converter);
    schedule(&CDExtNode::onTime, 1);
    return true;
}

void CDExtNode::onTime(float elapsed) {
    // The clamp makes the end exactly 0, so the comparison below can stop the timer: 2.5 goes to
    // 1.5, 0.5 and 0. The count runs on even when the label is gone.
    remaining_ = std::max(remaining_ - elapsed, 0.0f);
    if (label_) {
        // The last text is the converter's alone, without the words of the format around it.
        label_->setText(remaining_ > 0 ? vl::stringFormat(format_, converter_(remaining_)) : converter_(0));
    }
    if (remaining_ == 0) {
        unschedule(&CDExtNode::onTime);
    }
}

}  // namespace velora
