/*
 * Reads one style and one inset text box from the layout element, after which each new text
 * replaces the old one in that same style, since the style is kept in `attribute_`.
 */
#include "velorasoft/uiedit/UETextBox.h"

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/text/StringConvert.h"
#include "velorasoft/uiedit/LayoutValues.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace vl_uiedit {

namespace {

constexpr int kInset = 3;

}  // namespace

void UETextBox::onRead(UIEdit* reader, const vl::XMLNode* element) {
    UEComponent::onRead(reader, element);
    const vl::Font& font = reader->getDefaultFont();
    attribute_ = vl::TextAttribute(reader->toColor(element->getAttribute("textColor")),
                                   static_cast<float>(readFontSize(*element, "text_size", font.size)), font.name);

    // The inset is taken off both sides: a component 100 wide gets a box 94 wide, placed at 3.
    box_ = vl::SimpleTextBox::node(getWidth() - 2 * kInset, getHeigh() - 2 * kInset);
    vl::TextLayer* layer = box_->getTextLayer();
    if (element->getAttributeAsInt("text_shadow_x") == 1 && element->getAttributeAsInt("text_shadow_y") == 1) {
        layer->setBorder(1, reader->toColor(element->getAttribute("text_shadow_dcolor")));
    }
    layer->setAntialias(element->getAttributeAsBool("enable_antialiasing"));
    // Both `attribute_` and `box_` must be set by now, as `setText` uses the one and does nothing
    // without the other. The qualified call keeps a subclass's override out of the reading.
    UETextBox::setText(element->getAttribute("Text"));
    box_->setLayerRect(nullptr);
    box_->setEnable(true);
    box_->setPosition(kInset, kInset);
    addChild(box_);
}

void UETextBox::setText(const std::string& text) {
    if (box_) {
        box_->clearText()->appendText(vl::AttributedString(vl::StringConvert::utf8ToWS(text), attribute_));
    }
}

}  // namespace vl_uiedit
