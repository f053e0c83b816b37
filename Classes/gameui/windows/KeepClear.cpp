#include "Classes/gameui/windows/KeepClear.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <typeinfo>
#include <utility>

#include "Classes/app/GameScene.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/PassMapPrompt.h"
#include "Classes/gameui/menus/GameMenu.h"
#include "Classes/gameui/windows/ClearingShared.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/gameui/windows/WhereATextLies.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/text/TextHolder.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora {
namespace {

using clearing::hasArea;
using clearing::isShown;
using clearing::kGap;
using clearing::kLargestIconShare;

/// How far from the hero the figures stand that the player watches as he fights, from the middle of his figure and
/// names to the middle of theirs: about half the design area's width.
constexpr float kReachOfAFight = 480;

/// Room that the gatherings below keep from one call to the next, so that a notice that reads the screen in every
/// frame allocates nothing once it has seen it. The game reads the screen on one thread.
struct Scratch {
    std::vector<engine::Rect> hiding;
    std::vector<engine::Rect> windows;
    std::vector<engine::Rect> controls;
    std::vector<engine::Rect> pictures;
    // Of `addEdgesOfTheFrames`.
    std::vector<engine::Rect> band;
    std::vector<engine::Rect> beside;
};

Scratch& scratch() {
    thread_local Scratch room;
    return room;
}
/// The overlay's lines give way themselves, and the other notices of the kind of `except` are stacked by their own
/// rule.
bool passesOver(const engine::Node& node, const engine::Node* except) {
    return dynamic_cast<const TopMessage*>(&node) || &node == except || (except && typeid(node) == typeid(*except));
}

/// Whether the node lays a shade under itself, as a window opened in front of the one that it belongs to does, as the
/// fee box of a dungeon's entry over the dungeon's detail: it is a window in front.
bool laysAShade(const engine::Node& node) {
    return WindowShade::lyingUnder(node) != nullptr;
}

/// A question, or a window that lays a shade under itself, that shows among the node's descendants, the one drawn
/// last: it lies over what the window says.
const engine::Node* lastQuestionIn(const engine::Node& node) {
    const auto& children = node.getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!(*child)->isVisible()) {
            continue;
        }
        if (const engine::Node* question = lastQuestionIn(**child)) {
            return question;
        }
        if (dynamic_cast<const PopUpUIBase*>(child->get()) || laysAShade(**child)) {
            return child->get();
        }
    }
    return nullptr;
}

/// The boxes of the texts that show at and below the node, the captions of its buttons among them, and of the pictures
/// that head it, in `words`, but for those inside `skipped` and those whose middle lies under one of `hiding`; the
/// pictures that those texts stand on alone in `icons`, once each.
void collectTexts(const engine::Node& node, const engine::Node* except, const engine::Node* skipped,
                  const std::vector<engine::Rect>& hiding, Kept& taken) {
    if (!node.isVisible() || passesOver(node, except) || &node == skipped) {
        return;
    }
    const auto* text = dynamic_cast<const engine::TextHolder*>(&node);
    if (((text && !text->getShownText().empty()) || isHeading(node)) && hasArea(node)) {
        const TextBoxes boxes = text ? whereATextLies(node) : TextBoxes{screenBoxOf(node), std::nullopt};
        const engine::Point middle = (boxes.plate ? *boxes.plate : boxes.letters).center();
        if (std::ranges::none_of(hiding, [&](const engine::Rect& picture) { return picture.containsPoint(middle); })) {
            taken.words.push_back(boxes.letters);
            if (boxes.plate && std::ranges::find(taken.icons, *boxes.plate) == taken.icons.end()) {
                taken.icons.push_back(*boxes.plate);
                taken.ribbons.push_back(*boxes.plate);
            }
        }
    }
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        collectTexts(*child, except, skipped, hiding, taken);
    }
}

