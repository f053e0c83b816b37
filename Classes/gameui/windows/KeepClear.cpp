#include "Classes/gameui/windows/KeepClear.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <typeinfo>

#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/menus/GameMenu.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/units/UnitListeners.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/text/TextHolder.h"
#include "velorasoft/ui/UICompoment.h"
#include "velorasoft/uiedit/UEButton.h"

namespace velora {
namespace {

/// Between a notice and what it gives way to.
constexpr float kGap = 4;

bool isShown(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool hasArea(const engine::Node& node) {
    return node.getContentSize().width > 0 && node.getContentSize().height > 0;
}

/// The overlay's lines give way themselves, and the other notices of the kind of `except` are stacked by their own
/// rule.
bool passesOver(const engine::Node& node, const engine::Node* except) {
    return dynamic_cast<const TopMessage*>(&node) || &node == except || (except && typeid(node) == typeid(*except));
}

/// A question that shows among the node's descendants, the one drawn last: it lies over what the window says.
const engine::Node* lastQuestionIn(const engine::Node& node) {
    const auto& children = node.getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!(*child)->isVisible()) {
            continue;
        }
        if (const engine::Node* question = lastQuestionIn(**child)) {
            return question;
        }
        if (dynamic_cast<const PopUpUIBase*>(child->get())) {
            return child->get();
        }
    }
    return nullptr;
}

/// With `texts`, the boxes of the texts that show too, the captions of the buttons among them.
void collectButtons(const engine::Node& node, const engine::Node* except, bool texts,
                    std::vector<engine::Rect>& taken) {
    if (!node.isVisible() || passesOver(node, except)) {
        return;
    }
    if (const auto* button = dynamic_cast<const vl_uiedit::UEButton*>(&node);
        button && button->isEnable() && hasArea(node)) {
        taken.push_back(screenBoxOf(node));
    }
    if (const auto* text = dynamic_cast<const engine::TextHolder*>(&node);
        texts && text && !text->getShownText().empty() && hasArea(node)) {
        taken.push_back(screenBoxOf(node));
    }
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        collectButtons(*child, except, texts, taken);
    }
}

/// The question of the top layer that shows last, or else the window that shows last, or the question that it shows:
/// the one that the player reads, whose texts lie over those of the windows behind it.
const engine::Node* windowInFront(const engine::Node* except) {
    const auto last = [&](const engine::Node* layer, bool questionsOnly) -> const engine::Node* {
        if (!layer || !isShown(layer)) {
            return nullptr;
        }
        const auto& children = layer->getChildren();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const engine::Node& window = **child;
            const auto* form = dynamic_cast<const MenuController*>(&window);
            const bool question = dynamic_cast<const PopUpUIBase*>(&window) || form;
            if (window.isVisible() && !passesOver(window, except) && !(form && form->passesOverWindows()) &&
                (question || !questionsOnly)) {
                return &window;
            }
        }
        return nullptr;
    };
    if (const engine::Node* question = last(TopLayer::existing(), true)) {
        return question;
    }
    const engine::Node* window = last(GameMenu::getGameMenu(), false);
    const engine::Node* question = window ? lastQuestionIn(*window) : nullptr;
    return question ? question : window;
}

/// The buttons of every window that shows and, with `texts`, the texts of the window in front.
std::vector<engine::Rect> collectFromOpenWindows(const engine::Node* except, bool texts) {
    std::vector<engine::Rect> taken;
    for (const engine::Node* layer : {static_cast<const engine::Node*>(GameMenu::getGameMenu()),
                                      static_cast<const engine::Node*>(TopLayer::existing())}) {
        if (layer && isShown(layer)) {
            collectButtons(*layer, except, false, taken);
        }
    }
    if (const engine::Node* front = texts ? windowInFront(except) : nullptr) {
        std::vector<engine::Rect> shown;
        collectButtons(*front, except, true, shown);
        taken.insert(taken.end(), shown.begin(), shown.end());
    }
    return taken;
}

