/*
 * Splits a text into one label per character, sets them in a row and lets a subclass move them.
 * labelWithStr leads to initWitStr, which stores the gap and border choice before making and
 * arranging the labels, since both steps read them. startAction and finishAction only switch the
 * updates on and off; LabelDynamicSin supplies the movement in its update.
 */
#include "Classes/gameui/widgets/LabelDynamic.h"

#include "platform/engine/text/Label.h"
#include "velorasoft/core/text/StringConvert.h"

namespace velora {

LabelDynamic* LabelDynamic::labelWithStr(const std::string& text, float gap, const std::string& fontName,
                                         float fontSize, bool bordered) {
    return engine::initialised(new LabelDynamic, &LabelDynamic::initWitStr, text, gap, fontName, fontSize, bordered);
}

bool LabelDynamic::initWitStr(const std::string& text, float gap, const std::string& fontName, float fontSize,
                              bool bordered) {
    setLabels({});
    gap_ = gap;
    bordered_ = bordered;
    initLabelsWithStrWS(vl::StringConvert::utf8ToWS(text), fontName, fontSize);
    arrangeChildrenPosition();
    return true;
}

void LabelDynamic::initLabelsWithStrWS(const std::u32string& text, const std::string& fontName, float fontSize) {
    // The text is already in whole code points here, so a character of several UTF-8 bytes is not
    // torn apart.
    for (const char32_t code : text) {
        const std::string character = vl::StringConvert::wsToUTF8({&code, 1});
        labels_.emplace_back(
            bordered_ ? engine::PackedTTFLabel::labelTTFPackedWithStr(character, engine::kWhite, fontName, fontSize)
                      : engine::Label::create(character, fontName, fontSize));
        addChild(labels_.back());
    }
}

// Lines the children up from the left by their widths. With widths of 10, 12 and 8 and a gap of 2,
// they start at 0, 12 and 26. The content size is taken afterwards because it depends on these
// places.
void LabelDynamic::arrangeChildrenPosition() {
    float x = 0;
    for (Node* child : getChildren()) {
        child->setAnchorPoint({0, 0});
        child->ignoreAnchorPointForPosition(true);
        child->setPosition(x, 0);
        x += child->getContentSize().width + gap_;
    }
    setContentSize(contentSizeOfChildren());
    arrangeChildrenPositionAccordingToSelfOrigin();
}

void LabelDynamic::startAction() {
    started_ = true;
    scheduleUpdate();
}

// The characters stay at the height of the last update; nothing moves them back to the line.
void LabelDynamic::finishAction() {
    started_ = false;
    unscheduleUpdate();
}

void LabelDynamic::setColor(uint32_t color, uint32_t borderColor) {
    // Plain labels have no border, so the second colour is ignored and the inherited setter does
    // the work.
    if (!bordered_) {
        setColor(engine::Color3B::fromRGB(color));
        return;
    }
    constexpr uint32_t kOpaque = 0xff000000;
    for (engine::Label* label : labels_) {
        // The alpha bits are filled in here, so 0xff0000 becomes 0xffff0000, an opaque red.
        label->setColorCBG(kOpaque | color, kOpaque | borderColor);
    }
}

LabelDynamicSin* LabelDynamicSin::labelWithStr(const std::string& text, float gap, float amplitude, float speed,
                                               const std::string& fontName, float fontSize, bool bordered) {
    return engine::initialised(new LabelDynamicSin(amplitude, speed), &LabelDynamic::initWitStr, text, gap, fontName,
                               fontSize, bordered);
}

void LabelDynamicSin::update(float /*seconds*/) {
    constexpr double kTurn = 2 * std::numbers::pi;
    // Five characters lie a quarter turn apart, so the first and last move alike. The lower bound
    // of 1 avoids dividing by zero for a single character.
    const double step = kTurn / std::max(getChildrenCount() - 1, 1);
    // The angle comes from the clock and not from summed frame times, so uneven frames do not
    // change the wave's speed.
    double angle = std::fmod(getSystemTimeInSeconds() * speed_, kTurn);
    for (Node* child : getChildren()) {
        child->setPositionY(static_cast<float>(std::sin(angle)) * amplitude_);
        angle += step;
    }
}

}  // namespace velora
