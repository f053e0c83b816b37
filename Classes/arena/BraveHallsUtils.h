#pragma once

#include <memory>
#include <string>

namespace ui {
class UESurfaceNode;
}
namespace vl {
class UILayerRect;
}

namespace velora {

/// What the brave halls' screens do with their layouts, and their ways of writing a time.
class BraveHallsUtils {
public:
    // Each is false without the layout or the component.
    static bool setVisibleUENode(ui::UESurfaceNode* surface, const std::string& name, bool visible);
    static bool setEnableUENode(ui::UESurfaceNode* surface, const std::string& name, bool enable, bool enableChildren);
    static bool setLabelText(ui::UESurfaceNode* surface, const std::string& name, const std::string& text);

    /// "01:02:05", "02:05" or "00:07", to the nearest second.
    static std::string formatTimeWithSeccons(float seconds);
    /// The hours, minutes and seconds that are not 0, in words; empty for 0.
    static std::string formatTimeWithSecconsInChinese(float seconds);
    static std::unique_ptr<vl::UILayerRect> createLayerRectWithPath(const std::string& path);
};

}  // namespace velora
