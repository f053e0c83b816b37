#pragma once

#include <memory>
#include <string>

#include "velorasoft/graphics/values/Color.h"
#include "velorasoft/ui/UILayerStyle.h"

namespace engine {
class Sprite;
}
namespace vl {
class UILayerRect;
}
namespace ui {
class UEPFileNode;
class UESurfaceNode;
}  // namespace ui

namespace velora {

/// Shortcuts to a layout's components, of which `ui::NamedComponents` has the handier forms, and texts for count-downs.
class UIUtils {
public:
    // Each gives false when the layout is null or lacks the component.
    static bool setVisibleUENode(ui::UESurfaceNode* surface, const std::string& name, bool visible);
    static bool setVisibleFileNode(ui::UEPFileNode* file, const std::string& name, bool visible);
    static bool setEnableUENode(ui::UESurfaceNode* surface, const std::string& name, bool enable, bool enableChildren);
    static bool setEnableFileNode(ui::UEPFileNode* file, const std::string& name, bool enable, bool enableChildren);
    /// With `vl::COLOR_NULL` the label keeps its colour.
    static bool setLabelTextUENode(ui::UESurfaceNode* surface, const std::string& name, const std::string& text,
                                   vl::Color color = vl::COLOR_NULL, bool underline = false);
    static bool setLabelTextFileNode(ui::UEPFileNode* file, const std::string& name, const std::string& text,
                                     vl::Color color = vl::COLOR_NULL, bool underline = false);

    static std::unique_ptr<vl::UILayerRect> createLayerRectFromPath(const std::string& path, vl::UILayerStyle style);
    static engine::Sprite* spriteWithPath(const std::string& path);

    // Seconds are rounded to the nearest, and hours do not wrap.
    /// "01:02:03".
    static std::string standardTimeWithSeccons(float seconds);
    /// The same without the leading fields that are 0.
    static std::string formatTimeWithSeccons(float seconds);
    /// In words: those of hours, minutes and seconds that are not 0.
    static std::string formatTimeWithSecconsInChinese(float seconds);
    /// In words: the two largest units, days included.
    static std::string formatTimeWithSecconsInChinese2(float seconds);
};

}  // namespace velora
