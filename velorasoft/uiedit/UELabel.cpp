#include "velorasoft/uiedit/UELabel.h"

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/uiedit/LayoutValues.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace vl_uiedit {

namespace {

/// The value of "textBorderAlpha" by which the editor asks for no border.
constexpr float kNoBorder = 100;

engine::Label* readLabel(UIEdit& reader, const vl::XMLNode& element) {
    const std::string& text = element.getAttribute("text");
    const vl::Color color = reader.toColor(element.getAttribute("textColor"));
    const vl::Font font = reader.toFont(element.getAttribute("textFont"));
    const auto size = static_cast<float>(readFontSize(element, "textFontSize", font.size));
    if (element.getAttributeAsFloat("textBorderAlpha") == kNoBorder) {
        engine::Label* label = engine::Label::create(text, font.name, size);
        label->setColor(toColor3B(color));
        return label;
    }
    const vl::Color border = reader.toColor(element.getAttribute("textBorderColor"));
    return engine::Label::labelWithStringCBG(text, font.name, size, kLabelBorderWidth, color.toARGB(), border.toARGB());
}

}  // namespace

UELabel::UELabel() {
    setEnableChildren(false);
    UEComponent::setSupportNativeAlpha(true);
}

void UELabel::onRead(UIEdit* reader, const vl::XMLNode* element) {
    UEComponent::onRead(reader, element);
    label_ = readLabel(*reader, *element);
    label_->setScaleY(-1);
    UIEdit::setAnchorFormImageAnchor(readTextAnchor(*element), label_, this);
    addChild(label_);
    setEnable(false);
    setEnableChildren(false);
}

void UELabel::setText(const std::string& text) {
    if (label_) {
        label_->setString(text);
    }
}

std::string UELabel::getText() const {
    return label_ ? label_->getString() : std::string();
}

void UELabel::setTextColor(const vl::Color& color) {
    if (label_) {
        label_->setColor(toColor3B(color));
    }
}

void UELabel::setUnderLine(const vl::Color& color) {
    if (label_) {
        label_->setUnderLine(toColor3B(color));
    }
}

void UELabel::setTextAnchor(int anchor) {
    UIEdit::setAnchorFormImageAnchor(anchor, label_, this);
}

void UELabel::removeAllChildren(bool cleanup) {
    UELabel::setText("");
    UEComponent::removeAllChildren(cleanup);
    addChild(label_);
}

}  // namespace vl_uiedit
