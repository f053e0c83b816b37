/*
 * Builds the input field from the layout element once the base has read its part, and hands it
 * over as a child that takes the component's width and height.
 */
#include "velorasoft/uiedit/UETextInput.h"

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/uiedit/LayoutValues.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace vl_uiedit {

void UETextInput::onRead(UIEdit* reader, const vl::XMLNode* element) {
    UEComponent::onRead(reader, element);
    textColor_ = reader->toColor(element->getAttribute("textColor"));
    readOnly_ = element->getAttributeAsBool("is_readonly");

    const std::string& fontText = element->getAttribute("textFont");
    // A layout without "textFont" gets the reader's default font. Whichever font is chosen also
    // supplies the size passed to `readFontSize`, so the font has to be settled before the field
    // is made.
    const vl::Font font = fontText.empty() ? reader->getDefaultFont() : reader->toFont(fontText);
    field_ = engine::makeRef<vl::SimpleTextInput>(element->getAttribute("Text"), font.name,
                                                  readFontSize(*element, "textFontSize", font.size));
    field_->getTextField()->setSecureTextEntry(element->getAttributeAsBool("isPassword"));
    field_->setLayerRect(nullptr);
    field_->setSize(getWidth(), getHeigh());
    field_->setEnable(true);
    addChild(field_);
}

void UETextInput::setEnable(bool, int priority, bool swallow) {
    if (field_) {
        field_->setEnable(false, priority, swallow);
    }
}

}  // namespace vl_uiedit
