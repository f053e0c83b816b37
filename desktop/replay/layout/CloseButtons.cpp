#include "desktop/replay/layout/Frame.h"

#include <algorithm>

#include "Classes/gameui/windows/ClosesApart.h"
#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace desktop::layout {

namespace {

/// Whether the button is one by which the player leaves its window: one of the window's close controls, or "close".
bool closesItsWindow(const Cover& button) {
    const auto* component = dynamic_cast<const vl_uiedit::UEComponent*>(button.node);
    if (!component || !button.window) {
        return false;
    }
    const auto* form = dynamic_cast<const velora::MenuController*>(button.window);
    const std::vector<std::string> names = form ? form->closeControls() : std::vector<std::string>{"close"};
    return std::ranges::find(names, component->getName()) != names.end();
}

/// How far apart the two boxes stand: the wider of the gaps across and up or down, 0 where they touch or overlap.
float gapBetween(const Rect& a, const Rect& b) {
    const float across = std::max({a.getMinX() - b.getMaxX(), b.getMinX() - a.getMaxX(), 0.0f});
    const float upOrDown = std::max({a.getMinY() - b.getMaxY(), b.getMinY() - a.getMaxY(), 0.0f});
    return std::max(across, upOrDown);
}

}  // namespace

/// Two close buttons of different windows, both there to tap, nearer to each other than a finger's width, as a box's
/// cross beside the cross of the window that it is laid over: a tap meant for one may close the other.
void Check::compareTheCloseButtons() {
    std::vector<const Cover*> closes;
    for (const Cover& button : buttons_) {
        if ((button.place == Place::Window || button.place == Place::Top) && closesItsWindow(button) &&
            !isCoveredByAWindow(button)) {
            closes.push_back(&button);
        }
    }
    for (size_t i = 0; i < closes.size(); ++i) {
        for (size_t j = i + 1; j < closes.size(); ++j) {
            if (closes[i]->window != closes[j]->window &&
                gapBetween(closes[i]->area, closes[j]->area) < velora::kFingerWidth) {
                fault("the close buttons " + nameOfControl(*closes[i]->node) + " and " +
                      nameOfControl(*closes[j]->node) + " stand within a finger's width of each other");
            }
        }
    }
}

}  // namespace desktop::layout