/// The boxes of the pictures at and below the node, which hide what lies under them, but for those of the notices that
/// pass over the windows, as `except`.
void collectPictures(const engine::Node& node, std::vector<engine::Rect>& pictures,
                     const engine::Node* except = nullptr) {
    if (!node.isVisible() || (except && passesOver(node, except))) {
        return;
    }
    if (const auto* widget = dynamic_cast<const vl::UICompoment*>(&node);
        widget && widget->getLayerRect() && hasArea(node)) {
        pictures.push_back(screenBoxOf(node));
    }
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        collectPictures(*child, pictures, except);
    }
}

/// Of `pictures`, the icons: those that hold none of `controls` at their middle, as a window's backdrop or a list's
/// frame does, and are not so large as to be a frame themselves, once each: a text's ribbon is one already.
void addIcons(const std::vector<engine::Rect>& pictures, const std::vector<engine::Rect>& controls,
              std::vector<engine::Rect>& icons) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    for (const engine::Rect& picture : pictures) {
        if (picture.size.width * picture.size.height <= kLargestIconShare * screen.size.width * screen.size.height &&
            std::ranges::find(icons, picture) == icons.end() &&
            std::ranges::none_of(controls, [&](const engine::Rect& control) {
                return control != picture && picture.containsPoint(control.center());
            })) {
            icons.push_back(picture);
        }
    }
}

/// The layers of other scenes' windows (`holdsWindows`), as long as they live.
std::vector<engine::Weak<engine::Node>>& otherWindowLayers() {
    static std::vector<engine::Weak<engine::Node>> named;
    return named;
}

/// The layers whose children are the windows, the one in front last: the game's menu, those of another scene, then the
/// top layer of the questions. One may be null. The list is kept from one call to the next, so that a notice that
/// reads the screen in every frame allocates nothing for it: it holds until the next call, and no caller asks again
/// while it walks the list.
const std::vector<const engine::Node*>& windowLayers() {
    std::erase_if(otherWindowLayers(), [](const engine::Weak<engine::Node>& layer) { return !layer; });
    static std::vector<const engine::Node*> layers;
    layers.clear();
    layers.push_back(GameMenu::getGameMenu());
    for (const engine::Weak<engine::Node>& layer : otherWindowLayers()) {
        // In order of their z, those of one z as they were named: a few, sorted in place.
        auto at = layers.end();
        while (at - 1 != layers.begin() && (*(at - 1))->getZOrder() > layer->getZOrder()) {
            --at;
        }
        layers.insert(at, layer.get());
    }
    layers.push_back(TopLayer::existing());
    return layers;
}

/// The question of the top layer that shows last, or else the window that shows last, or the question or the box with
/// a shade of its own that it shows: the one that the player reads, whose texts lie over those of the windows behind.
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
    const std::vector<const engine::Node*>& layers = windowLayers();
    const engine::Node* window = nullptr;
    for (auto layer = layers.rbegin() + 1; layer != layers.rend() && !window; ++layer) {
        window = last(*layer, false);
    }
    const engine::Node* question = window ? lastQuestionIn(*window) : nullptr;
    return question ? question : window;
}

/// The pictures of the open windows and dialogs, but for those of the notices that pass over them, as `except`, in
/// `pictures`, emptied first.
void collectPicturesOfTheWindows(const engine::Node* except, std::vector<engine::Rect>& pictures) {
    pictures.clear();
    for (const engine::Node* layer : windowLayers()) {
        if (layer && isShown(layer)) {
            collectPictures(*layer, pictures, except);
        }
    }
}

void clear(Kept& taken) {
    taken.controls.clear();
    taken.words.clear();
    taken.icons.clear();
    taken.ribbons.clear();
}

/// Whether the one that asks is the results' queue, by which every result that plays over the screen asks where it may
/// stand.
bool askedByTheResults(const engine::Node* except) {
    return except && dynamic_cast<const EffectManage*>(except);
}

/// A result that plays over the screen, as the mark of a task done, gives way to what the windows and the HUD show but
/// to no notice: every notice leaves it, or the two would lie on each other and both go unread. The results themselves
/// leave only each other's place to their queue.
void addTheResults(const engine::Node* except, Kept& taken) {
    const GameScene* scene = GameScene::getInstance();
    if (!scene || askedByTheResults(except)) {
        return;
    }
    std::ranges::copy(scene->resultsOnScreen(), std::back_inserter(taken.words));
}

