#include "velorasoft/uiedit/UEImageBox.h"

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/uiedit/LayoutValues.h"

namespace vl_uiedit {

void UEImageBox::onRead(UIEdit* reader, const vl::XMLNode* element) {
    UEComponent::onRead(reader, element);
    image_ = readImage(*reader, *element, "imageAtlas", "imagePath");
    imageRotation_ = element->getAttributeAsFloat("x_rotate");
    imageScale_ =
        engine::Point(element->getAttributeAsFloat("x_scaleX"), element->getAttributeAsFloat("x_scaleY")) / 100;
    setEnable(false);
}

void UEImageBox::copyTo(engine::Node* target) {
    if (auto* copy = dynamic_cast<UEImageBox*>(target)) {
        if (image_) {
            copy->image_ = image_->copy();
        }
        copy->imageRotation_ = imageRotation_;
        copy->imageScale_ = imageScale_;
    }
    UEComponent::copyTo(target);
}

void UEImageBox::render(vl::Graphics2D* g) {
    UEComponent::render(g);
    if (!image_) {
        return;
    }
    const engine::Point centre(getWidth() / 2, getHeigh() / 2);
    g->pushTransform();
    g->translate(centre.x, centre.y);
    g->rotate(imageRotation_);
    g->scale(imageScale_.x, imageScale_.y);
    image_->render(g, -image_->getSourceRect().width / 2, -image_->getSourceRect().height / 2);
    g->popTransform();
}

}  // namespace vl_uiedit
