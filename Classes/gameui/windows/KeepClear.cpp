#include "Classes/gameui/windows/KeepClear.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <tuple>
#include <typeinfo>
#include <utility>

#include "Classes/app/GameScene.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/PassMapPrompt.h"
#include "Classes/gameui/menus/GameMenu.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/UnitListeners.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/text/TextHolder.h"
#include "velorasoft/ui/UICompoment.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEComponent.h"
#include "velorasoft/uiedit/UETextInput.h"

namespace velora {
namespace {

/// Between a notice and what it gives way to.
constexpr float kGap = 4;

/// How far from the hero the figures stand that the player watches as he fights, from the middle of his figure and
/// names to the middle of theirs: about half the design area's width.
constexpr float kReachOfAFight = 480;

/// The boxes that a search weighs its places against, found by height: a place lies on a box only where their heights
/// overlap, so each height of a place asks only the boxes across its band, not the whole screen. Each box keeps its
/// index in the list that it was made from, which tells what it is and, among places of equal weight, which comes
/// first.
class Bands {
public:
    struct Entry {
        engine::Rect rect;
        uint32_t index;
    };

    /// Boxes taller than `tall` are few, as a list with all that it shows, and are asked by every band.
    void reset(const std::vector<engine::Rect>& rects, float tall) {
        low_.clear();
        high_.clear();
        reach_ = 0;
        for (uint32_t index = 0; index < rects.size(); ++index) {
            const engine::Rect& rect = rects[index];
            if (rect.size.height > tall) {
                high_.push_back({rect, index});
            } else {
                low_.push_back({rect, index});
                reach_ = std::max(reach_, rect.size.height);
            }
        }
        std::ranges::sort(low_, {}, [](const Entry& entry) { return entry.rect.getMinY(); });
    }