void fillWhatTheWindowsShow(const engine::Node* except, Kept& taken) {
    clear(taken);
    addTheResults(except, taken);
    // The controls and texts of the window in front, and those of the windows behind it that its pictures leave to be
    // seen: a list of the window that the front one was opened from, under its frame, takes no tap and shows nothing,
    // and the room over it is free, as the strip under the rematch's queue over the activities' list.
    const engine::Node* front = windowInFront(except);
    std::vector<engine::Rect>& hiding = scratch().hiding;
    hiding.clear();
    const auto passes = [&](const engine::Node& node) { return passesOver(node, except); };
    if (front) {
        collectPictures(*front, hiding);
        collectControls(*front, passes, true, taken.controls);
        collectTexts(*front, except, nullptr, {}, taken);
    }
    std::vector<engine::Rect>& behind = scratch().controls;
    behind.clear();
    for (const engine::Node* layer : windowLayers()) {
        if (layer && isShown(layer)) {
            collectControls(
                *layer, [&](const engine::Node& node) { return passes(node) || &node == front; }, true, behind);
        }
    }
    std::ranges::copy_if(behind, std::back_inserter(taken.controls), [&](const engine::Rect& control) {
        return std::ranges::none_of(
            hiding, [&](const engine::Rect& picture) { return picture.containsPoint(control.center()); });
    });
    for (const engine::Node* layer : windowLayers()) {
        if (layer && isShown(layer)) {
            collectTexts(*layer, except, front, hiding, taken);
        }
    }
    addIcons(hiding, taken.controls, taken.icons);
}

/// Whether `picture` lies over `part`, an edge as thin as the gap, across its whole thickness: then the pieces of the
/// edge beside the picture, which stay seen, are added to `pieces` in its place. A picture that lies over it only in
/// part of its thickness leaves it seen.
bool cutByPicture(const engine::Rect& part, const engine::Rect& picture, std::vector<engine::Rect>& pieces) {
    const bool across = part.size.width >= part.size.height;
    const float low = across ? part.getMinX() : part.getMinY();
    const float high = across ? part.getMaxX() : part.getMaxY();
    const float from = across ? picture.getMinX() : picture.getMinY();
    const float to = across ? picture.getMaxX() : picture.getMaxY();
    const bool overThickness = across ? picture.getMinY() <= part.getMinY() && part.getMaxY() <= picture.getMaxY()
                                      : picture.getMinX() <= part.getMinX() && part.getMaxX() <= picture.getMaxX();
    if (!overThickness || to <= low || high <= from) {
        return false;
    }
    if (from > low) {
        pieces.push_back(across ? engine::Rect{low, part.getMinY(), from - low, part.size.height}
                                : engine::Rect{part.getMinX(), low, part.size.width, from - low});
    }
    if (to < high) {
        pieces.push_back(across ? engine::Rect{to, part.getMinY(), high - to, part.size.height}
                                : engine::Rect{part.getMinX(), to, part.size.width, high - to});
    }
    return true;
}

}  // namespace

void whatTheHeroShows(const engine::Node* except, Kept& taken) {
    const User* hero = User::getInstance();
    if (!hero || !hero->isRunning() || !isShown(hero) || !GameScene::getInstance()) {
        return;
    }
    const engine::Rect area = hero->headAreaOnScreen();
    std::vector<engine::Rect>& windows = scratch().windows;
    collectPicturesOfTheWindows(except, windows);
    const auto seen = [&](const engine::Rect& box) {
        return box.size.width > 0 && box.size.height > 0 &&
               std::ranges::none_of(windows,
                                    [&](const engine::Rect& picture) { return picture.containsPoint(box.center()); });
    };
    if (!seen(area)) {
        return;
    }
    taken.words.push_back(area);
    // The figures that he fights beside him, which the player watches with him: left where a place leaves them, as an
    // icon is, as the word of a purchase answered late as he steps among the skeletons of a dungeon.
    const GameWorld* world = GameWorld::current();
    if (!world) {
        return;
    }
    for (const engine::Ref<Unit>& unit : world->getAllSprite()) {
        const auto* monster = dynamic_cast<const Monster*>(unit.get());
        if (!monster || !monster->isRunning() || !isShown(monster) || monster->getHP() < 1) {
            continue;
        }
        const engine::Rect figure = decorations::figureOnScreen(*monster);
        if (seen(figure) && figure.center().distanceTo(area.center()) <= kReachOfAFight) {
            taken.icons.push_back(figure);
        }
    }
}

