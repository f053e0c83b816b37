#include "Classes/gameui/windows/WindowShade.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/Director.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {

WindowShade* WindowShade::layUnder(engine::Node& window, uint8_t alpha, int zOrder, int tag) {
    WindowShade* shade = create(alpha);
    // A window stands at the corner of the design area, which the screen may reach beyond on every side.
    shade->setPosition(ui::UEEditDecode::getRealZeroPositon());
    window.addChild(shade, zOrder, tag);
    return shade;
}

void WindowShade::visit() {
    if (const engine::Node* window = getParent()) {
        const engine::Rect screen = engine::Director::instance().getScreenRect();
        const engine::Point one = window->convertToNodeSpace(screen.origin);
        const engine::Point other = window->convertToNodeSpace({screen.getMaxX(), screen.getMaxY()});
        setPosition({std::min(one.x, other.x), std::min(one.y, other.y)});
        setContentSize({std::abs(other.x - one.x), std::abs(other.y - one.y)});
    }
    LayerColorScreen::visit();
}

}  // namespace velora
