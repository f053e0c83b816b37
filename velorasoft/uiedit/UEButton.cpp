#include "velorasoft/uiedit/UEButton.h"

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace vl_uiedit {

namespace {

void report(const ImagePlacement& placement, vl::ImageAnchor* anchor, int* x, int* y) {
    if (anchor) {
        *anchor = placement.anchor;
    }
    if (x) {
        *x = placement.offsetX;
    }
    if (y) {
        *y = placement.offsetY;
    }
}

template <class Picture>
std::unique_ptr<Picture> copyOf(const std::unique_ptr<Picture>& picture) {
    return picture ? picture->copy() : nullptr;
}

}  // namespace

UEButton::UEButton() {
    UEComponent::setSupportNativeAlpha(true);
}

void UEButton::onRead(UIEdit* reader, const vl::XMLNode* element) {
    UEComponent::onRead(reader, element);
    pressedFrame_ = reader->getLayout(element->findChild("layout_down"), nullptr);
    disabledFrame_ = reader->getLayout(element->findChild("disable_layout"), nullptr);

    captionPlacement_ = ImagePlacement::read(*element);
    pressedCaption_ = readImage(*reader, *element, "imageAtlasDown", "imageTextDown");
    releasedCaption_ = readImage(*reader, *element, "imageAtlasUp", "imageTextUp");

    text_ = element->getAttribute("text");
    pressedText_ = element->getAttribute("textDown");
    textPlacement_ = {vl::stringToAnchor(element->getAttribute("text_anchor")),
                      element->getAttributeAsInt("text_offset_x"), element->getAttributeAsInt("text_offset_y")};
    textStyle_ = {.font = reader->toFont(element->getAttribute("textFont")),
                  .color = reader->toColor(element->getAttribute("unfocusTextColor")),
                  .focusColor = reader->toColor(element->getAttribute("focusTextColor")),
                  .borderColor = reader->toColor(element->getAttribute("textBorderColor"))};
    antialias_ = element->getAttributeAsBool("enable_antialiasing");
    labelAnchor_ = readTextAnchor(*element);

    createLabel(reader, {}, antialias_);
    UEButton::setTextOffet(static_cast<float>(textPlacement_.offsetX), static_cast<float>(textPlacement_.offsetY));
}

void UEButton::createLabel(UIEdit* reader, const engine::Size& box, bool antialias) {
    const uint32_t opaqueColor = engine::Color4B::from(toColor3B(textStyle_.color)).toARGB();
    label_ = engine::Label::labelWithStringCBG(text_, box, engine::TextAlignment::Center, textStyle_.font.name,
                                               static_cast<float>(textStyle_.font.size), kLabelBorderWidth, opaqueColor,
                                               textStyle_.borderColor.toARGB());
    if (reader) {
        reader->toTextAntialias(label_->getTexture(), antialias);
    }
    label_->setScaleY(-1);
    addChild(label_);
}

void UEButton::copyTo(engine::Node* target) {
    if (auto* copy = dynamic_cast<UEButton*>(target)) {
        copy->captionPlacement_ = captionPlacement_;
        copy->pressedCaption_ = copyOf(pressedCaption_);
        copy->releasedCaption_ = copyOf(releasedCaption_);
        copy->pressedFrame_ = copyOf(pressedFrame_);
        copy->textStyle_ = textStyle_;
        copy->text_ = text_;
        copy->textPlacement_ = textPlacement_;
        copy->createLabel(getMyEdit(), {getWidth(), getHeigh()}, antialias_);
        copy->label_->setPosition({getWidth() / 2, getHeigh() / 2});
    }
    UEComponent::copyTo(target);
}

void UEButton::showText(const std::string& text) {
    if (label_) {
        label_->setString(text);
    }
}

void UEButton::setText(const std::string& text) {
    text_ = text;
    showText(text_);
}

void UEButton::setDownText(const std::string& text) {
    pressedText_ = text;
    if (pressed_ && !pressedText_.empty()) {
        showText(pressedText_);
    }
}

std::string UEButton::getText(vl::ImageAnchor* anchor, int* x, int* y) const {
    report(textPlacement_, anchor, x, y);
    return text_;
}

std::string UEButton::getDownText(vl::ImageAnchor* anchor, int* x, int* y) const {
    report(textPlacement_, anchor, x, y);
    return pressedText_;
}

vl::UILayerImage* UEButton::getImgTextDown(vl::ImageAnchor* anchor, int* x, int* y) const {
    report(captionPlacement_, anchor, x, y);
    return pressedCaption_.get();
}

vl::UILayerImage* UEButton::getImgTextUp(vl::ImageAnchor* anchor, int* x, int* y) const {
    report(captionPlacement_, anchor, x, y);
    return releasedCaption_.get();
}

void UEButton::setTextOffet(float dx, float dy) {
    UEButton::setTextAnchor(labelAnchor_, dx, dy);
}

void UEButton::setTextAnchor(int anchor, float dx, float dy) {
    if (label_) {
        UIEdit::setAnchorFormImageAnchor(anchor, label_, this);
        label_->setPosition(label_->getPosition() + engine::Point(dx, dy));
    }
}

void UEButton::setTouchPressed(bool pressed) {
    if (std::exchange(pressed_, pressed) != pressed) {
        showText(pressed && !pressedText_.empty() ? pressedText_ : text_);
    }
}

void UEButton::render(vl::Graphics2D* g) {
    if (!isEnable() && disabledFrame_) {
        renderFrame(g, disabledFrame_.get());
        return;
    }
    renderFrame(g, pressed_ ? pressedFrame_.get() : getLayerRect());
    captionPlacement_.render(g, pressed_ ? pressedCaption_.get() : releasedCaption_.get(), *this);
}

void UEToggleButton::onRead(UIEdit* reader, const vl::XMLNode* element) {
    UEButton::onRead(reader, element);
    checked_ = element->getAttributeAsBool("isChecked");
}

void UEToggleButton::copyTo(engine::Node* target) {
    if (auto* copy = dynamic_cast<UEToggleButton*>(target)) {
        copy->checked_ = checked_;
    }
    UEButton::copyTo(target);
}

void UEToggleButton::render(vl::Graphics2D* g) {
    setTouchPressed(checked_);
    UEButton::render(g);
}

}  // namespace vl_uiedit
