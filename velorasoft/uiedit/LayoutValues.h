#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/base/Color.h"
#include "velorasoft/graphics/values/Color.h"
#include "velorasoft/graphics/values/ImageAnchor.h"

// What several classes of component read from their elements in the same way.

namespace vl {
class Graphics2D;
class UICompoment;
class UILayerImage;
class XMLNode;
}  // namespace vl

namespace vl_uiedit {

class UIEdit;

/// The border width of the labels of layouts, in the host's unit.
inline constexpr int kLabelBorderWidth = 8;

engine::Color3B toColor3B(const vl::Color& color);

/// The attribute's value if that is above 9, else the font's own size.
int readFontSize(const vl::XMLNode& element, std::string_view attribute, int fontSize);
/// "text_anchor", which is the centre when it is absent.
vl::ImageAnchor readTextAnchor(const vl::XMLNode& element);
/// The picture that the first attribute names, or failing that the second; null for neither.
std::unique_ptr<vl::UILayerImage> readImage(UIEdit& reader, const vl::XMLNode& element, std::string_view attribute,
                                            std::string_view fallbackAttribute);

/// Where in a component its picture lies.
struct ImagePlacement {
    static ImagePlacement read(const vl::XMLNode& element);

    /// Null draws nothing.
    void render(vl::Graphics2D* g, const vl::UILayerImage* image, const vl::UICompoment& component) const;

    vl::ImageAnchor anchor = vl::L_T;
    int offsetX = 0;
    int offsetY = 0;
};

}  // namespace vl_uiedit