/// How many of `taken` a box from `bottom` up, as wide as `box`, lies on.
size_t countCovered(const engine::Rect& box, float bottom, const std::vector<engine::Rect>& taken) {
    const engine::Rect moved{box.getMinX(), bottom, box.size.width, box.size.height};
    return static_cast<size_t>(std::ranges::count_if(taken, [&](const engine::Rect& rect) {
        return moved.getMinX() < rect.getMaxX() && rect.getMinX() < moved.getMaxX() &&
               moved.getMinY() < rect.getMaxY() && rect.getMinY() < moved.getMaxY();
    }));
}

}  // namespace

engine::Rect screenBoxOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    float left = 0, right = 0, bottom = 0, top = 0;
    bool first = true;
    for (const engine::Point corner : {engine::Point(0, 0), engine::Point(size.width, 0), engine::Point(0, size.height),
                                       engine::Point(size.width, size.height)}) {
        const engine::Point at = node.convertToWorldSpace(corner);
        left = first ? at.x : std::min(left, at.x);
        right = first ? at.x : std::max(right, at.x);
        bottom = first ? at.y : std::min(bottom, at.y);
        top = first ? at.y : std::max(top, at.y);
        first = false;
    }
    return {left, bottom, right - left, top - bottom};
}

std::vector<engine::Rect> controlsBeneath(const engine::Node* except) {
    std::vector<engine::Rect> controls;
    // Tells whether the node is or holds a control: a frame that holds controls, as a window's backdrop, is none.
    // What stands in the world moves under the HUD and is no control that a notice hides.
    const std::function<bool(const engine::Node&)> collect = [&](const engine::Node& node) {
        if (!node.isVisible() || &node == except || dynamic_cast<const UnitWorld*>(&node)) {
            return false;
        }
        bool holdsControls = false;
        for (const engine::Ref<engine::Node>& child : node.getChildren()) {
            holdsControls = collect(*child) || holdsControls;
        }
        const auto* widget = dynamic_cast<const vl::UICompoment*>(&node);
        if (holdsControls || !widget || !hasArea(node)) {
            return holdsControls;
        }
        const engine::Rect box = screenBoxOf(node);
        const engine::Point view = engine::Director::instance().convertToUI(box.center());
        const vl::Point2D local = widget->screenToLocal(view);
        if (!widget->takesTouch({view, view, local, local})) {
            return false;
        }
        controls.push_back(box);
        return true;
    };
    // Every layer that a touch reaches, as a battle map's panel between the HUD and the windows, but the world.
    if (const engine::Node* scene = engine::Director::instance().getRunningScene()) {
        collect(*scene);
    }
    return controls;
}

std::vector<engine::Rect> buttonsOfOpenWindows(const engine::Node* except) {
    return collectFromOpenWindows(except, false);
}

std::vector<engine::Rect> buttonsAndTextsOfOpenWindows(const engine::Node* except) {
    return collectFromOpenWindows(except, true);
}

void moveClearOf(engine::Node& node, const engine::Node& shown, const std::vector<engine::Rect>& taken) {
    const engine::Rect box = screenBoxOf(shown);
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const float start = box.getMinY();
    size_t fewest = countCovered(box, start, taken);
    if (fewest == 0) {
        return;
    }
    // The nearest place beside one of the boxes that it gives way to, just above it or just below it, that lies on
    // none of them; on a screen full of buttons, the one that lies on the fewest.
    std::optional<float> best;
    for (const engine::Rect& rect : taken) {
        for (const float bottom : {rect.getMaxY() + kGap, rect.getMinY() - kGap - box.size.height}) {
            if (bottom < screen.getMinY() || bottom + box.size.height > screen.getMaxY()) {
                continue;
            }
            const size_t covered = countCovered(box, bottom, taken);
            if (covered < fewest || (best && covered == fewest && std::abs(bottom - start) < std::abs(*best - start))) {
                fewest = covered;
                best = bottom;
            }
        }
    }
    engine::Node* parent = node.getParent();
    if (!best || !parent) {
        return;
    }
    const engine::Point origin = parent->convertToNodeSpace(node.convertToWorldSpace({0, 0}));
    const engine::Point moved =
        parent->convertToNodeSpace(node.convertToWorldSpace({0, 0}) + engine::Point(0, *best - start));
    node.setPosition(node.getPosition() + (moved - origin));
}

}  // namespace velora
