#include "desktop/replay/layout/Frame.h"

#include <algorithm>

#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/PassMapPrompt.h"
#include "Classes/gameui/menus/GameMenu.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/gameui/windows/WhereATextLies.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/items/ItemObtain.h"
#include "Classes/player/attributes/FightValueChangeInfo.h"
#include "Classes/social/RollingNotice.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/Unit.h"
#include "Classes/units/UnitListeners.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "desktop/probe/Probe.h"
#include "desktop/replay/Cover.h"
#include "platform/engine/builder/TapButton.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/CharMapLabel.h"
#include "platform/engine/text/TextHolder.h"
#include "ui/decoder/UESurfaceNode.h"
#include "ui/forms/VLFormBase.h"
#include "velorasoft/graphics/sprite/WorldNodes.h"
#include "velorasoft/ui/UICompoment.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEButton.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace desktop::layout {

bool isWithin(const Node* node, const Node* ancestor) {
    for (; node; node = node->getParent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

bool isOverlay(const Node* node) {
    return isIn<velora::TopMessage>(node);
}

/// A text that tells the player something over whatever is on screen: the overlay's lines and banners, the notice
/// banner at the top, the banner that greets the player on a map, the notice of a gain, such as loot, or that of a
/// change of the hero's power. Two of them must never lie on each other, since each is read once as it passes.
bool isNotice(const Node* node) {
    return isIn<velora::TopMessage, velora::RollingNotice, velora::PassMapPrompt, velora::ItemObtain,
                velora::FightValueChangeInfo>(node);
}

/// The figure of the hero's power counting up or down after a change, as when he wears a piece.
bool isPowerChange(const Node* node) {
    return isIn<velora::FightValueChangeInfo>(node);
}

/// The notice of a gain, such as loot. Such notices are stacked by their own rule, their frames overlapping a little.
bool isGain(const Node* node) {
    return isIn<velora::ItemObtain>(node);
}

bool isBanner(const Node* node) {
    return isIn<velora::PassMapPrompt>(node);
}

bool isCaption(const Node* node) {
    return isIn<vl_uiedit::UEButton>(node);
}

Place placeOf(const Node* node) {
    for (const Node* above = node; above; above = above->getParent()) {
        if (dynamic_cast<const velora::GameMenu*>(above)) {
            return Place::Window;
        }
        if (dynamic_cast<const velora::TopLayer*>(above)) {
            return Place::Top;
        }
        if (dynamic_cast<const velora::MainUI*>(above)) {
            return Place::Hud;
        }
        if (dynamic_cast<const velora::UnitWorld*>(above)) {
            return Place::World;
        }
    }
    return Place::Other;
}

/// Whether the node has laid a shade under itself that shows: what lies behind it is not in play while it stands.
bool laysAShade(const Node& node) {
    return velora::WindowShade::lyingUnder(node) != nullptr;
}

/// The innermost window, form or dialog that holds the node: one drawn over another hides what lies beneath.
const Node* windowOf(const Node* node) {
    for (const Node* above = node; above && above->getParent(); above = above->getParent()) {
        const Node* parent = above->getParent();
        // A question asked inside a window that holds up the window until it is answered, as the one that an item's
        // detail asks over itself, is a dialog of its own: its shade says so. One that lays none is a part of the
        // window, which stays in play beside it.
        const auto* question = dynamic_cast<const velora::PopUpUIBase*>(above);
        if ((dynamic_cast<const ui::VLFormBase*>(above) && !dynamic_cast<const velora::GameMenu*>(above)) ||
            (question && laysAShade(*question)) || dynamic_cast<const velora::GameMenu*>(parent) ||
            dynamic_cast<const velora::TopLayer*>(parent)) {
            return above;
        }
    }
    return nullptr;
}

/// The innermost layout that holds the node, as decoded from its file.
const Node* layoutOf(const Node* node) {
    for (const Node* above = node; above; above = above->getParent()) {
        if (dynamic_cast<const ui::UESurfaceNode*>(above)) {
            return above;
        }
    }
    return nullptr;
}

/// The nearest component above the text that has a size: the label, button or box that holds it.
const Node* boxOf(const Node& node) {
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        if (dynamic_cast<const vl_uiedit::UEComponent*>(above) && above->getContentSize().width > 0 &&
            above->getContentSize().height > 0) {
            return above;
        }
    }
    return nullptr;
}

/// The unit of the world that the text stands over, if any.
const velora::Unit* unitOf(const Node* node) {
    for (; node; node = node->getParent()) {
        if (const auto* unit = dynamic_cast<const velora::Unit*>(node)) {
            return unit;
        }
    }
    return nullptr;
}

bool isPortalName(const Node& node) {
    for (const Node* above = &node; above; above = above->getParent()) {
        if (const auto* world = dynamic_cast<const velora::UnitWorld*>(above)) {
            return world->getGameMap() && world->getGameMap()->isPortalName(node);
        }
    }
    return false;
}

/// What a result that plays over the screen is called in a fault: its file, as the words are a picture.
std::string nameOfEffect(const Node& node) {
    const auto* result = dynamic_cast<const velora::PlayEffectData*>(&node);
    return result ? "the result \"" + std::string(result->getFileName()) + "\"" : "the sunshine of a level-up";
}

std::string nameOfCover(const Node& node) {
    const auto* component = dynamic_cast<const vl_uiedit::UEComponent*>(&node);
    if (component && !component->getName().empty()) {
        return "\"" + component->getName() + "\"";
    }
    // A control's own picture, as the joystick's ring, is named by the control.
    const Node* owner = dynamic_cast<const engine::Sprite*>(&node) ? node.getParent() : nullptr;
    return owner && dynamic_cast<const vl::UICompoment*>(owner)
               ? "picture of \"" + probe::nameOrClassOf(const_cast<Node*>(owner)) + "\""
               : "picture";
}

Check::Check() : screen_(engine::Director::instance().getScreenRect()) {}

void Check::walk(Node* node, std::optional<Rect> clip) {
    if (!node || !node->isVisible()) {
        return;
    }
    if (const auto* colour = dynamic_cast<const engine::Colorable*>(node);
        colour && colour->getDisplayedOpacity() == 0) {
        return;
    }
    // A widget draws itself and all below it in its alpha, as a notice that waits to fade in draws nothing.
    if (const auto* widget = dynamic_cast<const vl::UICompoment*>(node); widget && widget->getAlpha() == 0) {
        return;
    }
    ++order_;
    if (!namesOnly_) {
        drawnAt_[node] = order_;
    }
    // What cuts a node is the scissor box that the last frame drew it under; one that it did not draw, such as a
    // row that its view leaves out, lies under its parent's. A box that holds the whole screen cuts nothing.
    if (const std::optional<Rect>* noted = clipsNoted_ ? engine::Director::instance().clipWhenDrawn(*node) : nullptr) {
        clip = *noted && !within(screen_, **noted) ? *noted : std::nullopt;
    }
    // Each result that plays over the screen is one notice, wherever its pictures draw; one that has not yet grown
    // draws nothing.
    if (!namesOnly_ && dynamic_cast<const velora::EffectManage*>(node->getParent())) {
        effects_.push_back({node, nameOfEffect(*node), {}, nullptr, Place::Other, order_});
        // The sunshine of a level-up draws an animation and a frame of an atlas, not pictures: it lies where its box
        // does, while it shows.
        const auto* colour = dynamic_cast<const engine::Colorable*>(node);
        if (!dynamic_cast<const velora::PlayEffectData*>(node) && !(colour && colour->getDisplayedOpacity() == 0)) {
            effects_.back().ink = boundsOf(*node);
        }
    } else if (const auto* picture = dynamic_cast<const engine::Sprite*>(node);
               picture && picture->getTexture() && !effects_.empty() && isWithin(node, effects_.back().node)) {
        if (const Rect drawn = boundsOf(*node); !isEmpty(drawn)) {
            Rect& area = effects_.back().ink;
            area = isEmpty(area) ? drawn : area.unionWith(drawn);
        }
    }
    // A unit's figure is drawn before the texts over it, which are its children.
    if (const auto* unit = dynamic_cast<const velora::Unit*>(node)) {
        // The watch asks only where a figure draws in each frame.
        const Rect now = velora::decorations::figureNowOnScreen(*unit);
        if (namesOnly_) {
            figures_.push_back({{}, now, unit, order_});
        } else if (const Rect figure = velora::decorations::figureOnScreen(*unit); !isEmpty(figure)) {
            figures_.push_back({figure, now, unit, order_});
        }
    }
    // A story's small world draws its map over the whole of its frame, in front of the game's world.
    if (const auto* small = dynamic_cast<const velora::UnitWorld*>(node);
        !namesOnly_ && small && small->isMiniWorld() && small->getGameMap() && small->getGameMap()->isVisible()) {
        const Rect frame = clip ? common(boundsOf(*node), *clip) : boundsOf(*node);
        if (!isEmpty(frame)) {
            smallWorlds_.push_back({frame, node, windowOf(node), Place::Window, order_, false});
        }
    }
    // An object of the scene, as a tree, stands in a container of the world's layer beside the units.
    // The last container is never drawn.
    if (const Node* container = node->getParent();
        !namesOnly_ && container && dynamic_cast<const velora::CCellWorldLayer*>(container->getParent()) &&
        container->getTag() < velora::CCellWorldLayer::kContainerCount - 1) {
        Rect area;
        if (const auto* image = dynamic_cast<const vl::CCellWorldImage*>(node)) {
            const vl::Rectangle2D& box = image->getDrawBox();
            area = onScreen(*node, {box.x, box.y, box.width, box.height});
        } else if (const auto* sprite = dynamic_cast<const vl::CCellWorldSprite*>(node)) {
            area = onScreen(*node, sprite->getRect());
        }
        if (!isEmpty(area)) {
            scenery_.push_back({area, node, nullptr, Place::World, order_, false});
        }
    }
    // The watch looks at the figures and the texts over them alone, in every frame: what a window's or the HUD's
    // parts hold is the check's, once a step asks for it.
    const auto* component = namesOnly_ ? nullptr : dynamic_cast<const vl::UICompoment*>(node);
    // The HUD's controls draw pictures on no frame of a layout, as the joystick's ring: the world lies under them too.
    if (const auto* picture = dynamic_cast<const engine::Sprite*>(node);
        !namesOnly_ && picture && picture->getTexture() && !dynamic_cast<const engine::TextHolder*>(node) &&
        placeOf(node) == Place::Hud && !isEmpty(boundsOf(*node))) {
        hudPictures_.push_back({boundsOf(*node), node, nullptr, Place::Hud, order_, false});
    }
    // What a view has scrolled away, whole or in part, is not there: a picture covers only what the view shows of it,
    // and a button is not there to tap.
    const Rect shown = clip ? common(boundsOf(*node), *clip) : boundsOf(*node);
    if (component) {
        // The parts of a result or of the sunshine of a level-up are what it draws, read as the notice that it is.
        const bool inAnEffect = !effects_.empty() && isWithin(node, effects_.back().node);
        if (component->getLayerRect() && !isEmpty(shown) && !inAnEffect) {
            covers_.push_back({shown, node, windowOf(node), placeOf(node), order_, isOverlay(node)});
        }
        if (dynamic_cast<const vl_uiedit::UEButton*>(node) && component->isEnable() && !isEmpty(shown)) {
            buttons_.push_back({shown, node, windowOf(node), placeOf(node), order_, false});
        }
    }
    // A window's shade lies between what was drawn before it and the window that laid it.
    if (const auto* shade = dynamic_cast<const velora::WindowShade*>(node); !namesOnly_ && shade && shade->lies()) {
        shades_.push_back({boundsOf(*node), node, windowOf(node), placeOf(node), order_, false});
    }
    // A picture that heads a window, as a map's name drawn in letters of its own, is read as its title is.
    if (velora::isHeading(*node) && !isEmpty(boundsOf(*node))) {
        headings_.push_back({boundsOf(*node), node, windowOf(node), placeOf(node), order_, false});
    }
    // Whatever the game's own hit test says a touch at its middle stops at is a control, but for a modal layout's
    // root, which takes what its parts do not, and what stands in the world, which moves under the HUD. Its box is the
    // one the game's notices leave, as a text input's frame.
    if (component && !isEmpty(shown) && !dynamic_cast<const ui::UESurfaceNode*>(node) &&
        placeOf(node) != Place::World && takesTouchAt(node, shown.center())) {
        const Rect box = boundsOf(velora::boxOfControl(*node));
        controls_.push_back({clip ? common(box, *clip) : box, node, windowOf(node), placeOf(node), order_, false});
    }
    // A scene-builder file, as an NPC's words, draws its sheet with plain pictures outside any layout's frame, and its
    // buttons take their touches themselves.
    if (!namesOnly_ && !isEmpty(shown) && (placeOf(node) == Place::Window || placeOf(node) == Place::Top)) {
        if (const auto* picture = dynamic_cast<const engine::Sprite*>(node);
            picture && picture->getTexture() && !dynamic_cast<const engine::TextHolder*>(node)) {
            pictures_.push_back({shown, node, windowOf(node), placeOf(node), order_, false});
        }
    }
    if (const auto* button = dynamic_cast<const engine::TapButton*>(node);
        !namesOnly_ && button && button->isEnabled() && !isEmpty(shown)) {
        tapButtons_.push_back({shown, node, windowOf(node), placeOf(node), order_, false});
    }
    // Numbers that float up out of a fight are gone within a second, over whatever stands there.
    const bool floating = dynamic_cast<const engine::CharMapLabel*>(node) && placeOf(node) == Place::World;
    if (const auto* holder = dynamic_cast<const engine::TextHolder*>(node); holder && floating && !namesOnly_) {
        floating_.push_back({node, holder->getShownText(), boundsOf(*node), nullptr, Place::World, order_});
    } else if (holder && !floating) {
        if (!namesOnly_) {
            look(*node, holder->getShownText(), clip);
        } else if (unitOf(node)) {
            unread_.push_back({node, holder->getShownText(), clip, order_});
        }
    }
    std::vector<Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::ranges::stable_sort(children, {}, &Node::getZOrder);
    for (Node* child : children) {
        walk(child, clip);
    }
    // A list's bar is drawn after all that it holds, along its right edge or, for one that scrolls across, its foot,
    // wherever the player drags it to: the whole strip is where it may lie.
    if (const auto* list = dynamic_cast<const vl::UIScrollView*>(component)) {
        const Size size = list->getContentSize();
        constexpr float bar = vl::UIScrollView::kSliderThickness;
        for (const auto& [scrolls, strip] :
             {std::pair(barShowsAlong(*list, true), Rect(size.width - bar, 0, bar, size.height)),
              std::pair(barShowsAlong(*list, false), Rect(0, size.height - bar, size.width, bar))}) {
            const Rect shown = clip ? common(onScreen(*list, strip), *clip) : onScreen(*list, strip);
            if (scrolls && !isEmpty(shown)) {
                bars_.push_back({shown, list, windowOf(list), placeOf(list), ++order_, false});
            }
        }
    }
}

/// A point of a text is hidden by a window that is drawn after it and is not its own; one in the world is hidden by
/// the HUD too, which is drawn over the world as the camera moves, but for what stands over the hero or his aim.
/// Without `byNotices`, a passing notice hides nothing: that is the notice lying on the text. Without `byTheHud`, the
/// HUD hides nothing: that is the HUD lying on the text.
bool Check::isHidden(const Shown& text, Point point, bool byNotices, bool byTheHud) const {
    if (byTheHud && text.place == Place::World && !text.watched &&
        std::ranges::any_of(hudPictures_, [&](const Cover& picture) {
            return picture.order > text.order && picture.area.containsPoint(point);
        })) {
        return true;
    }
    return std::ranges::any_of(covers_, [&](const Cover& cover) {
        if (cover.overlay || cover.order <= text.order || !cover.area.containsPoint(point) ||
            (!byNotices && isNotice(cover.node))) {
            return false;
        }
        if (text.place == Place::World && cover.place == Place::Hud) {
            return byTheHud && !text.watched;
        }
        return cover.window && cover.window != text.window &&
               (cover.place == Place::Window || cover.place == Place::Top);
    });
}

/// Hidden too is a text that a picture drawn after it covers whole, as a button laid over another one.
bool Check::isHidden(const Shown& text, bool byNotices) const {
    return isHidden(text, text.ink.center(), byNotices) || std::ranges::any_of(covers_, [&](const Cover& cover) {
               return cover.order > text.order && !isWithin(text.node, cover.node) && within(text.ink, cover.area) &&
                      !(text.watched && cover.place == Place::Hud) && (byNotices || !isNotice(cover.node));
           });
}

bool Check::isCaptioned(const Cover& button) const {
    return std::ranges::any_of(shown_,
                               [&](const Shown& text) { return text.caption && isWithin(text.node, button.node); });
}

void Check::fault(std::string text) {
    if (std::ranges::find(faults_, text) == faults_.end()) {
        faults_.push_back(std::move(text));
    }
}

}  // namespace desktop::layout