Kept whatTheWindowsShow(const engine::Node* except) {
    Kept taken;
    fillWhatTheWindowsShow(except, taken);
    return taken;
}

Kept whatTheScreenShows(const engine::Node* except) {
    Kept taken;
    whatTheScreenShows(except, taken);
    return taken;
}

void whatTheScreenShows(const engine::Node* except, Kept& taken) {
    fillWhatTheWindowsShow(except, taken);
    // Of the layers below the windows, what the windows' pictures leave to be seen.
    std::vector<engine::Rect>& windows = scratch().windows;
    collectPicturesOfTheWindows(except, windows);
    const auto seen = [&](const engine::Rect& box) {
        return std::ranges::none_of(windows,
                                    [&](const engine::Rect& picture) { return picture.containsPoint(box.center()); });
    };
    // The controls of every layer that a touch reaches, the HUD's and a battle map's panel's among them, where no
    // window's picture hides them. A panel's buttons take the touch whether the HUD shows or not.
    std::vector<engine::Rect>& controls = scratch().controls;
    controls.clear();
    collectControlsBeneath(except, controls);
    std::ranges::copy_if(controls, std::back_inserter(taken.controls), seen);
    const GameScene* scene = GameScene::getInstance();
    // The banner that greets the player on a map is a notice of its own, read once as it passes: another notice
    // leaves its words and the backing that they stand on, where no window hides it, as it leaves the HUD's texts. A
    // result, and a window that reads the screen as a notice does, as a task's offer box, are those that the banner
    // gives way to instead, hiding while they show and coming back after them: they stand where they always do, on
    // the banner's place, rather than move off it in the frame in which the banner has yet to hide (the offer box looks
    // for its place once, as it opens, and would stay moved off a banner long gone).
    const bool bannerGivesWay = except && PassMapPrompt::givesWayTo(*except);
    if (const engine::Node* layer = scene && !bannerGivesWay ? scene->getGameLayer() : nullptr) {
        for (const engine::Node* child : layer->getChildren()) {
            if (dynamic_cast<const PassMapPrompt*>(child) && isShown(child)) {
                collectTexts(*child, except, nullptr, windows, taken);
                std::vector<engine::Rect>& backing = scratch().pictures;
                backing.clear();
                collectPictures(*child, backing, except);
                std::ranges::copy_if(backing, std::back_inserter(taken.words), seen);
            }
        }
    }
    const engine::Node* hud = scene ? scene->getMainUI() : nullptr;
    if (!hud || !isShown(hud)) {
        return;
    }

    collectTexts(*hud, except, nullptr, windows, taken);
    // An icon shows while a window's picture leaves a part of it, as the ring of the hero's portrait beside a window's
    // corner.
    std::vector<engine::Rect>& pictures = scratch().pictures;
    pictures.clear();
    collectPictures(*hud, pictures);
    std::erase_if(pictures, [&](const engine::Rect& picture) {
        return std::ranges::any_of(windows, [&](const engine::Rect& window) {
            return window.containsPoint(picture.origin) && window.containsPoint({picture.getMaxX(), picture.getMaxY()});
        });
    });
    addIcons(pictures, controls, taken.icons);
}

void readTheRibbonsAsWords(Kept& taken) {
    for (const engine::Rect& ribbon : taken.ribbons) {
        if (const auto icon = std::ranges::find(taken.icons, ribbon); icon != taken.icons.end()) {
            taken.icons.erase(icon);
            taken.words.push_back(ribbon);
        }
    }
}

