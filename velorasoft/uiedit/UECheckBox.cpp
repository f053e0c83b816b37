#include "velorasoft/uiedit/UECheckBox.h"

#include "velorasoft/core/documents/XMLNode.h"

namespace vl_uiedit {

void UECheckBox::onRead(UIEdit* reader, const vl::XMLNode* element) {
    UELabel::onRead(reader, element);
    checked_ = element->getAttributeAsBool("checked");
    placement_ = ImagePlacement::read(*element);
    checkedImage_ = readImage(*reader, *element, "imageAtlasChecked", "imagePathChecked");
    uncheckedImage_ = readImage(*reader, *element, "imageAtlasUnchecked", "imagePathUnchecked");
    setEnable(true);
}

void UECheckBox::render(vl::Graphics2D* g) {
    UELabel::render(g);
    placement_.render(g, checked_ ? checkedImage_.get() : uncheckedImage_.get(), *this);
}

}  // namespace vl_uiedit
