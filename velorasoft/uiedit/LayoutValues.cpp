/*
 * Reads fonts, anchors, images and their placement from layout elements, and settles what applies
 * when an attribute is missing or of no use. ImagePlacement is read once and can then draw any
 * image in a component.
 */
#include "velorasoft/uiedit/LayoutValues.h"

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/ui/UICompoment.h"
#include "velorasoft/ui/UILayerImage.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace vl_uiedit {

engine::Color3B toColor3B(const vl::Color& color) {
    return engine::Color3B::fromRGB(color.toARGB());
}

int readFontSize(const vl::XMLNode& element, std::string_view attribute, int fontSize) {
    constexpr int kLargestIgnored = 9;
    const int size = element.getAttributeAsInt(attribute);
    // An attribute of 10 is taken, while 9 or less, negative numbers included, gives way to the
    // font's size.
    return size > kLargestIgnored ? size : fontSize;
}

vl::ImageAnchor readTextAnchor(const vl::XMLNode& element) {
    const std::string& anchor = element.getAttribute("text_anchor");
    return anchor.empty() ? vl::C_C : vl::stringToAnchor(anchor);
}

std::unique_ptr<vl::UILayerImage> readImage(UIEdit& reader, const vl::XMLNode& element, std::string_view attribute,
                                            std::string_view fallbackAttribute) {
    auto image = reader.getUILayerImage(element.getAttribute(attribute));
    // The second attribute is looked up only when the first gave no image.
    return image ? std::move(image) : reader.getUILayerImage(element.getAttribute(fallbackAttribute));
}

ImagePlacement ImagePlacement::read(const vl::XMLNode& element) {
    // Unlike readTextAnchor(), this has no default of its own for a missing anchor and takes what
    // stringToAnchor() makes of the text.
    return {vl::stringToAnchor(element.getAttribute("imageAnchor")), element.getAttributeAsInt("imageOffsetX"),
            element.getAttributeAsInt("imageOffsetY")};
}

void ImagePlacement::render(vl::Graphics2D* g, const vl::UILayerImage* image, const vl::UICompoment& component) const {
    if (image) {
        image->renderAnchor(g, static_cast<float>(offsetX), static_cast<float>(offsetY), component.getWidth(),
                            component.getHeigh(), anchor);
    }
}

}  // namespace vl_uiedit