void whatANoticeLeaves(const engine::Node* except, Kept& taken) {
    whatTheScreenShows(except, taken);
    addEdgesOfTheFrames(except, taken);
    whatTheHeroShows(except, taken);
}

void addEdgesOfTheFrames(const engine::Node* except, Kept& taken) {
    std::vector<engine::Rect>& pictures = scratch().pictures;
    collectPicturesOfTheWindows(except, pictures);
    // The pictures of the window in front hide the parts of the edges of the frames behind them, as the fee box of a
    // dungeon's entry hides the edge of the detail that it was opened over: a notice inside the box crosses none.
    std::vector<engine::Rect>& front = scratch().hiding;
    front.clear();
    if (const engine::Node* window = windowInFront(except)) {
        collectPictures(*window, front, except);
    }
    std::vector<engine::Rect>& parts = scratch().band;
    std::vector<engine::Rect>& left = scratch().beside;
    const auto addSeen = [&](const engine::Rect& frame, const engine::Rect& edge) {
        parts.assign(1, edge);
        if (std::ranges::find(front, frame) == front.end()) {
            for (const engine::Rect& picture : front) {
                left.clear();
                for (const engine::Rect& part : parts) {
                    if (!cutByPicture(part, picture, left)) {
                        left.push_back(part);
                    }
                }
                parts.swap(left);
            }
        }
        std::ranges::copy(parts, std::back_inserter(taken.icons));
    };
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    for (const engine::Rect& frame : pictures) {
        // The frames, too large to be icons; an edge along the screen's edge is none that a notice could cross.
        if (frame.size.width * frame.size.height <= kLargestIconShare * screen.size.width * screen.size.height) {
            continue;
        }
        const std::pair<bool, engine::Rect> edges[] = {
            {frame.getMinX() > screen.getMinX(), {frame.getMinX(), frame.getMinY(), kGap, frame.size.height}},
            {frame.getMaxX() < screen.getMaxX(), {frame.getMaxX() - kGap, frame.getMinY(), kGap, frame.size.height}},
            {frame.getMinY() > screen.getMinY(), {frame.getMinX(), frame.getMinY(), frame.size.width, kGap}},
            {frame.getMaxY() < screen.getMaxY(), {frame.getMinX(), frame.getMaxY() - kGap, frame.size.width, kGap}},
        };
        for (const auto& [within, edge] : edges) {
            if (within) {
                addSeen(frame, edge);
            }
        }
    }
}

std::optional<engine::Rect> onTheEdgeOfTheQuestion(const engine::Node* except, const engine::Size& size, Kept& taken) {
    const engine::Node* front = windowInFront(except);
    if (!dynamic_cast<const PopUpUIBase*>(front)) {
        return std::nullopt;
    }
    // Its frame: the largest of its pictures within the screen, not a shade laid over the whole of it.
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    std::vector<engine::Rect>& pictures = scratch().pictures;
    pictures.clear();
    collectPictures(*front, pictures, except);
    const engine::Rect* frame = nullptr;
    for (const engine::Rect& picture : pictures) {
        const bool within = picture.getMinY() > screen.getMinY() && picture.getMaxY() < screen.getMaxY();
        if (within && (!frame || picture.size.width * picture.size.height > frame->size.width * frame->size.height)) {
            frame = &picture;
        }
    }
    if (!frame) {
        return std::nullopt;
    }
    // On a wide screen the frame is no larger than an icon, and is kept as one, whole.
    const engine::Rect top{frame->getMinX(), frame->getMaxY() - kGap, frame->size.width, kGap};
    std::erase_if(taken.icons, [&](const engine::Rect& icon) { return icon == top || icon == *frame; });
    return engine::Rect{frame->getMidX() - size.width / 2, frame->getMaxY() - size.height / 2, size.width, size.height};
}

void holdsWindows(engine::Node& layer) {
    std::erase_if(otherWindowLayers(), [](const engine::Weak<engine::Node>& named) { return !named; });
    otherWindowLayers().emplace_back(&layer);
}

}  // namespace velora
