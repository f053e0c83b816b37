/*
 * Small static helpers without state: three that look up a part of a layout by name and report
 * whether it was there, two that write a time, and one that builds a picture rectangle. Both time
 * formats go through `split`, so they round alike.
 */
#include "Classes/arena/BraveHallsUtils.h"

#include "Classes/app/config/TextId.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/ui/UILayerRect.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace velora {
namespace {

constexpr TextId kHours{TextTable::Manor, 20};
constexpr TextId kMinutes{TextTable::Manor, 21};
constexpr TextId kSeconds{TextTable::Manor, 22};

struct Parts {
    unsigned hours;
    unsigned minutes;
    unsigned seconds;
};

Parts split(float seconds) {
    // Rounds once, before the division, so that a carry reaches the larger units: 59.6 becomes 60
    // and gives 1 minute 0 seconds, not 60 seconds. 3724.6 becomes 3725, which gives 1, 2 and 5.
    const auto whole = vl::clampTo<unsigned>(seconds + 0.5f);
    return {whole / 3600, whole / 60 % 60, whole % 60};
}

}  // namespace

bool BraveHallsUtils::setVisibleUENode(ui::UESurfaceNode* surface, const std::string& name, bool visible) {
    vl_uiedit::UEComponent* component = surface ? surface->getUENode(name) : nullptr;
    if (component) {
        component->setVisible(visible);
    }
    return component != nullptr;
}

bool BraveHallsUtils::setEnableUENode(ui::UESurfaceNode* surface, const std::string& name, bool enable,
                                      bool enableChildren) {
    vl_uiedit::UEComponent* component = surface ? surface->getUENode(name) : nullptr;
    if (component) {
        component->setEnable(enable);
        component->setEnableChildren(enableChildren);
    }
    return component != nullptr;
}

bool BraveHallsUtils::setLabelText(ui::UESurfaceNode* surface, const std::string& name, const std::string& text) {
    // Looks for the label first, so that false tells the caller that nothing was written.
    if (!surface || !surface->getUELabel(name)) {
        return false;
    }
    surface->setText(name, text);
    return true;
}

std::string BraveHallsUtils::formatTimeWithSeccons(float seconds) {
    const Parts parts = split(seconds);
    // The largest unit that is not 0 picks the form, though minutes are always written: 90 gives
    // "01:30" and 7 gives "00:07". Hours are not wrapped into days, and two digits are only a
    // minimum, so 100 hours take three.
    if (parts.hours > 0) {
        return vl::stringFormat("{0%02d}:{1%02d}:{2%02d}", parts.hours, parts.minutes, parts.seconds);
    }
    if (parts.minutes > 0) {
        return vl::stringFormat("{0%02d}:{1%02d}", parts.minutes, parts.seconds);
    }
    return vl::stringFormat("00:{0%02d}", parts.seconds);
}

std::string BraveHallsUtils::formatTimeWithSecconsInChinese(float seconds) {
    const Parts parts = split(seconds);
    std::string words;
    for (const auto& [number, unit] :
         {std::pair{parts.hours, kHours}, {parts.minutes, kMinutes}, {parts.seconds, kSeconds}}) {
        // Units of 0 are left out even in the middle: 3605 seconds give the hour and the 5 seconds
        // with no minutes between. Anything below half a second rounds to 0 and gives an empty
        // string.
        if (number != 0) {
            words += vl::stringFormat("{0%d}", number) + unit.text();
        }
    }
    return words;
}

std::unique_ptr<vl::UILayerRect> BraveHallsUtils::createLayerRectWithPath(const std::string& path) {
    return ui::UEEditDecode::getInstance()->createUILayoutRectFormImage(path, vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER,
                                                                        vl::UILayerRect::kDefaultClip);
}

}  // namespace velora