    /// The boxes whose heights overlap (bottom, top), in `band`, emptied first.
    void across(float bottom, float top, std::vector<Entry>& band) const {
        band.clear();
        const auto from = std::ranges::lower_bound(low_, bottom - reach_, {},
                                                   [](const Entry& entry) { return entry.rect.getMinY(); });
        for (auto entry = from; entry != low_.end() && entry->rect.getMinY() < top; ++entry) {
            if (bottom < entry->rect.getMaxY()) {
                band.push_back(*entry);
            }
        }
        for (const Entry& entry : high_) {
            if (bottom < entry.rect.getMaxY() && entry.rect.getMinY() < top) {
                band.push_back(entry);
            }
        }
    }

private:
    std::vector<Entry> low_;
    std::vector<Entry> high_;
    float reach_ = 0;
};

/// The last few places reckoned, each with what it was reckoned from: a notice that stands still over a screen that
/// stands still, as a line of warning in every frame it shows, finds its place again at the cost of comparing what it
/// reads, and any change, a list scrolled by a point among them, reckons it anew.
struct Reckoned {
    engine::Rect box;
    engine::Rect screen;
    Kept kept;
    Placement placed;
};

/// Room that the gatherings and the searches below keep from one call to the next, so that a notice that reads the
/// screen and finds its place in every frame allocates nothing once it has seen it. The game reads the screen on one
/// thread.
struct Scratch {
    std::vector<engine::Rect> hiding;
    std::vector<engine::Rect> windows;
    std::vector<engine::Rect> controls;
    std::vector<engine::Rect> pictures;
    // Of `placeClearOf` and `nearestClear`.
    std::vector<engine::Rect> taken;
    std::vector<engine::Rect> all;
    std::vector<engine::Rect> edges;
    std::vector<engine::Rect> band;
    std::vector<engine::Rect> beside;
    std::vector<float> bottoms;
    std::vector<float> bottomsOffWhatItLeaves;
    std::vector<float> seen;
    std::vector<uint8_t> flags;
    std::vector<uint32_t> order;
    Bands bands;
    std::vector<Bands::Entry> across;
    std::vector<Bands::Entry> besideInOrder;
    std::vector<Reckoned> reckoned;
};

Scratch& scratch() {
    thread_local Scratch room;
    return room;
}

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

/// Where a walk of the controls tells what it finds: the control, its box on the screen, and whether it takes a touch
/// at its middle by its own hit test, as all do but the joystick.
using ControlFound = std::function<void(const engine::Node& control, const engine::Rect& box, bool hitTested)>;

bool collectControls(const engine::Node& node, const std::function<bool(const engine::Node&)>& passes, bool windows,
                     const ControlFound& found);

/// The controls at and below the node, itself among them, by the rule of `collectControls`.
bool collectControlsOf(const engine::Node& node, const std::function<bool(const engine::Node&)>& passes, bool windows,
                       const ControlFound& found) {
    bool holdsControls = false;
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        holdsControls = collectControls(*child, passes, windows, found) || holdsControls;
    }
    if ((holdsControls && !(windows && dynamic_cast<const vl::UIScrollView*>(&node))) ||
        (windows && dynamic_cast<const vl_uiedit::UERoot*>(&node)) || !takesTouchAtItsMiddle(node)) {
        return holdsControls;
    }
    found(node, screenBoxOf(boxOfControl(node)), true);
    return true;
}

/// The HUD's controls, as `controlsOfTheHud` tells them: the one reading of which of them show and where, wherever the
/// HUD is met.
bool collectControlsOfTheHud(const MainUI& hud, const std::function<bool(const engine::Node&)>& passes,
                             const ControlFound& found) {
    const bool holdsControls = collectControlsOf(hud, passes, false, found);
    // The joystick takes its touches through the world rather than by a hit test of its own: its ring is what shows.
    if (const TouchWheel* wheel = hud.getTouchWheel(); wheel && wheel->isVisible() && !passes(*wheel)) {
        if (const engine::Node* ring = wheel->getPlayerHelpNode(""); ring && isShown(ring) && hasArea(*ring)) {
            found(*wheel, screenBoxOf(*ring), false);
        }
    }
    return holdsControls;
}

/// Gathers the controls at and below the node but for those that `passes` lets by, with all below them: whatever takes
/// a touch at its middle, but a frame that holds such controls, as a window's backdrop. Of the parts of the windows
/// (`windows`), a list that the player drags is a control with all that it shows, as well as what it holds, and the
/// root of a layout, which takes the touches beside its parts, is its backdrop. The HUD, where the walk meets it, is
/// read by its own walk. Tells whether the node is or holds a control.
bool collectControls(const engine::Node& node, const std::function<bool(const engine::Node&)>& passes, bool windows,
                     const ControlFound& found) {
    if (!node.isVisible() || passes(node)) {
        return false;
    }
    if (const auto* hud = dynamic_cast<const MainUI*>(&node); hud && !windows) {
        return collectControlsOfTheHud(*hud, passes, found);
    }
    return collectControlsOf(node, passes, windows, found);
}

/// The same, the boxes of those that take a touch by their own hit test added to `controls`.
bool collectControls(const engine::Node& node, const std::function<bool(const engine::Node&)>& passes, bool windows,
                     std::vector<engine::Rect>& controls) {
    return collectControls(node, passes, windows, [&](const engine::Node&, const engine::Rect& box, bool hitTested) {
        if (hitTested) {
            controls.push_back(box);
        }
    });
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

/// The largest share of the screen that a picture which tells something of its own covers: a larger one is a frame.
constexpr float kLargestIconShare = 1.0f / 6;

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

/// Pictures marked as headings, as long as they live.
std::vector<engine::Weak<engine::Node>>& headings() {
    static std::vector<engine::Weak<engine::Node>> marked;
    return marked;
}

/// How many of `taken` the box lies on.
size_t countCovered(const engine::Rect& box, const std::vector<engine::Rect>& taken) {
    return static_cast<size_t>(std::ranges::count_if(taken, [&](const engine::Rect& rect) {
        return box.getMinX() < rect.getMaxX() && rect.getMinX() < box.getMaxX() && box.getMinY() < rect.getMaxY() &&
               rect.getMinY() < box.getMaxY();
    }));
}

}  // namespace

bool takesTouchAtItsMiddle(const engine::Node& node) {
    const auto* widget = dynamic_cast<const vl::UICompoment*>(&node);
    if (!widget || !hasArea(node)) {
        return false;
    }
    const engine::Point view = engine::Director::instance().convertToUI(screenBoxOf(node).center());
    const vl::Point2D local = widget->screenToLocal(view);
    return widget->takesTouch({view, view, local, local});
}

const engine::Node* plateOf(const engine::Node& text) {
    // Up through what holds the text alone, as the label's component, to the first that draws a picture: a control
    // there is a button, whose caption is read with it, and a node that holds more shows more than the text.
    const engine::Node* held = &text;
    for (const engine::Node* node = text.getParent(); node; held = node, node = node->getParent()) {
        const auto& children = node->getChildren();
        if (std::ranges::any_of(children,
                                [&](const engine::Ref<engine::Node>& child) {
                                    return child.get() != held && child->isVisible() && hasArea(*child);
                                }) ||
            takesTouchAtItsMiddle(*node)) {
            return nullptr;
        }
        if (const auto* picture = dynamic_cast<const vl::UICompoment*>(node);
            picture && picture->getLayerRect() && hasArea(*node)) {
            // A picture as large as a frame is the box of a tip or a window that holds one line, no plate of it.
            const engine::Rect screen = engine::Director::instance().getScreenRect();
            const engine::Size size = screenBoxOf(*node).size;
            return size.width * size.height <= kLargestIconShare * screen.size.width * screen.size.height ? node
                                                                                                          : nullptr;
        }
    }
    return nullptr;
}

TextBoxes whereATextLies(const engine::Node& text) {
    const engine::Node* plate = plateOf(text);
    // Its letters, not the whole box it is given: a line of rich text as wide as its row, as a target of the guild's
    // war ending a third of the way across, leaves the rest of the row free.
    const engine::Rect ink = decorations::inkOnScreen(text);
    const engine::Rect letters = ink.size.width > 0 && ink.size.height > 0 ? ink : screenBoxOf(text);
    return {letters, plate ? std::optional(screenBoxOf(*plate)) : std::nullopt};
}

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

namespace {

/// The controls on the screen as `controlsBeneath` tells them, added to `controls`.
void collectControlsBeneath(const engine::Node* except, std::vector<engine::Rect>& controls) {
    // Every layer that a touch reaches, as a battle map's panel between the HUD and the windows, but the world: what
    // stands in it moves under the HUD and is no control that a notice hides.
    if (const engine::Node* scene = engine::Director::instance().getRunningScene()) {
        collectControls(
            *scene, [&](const engine::Node& node) { return &node == except || dynamic_cast<const UnitWorld*>(&node); },
            false, controls);
    }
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

const engine::Node& boxOfControl(const engine::Node& control) {
    // The input, or the field inside it that takes the touch.
    const auto* input = dynamic_cast<const vl_uiedit::UETextInput*>(&control);
    input = input ? input : dynamic_cast<const vl_uiedit::UETextInput*>(control.getParent());
    const engine::Node* frame = input ? input->getParent() : nullptr;
    const auto* picture = dynamic_cast<const vl::UICompoment*>(frame);
    if (picture && picture->getLayerRect() && frame->getChildren().size() == 1) {
        return *frame;
    }
    return control;
}

void controlsOfTheHud(std::vector<HudControl>& controls) {
    controls.clear();
    MainUI* hud = MainUI::current();
    if (!hud || !isShown(hud)) {
        return;
    }
    collectControls(
        *hud, [](const engine::Node&) { return false; }, false,
        [&](const engine::Node& control, const engine::Rect& box, bool hitTested) {
            // Reached from the HUD itself, which the caller may change.
            controls.push_back({const_cast<engine::Node*>(&control), box, hitTested});
        });
}

std::vector<HudControl> controlsOfTheHud() {
    std::vector<HudControl> controls;
    controlsOfTheHud(controls);
    return controls;
}

const HudControl* controlHolding(const engine::Node& part, std::span<const HudControl> controls) {
    for (const engine::Node* node = &part; node; node = node->getParent()) {
        if (const auto control = std::ranges::find(controls, node, &HudControl::node); control != controls.end()) {
            return &*control;
        }
    }
    return nullptr;
}

const HudControl* controlDrawing(const engine::Node& part, const engine::Rect& drawn,
                                 std::span<const HudControl> controls) {
    if (const HudControl* holding = controlHolding(part, controls)) {
        return holding;
    }
    const auto under =
        std::ranges::find_if(controls, [&](const HudControl& each) { return each.box.containsPoint(drawn.center()); });
    return under != controls.end() ? &*under : nullptr;
}

std::vector<engine::Rect> controlsBeneath(const engine::Node* except) {
    std::vector<engine::Rect> controls;
    collectControlsBeneath(except, controls);
    return controls;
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
    // result is the one notice that the banner gives way to instead, hiding while it plays and coming back after it:
    // the result stands where it always does, on the banner's place, rather than move off it for the frame in which the
    // banner has yet to hide.
    if (const engine::Node* layer = scene && !askedByTheResults(except) ? scene->getGameLayer() : nullptr) {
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

void keepTheClosesApart(engine::Node& box, const engine::Node& close, const engine::Node& other) {
    const engine::Rect mine = screenBoxOf(close);
    const engine::Rect theirs = screenBoxOf(other);
    const bool apartSideways =
        mine.getMinX() >= theirs.getMaxX() + kFingerWidth || theirs.getMinX() >= mine.getMaxX() + kFingerWidth;
    const bool apartUpOrDown =
        mine.getMinY() >= theirs.getMaxY() + kFingerWidth || theirs.getMinY() >= mine.getMaxY() + kFingerWidth;
    engine::Node* parent = box.getParent();
    if (apartSideways || apartUpOrDown || !parent) {
        return;
    }
    // The screen's y points up: down is less.
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const float down = mine.getMaxY() - (theirs.getMinY() - kFingerWidth);
    const float up = theirs.getMaxY() + kFingerWidth - mine.getMinY();
    const float by = mine.getMinY() - down >= screen.getMinY() ? -down : up;
    const engine::Point from = box.convertToWorldSpace({0, 0});
    const engine::Point to = from + engine::Point(0, by);
    box.setPosition(box.getPosition() + (parent->convertToNodeSpace(to) - parent->convertToNodeSpace(from)));
}

void holdsWindows(engine::Node& layer) {
    std::erase_if(otherWindowLayers(), [](const engine::Weak<engine::Node>& named) { return !named; });
    otherWindowLayers().emplace_back(&layer);
}

void markAsHeading(engine::Node& picture) {
    std::erase_if(headings(), [](const engine::Weak<engine::Node>& marked) { return !marked; });
    if (!isHeading(picture)) {
        headings().emplace_back(&picture);
    }
}

bool isHeading(const engine::Node& node) {
    return std::ranges::any_of(headings(), [&](const engine::Weak<engine::Node>& marked) { return marked == &node; });
}

namespace {

/// Whether the box, within the band's heights, lies on the rect sideways.
bool overlapsAcross(const engine::Rect& box, const engine::Rect& rect) {
    return box.getMinX() < rect.getMaxX() && rect.getMinX() < box.getMaxX();
}

bool fits(float low, float size, float screenLow, float screenHigh) {
    return low >= screenLow && low + size <= screenHigh;
}

/// The heights to try, each once, in the order first met: a later same height gives the same places again, which
/// never weigh less than the first.
void keepFirstOfEach(std::vector<float>& heights) {
    std::vector<float>& seen = scratch().seen;
    seen.assign(heights.begin(), heights.end());
    std::ranges::sort(seen);
    std::vector<uint8_t>& taken = scratch().flags;
    taken.assign(seen.size(), 0);
    std::erase_if(heights, [&](float height) {
        const size_t at = static_cast<size_t>(std::ranges::lower_bound(seen, height) - seen.begin());
        return std::exchange(taken[at], uint8_t{1}) != 0;
    });
}

/// The nearest place for `box` that lies on none of `taken` and stays on `screen`: up or down, else sideways too, just
/// beside one of the boxes in its band; of those, the one that lies on the fewest of `icons`, then the nearest.
std::optional<engine::Rect> nearestClear(const engine::Rect& box, const std::vector<engine::Rect>& taken,
                                         const std::vector<engine::Rect>& icons, const engine::Rect& screen,
                                         std::vector<float>& bottoms) {
    // The places just above and just below each of the boxes that it gives way to or would leave, and where it stands.
    std::vector<engine::Rect>& edges = scratch().edges;
    edges.assign(taken.begin(), taken.end());
    edges.insert(edges.end(), icons.begin(), icons.end());
    bottoms.assign(1, box.getMinY());
    for (const engine::Rect& rect : edges) {
        for (const float bottom : {rect.getMaxY() + kGap, rect.getMinY() - kGap - box.size.height}) {
            if (fits(bottom, box.size.height, screen.getMinY(), screen.getMaxY())) {
                bottoms.push_back(bottom);
            }
        }
    }
    keepFirstOfEach(bottoms);
    Bands& bands = scratch().bands;
    bands.reset(edges, 2 * box.size.height);
    const uint32_t ofTaken = static_cast<uint32_t>(taken.size());
    std::vector<Bands::Entry>& band = scratch().across;

    // Where the box, in the band of its height, lies on none of `taken`: the icons it lies on, else none.
    const auto iconsUnder = [&](const engine::Rect& at) -> std::optional<size_t> {
        size_t covered = 0;
        for (const Bands::Entry& entry : band) {
            if (overlapsAcross(at, entry.rect)) {
                if (entry.index < ofTaken) {
                    return std::nullopt;
                }
                ++covered;
            }
        }
        return covered;
    };
    // A place's weight: the icons it lies on, its distance, and then which was met first as the places are listed,
    // up or down before sideways, by height, then by the box it stands beside.
    using Weight = std::tuple<size_t, float, uint64_t>;
    std::optional<std::pair<engine::Point, Weight>> best;
    const auto consider = [&](float left, float bottom, uint64_t order) {
        const float distance = std::abs(left - box.getMinX()) + std::abs(bottom - box.getMinY());
        if (best && std::pair(std::get<0>(best->second), std::get<1>(best->second)) < std::pair(size_t{0}, distance)) {
            return;
        }
        const engine::Rect at{left, bottom, box.size.width, box.size.height};
        if (const std::optional<size_t> covered = iconsUnder(at)) {
            const Weight weight(*covered, distance, order);
            if (!best || weight < best->second) {
                best.emplace(engine::Point(left, bottom), weight);
            }
        }
    };
    // The heights nearest first: once a place that lies on no icon is found, a farther height gives none better.
    std::vector<uint32_t>& nearest = scratch().order;
    nearest.resize(bottoms.size());
    for (uint32_t index = 0; index < nearest.size(); ++index) {
        nearest[index] = index;
    }
    std::ranges::stable_sort(nearest, {}, [&](uint32_t index) { return std::abs(bottoms[index] - box.getMinY()); });
    const auto pastTheBest = [&](float bottom) {
        return best && std::get<0>(best->second) == 0 && std::abs(bottom - box.getMinY()) > std::get<1>(best->second);
    };
    for (const uint32_t index : nearest) {
        if (pastTheBest(bottoms[index])) {
            break;
        }
        bands.across(bottoms[index], bottoms[index] + box.size.height, band);
        consider(box.getMinX(), bottoms[index], index);
    }
    if (!best || std::get<0>(best->second) != 0) {
        // Sideways places come after every place up or down.
        const uint64_t sideways = uint64_t{1} << 62;
        const uint64_t perHeight = 2 * (static_cast<uint64_t>(edges.size()) + 1);
        for (const uint32_t index : nearest) {
            const float bottom = bottoms[index];
            if (pastTheBest(bottom)) {
                break;
            }
            bands.across(bottom, bottom + box.size.height, band);
            for (const Bands::Entry& entry : band) {
                const engine::Rect& rect = entry.rect;
                const float lefts[] = {rect.getMaxX() + kGap, rect.getMinX() - kGap - box.size.width};
                for (uint64_t side = 0; side < 2; ++side) {
                    if (fits(lefts[side], box.size.width, screen.getMinX(), screen.getMaxX())) {
                        consider(lefts[side], bottom, sideways + index * perHeight + 2 * entry.index + side);
                    }
                }
            }
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return engine::Rect{best->first.x, best->first.y, box.size.width, box.size.height};
}

std::optional<Placement> reckonedBefore(const engine::Rect& box, const engine::Rect& screen, const Kept& kept) {
    for (const Reckoned& before : scratch().reckoned) {
        if (before.box == box && before.screen == screen && before.kept.controls == kept.controls &&
            before.kept.words == kept.words && before.kept.icons == kept.icons) {
            return before.placed;
        }
    }
    return std::nullopt;
}

/// Several notices find their places in one frame, as the line, the banners and the power's count-up.
constexpr size_t kPlacesRemembered = 6;

void remember(const engine::Rect& box, const engine::Rect& screen, const Kept& kept, const Placement& placed) {
    std::vector<Reckoned>& reckoned = scratch().reckoned;
    if (reckoned.size() < kPlacesRemembered) {
        reckoned.emplace_back();
    }
    // The oldest gives way: the newest stands first.
    std::rotate(reckoned.rbegin(), reckoned.rbegin() + 1, reckoned.rend());
    Reckoned& newest = reckoned.front();
    newest.box = box;
    newest.screen = screen;
    newest.kept.controls.assign(kept.controls.begin(), kept.controls.end());
    newest.kept.words.assign(kept.words.begin(), kept.words.end());
    newest.kept.icons.assign(kept.icons.begin(), kept.icons.end());
    newest.placed = placed;
}

Placement reckonPlace(const engine::Rect& box, const Kept& kept, const engine::Rect& screen) {
    if (countCovered(box, kept.controls) + countCovered(box, kept.words) + countCovered(box, kept.icons) == 0) {
        return {box, true};
    }
    std::vector<engine::Rect>& taken = scratch().taken;
    taken.assign(kept.controls.begin(), kept.controls.end());
    taken.insert(taken.end(), kept.words.begin(), kept.words.end());
    std::vector<engine::Rect>& all = scratch().all;
    all.assign(taken.begin(), taken.end());
    all.insert(all.end(), kept.icons.begin(), kept.icons.end());
    // Clear of the icons too where it can be; else clear of what the player taps and reads, on as few icons as it can,
    // rather than on those or unseen.
    std::vector<float>& bottoms = scratch().bottoms;
    std::vector<float>& bottomsOffWhatItLeaves = scratch().bottomsOffWhatItLeaves;
    if (const std::optional<engine::Rect> place = nearestClear(box, all, {}, screen, bottoms)) {
        return {*place, true};
    }
    if (const std::optional<engine::Rect> place =
            nearestClear(box, taken, kept.icons, screen, bottomsOffWhatItLeaves)) {
        return {*place, true};
    }
    // On a screen full of what it must leave, the place that lies on the fewest of the words, then of the controls,
    // then of the icons, the nearest of those: up or down, or sideways beside one of the boxes in its band, as off a
    // map's name and a list onto the map beside them.
    const uint32_t ofControls = static_cast<uint32_t>(kept.controls.size());
    const uint32_t ofTaken = static_cast<uint32_t>(taken.size());
    Bands& bands = scratch().bands;
    bands.reset(all, 2 * box.size.height);
    std::vector<Bands::Entry>& band = scratch().across;
    const auto weight = [&](const engine::Rect& at) {
        std::tuple<size_t, size_t, size_t> covered;
        for (const Bands::Entry& entry : band) {
            if (overlapsAcross(at, entry.rect)) {
                ++(entry.index < ofControls ? std::get<1>(covered)
                   : entry.index < ofTaken  ? std::get<0>(covered)
                                            : std::get<2>(covered));
            }
        }
        return covered;
    };
    bands.across(box.getMinY(), box.getMaxY(), band);
    engine::Point fewestAt = box.origin;
    std::tuple<size_t, size_t, size_t> fewest = weight(box);
    float fewestDistance = 0;
    const auto weigh = [&](float left, float bottom) {
        const std::tuple<size_t, size_t, size_t> covered = weight({left, bottom, box.size.width, box.size.height});
        const float distance = std::abs(left - box.getMinX()) + std::abs(bottom - box.getMinY());
        if (covered < fewest || (covered == fewest && distance < fewestDistance)) {
            fewest = covered;
            fewestAt = engine::Point(left, bottom);
            fewestDistance = distance;
        }
    };
    std::vector<Bands::Entry>& beside = scratch().besideInOrder;
    for (const float bottom : bottoms) {
        bands.across(bottom, bottom + box.size.height, band);
        weigh(box.getMinX(), bottom);
        // Beside the boxes in the order they were kept, as among places of equal weight the first stays.
        beside.assign(band.begin(), band.end());
        std::ranges::sort(beside, {}, &Bands::Entry::index);
        for (const Bands::Entry& entry : beside) {
            for (const float left : {entry.rect.getMaxX() + kGap, entry.rect.getMinX() - kGap - box.size.width}) {
                if (fits(left, box.size.width, screen.getMinX(), screen.getMaxX())) {
                    weigh(left, bottom);
                }
            }
        }
    }
    return {{fewestAt.x, fewestAt.y, box.size.width, box.size.height}, false};
}

}  // namespace

Placement placeClearOf(const engine::Rect& box, const Kept& kept) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    if (const std::optional<Placement> placed = reckonedBefore(box, screen, kept)) {
        return *placed;
    }
    const Placement placed = reckonPlace(box, kept, screen);
    remember(box, screen, kept, placed);
    return placed;
}

bool moveClearOf(engine::Node& node, const engine::Node& shown, const Kept& taken) {
    const engine::Rect box = screenBoxOf(shown);
    const Placement placed = placeClearOf(box, taken);
    if (engine::Node* parent = node.getParent(); parent && placed.box.origin != box.origin) {
        const engine::Point from = node.convertToWorldSpace({0, 0});
        const engine::Point moved = from + (placed.box.origin - box.origin);
        node.setPosition(node.getPosition() + (parent->convertToNodeSpace(moved) - parent->convertToNodeSpace(from)));
    }
    return placed.clear;
}

namespace {

/// Lies under all that a window draws and takes every first touch that none of its parts takes.
class TakesTheTouchesBeside : public engine::Node {
public:
    Node* takerOf(const engine::Touch& touch) const override {
        return isVisible() && touch.getID() == 0 ? const_cast<TakesTheTouchesBeside*>(this) : nullptr;
    }
};

}  // namespace

void holdTheHudBack(engine::Node& window) {
    const bool held = std::ranges::any_of(window.getChildren(), [](const engine::Ref<engine::Node>& child) {
        return dynamic_cast<const TakesTheTouchesBeside*>(child.get()) != nullptr;
    });
    if (!held) {
        window.addChild(engine::make<TakesTheTouchesBeside>(), WindowShade::kUnder);
    }
    WindowShade::layUnderWhileModal(window);
}

}  // namespace velora
