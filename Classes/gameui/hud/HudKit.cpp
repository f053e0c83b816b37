/*
 * Gives the HUD its shared helpers for loading layouts and pictures, turning y-up art for y-down
 * parents and filling in named components. It also keeps one table of controls that are held back
 * from view. While a control is in that table, setShown only notes the wish, and giveBack carries
 * out the last one noted. HeldBack gathers the controls that one owner holds, so that they can be
 * released together.
 */
#include "Classes/gameui/hud/HudKit.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "Classes/app/MainController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "ui/components/UEPComponents.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/controls/UIComponent.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora::hud {

using ui::UEEditDecode;

// Dereferences the pointer unchecked, so the user data must exist before anything here asks for
// it, as sumBadges does.
UserData& record() {
    return *MainController::userData;
}

User* hero() {
    const GameWorld* world = GameWorld::current();
    return world ? world->user.get() : nullptr;
}

void hangFromTop(engine::Node* node) {
    // The flip makes the node's children count downwards from its origin, which is therefore set
    // near the top of the screen.
    node->setScaleY(-1);
    node->setPosition(0, UEEditDecode::getRealUsedScreenSize().height - 2 * UEEditDecode::getRealOffetPoint().y);
}

ui::UESurfaceNode* addLayout(engine::Node* owner, const std::string& path, ui::UECompTouchListener* listener) {
    ui::UESurfaceNode* surface = UEEditDecode::getInstance()->createFromFile(path);
    if (!surface) {
        engine::logWarning("The HUD's layout %s cannot be read", path.c_str());
        return nullptr;
    }
    owner->addChild(surface);
    surface->setTouchListener(listener);
    surface->setTouchEnable(false);
    return surface;
}

std::string artPath(const std::string& name) {
    return "ui_edit/res/big_picture/bui/" + name;
}

// Never null, so the caller can place the result without a check; a missing picture leaves an
// empty sprite.
engine::Sprite* artOrBlank(const std::string& name) {
    engine::Sprite* sprite = ui::UIResourcesManage::create(artPath(name));
    return sprite ? sprite : engine::Sprite::create();
}

ui::SimpleAnimat* createAnimation(const std::string& path, const std::string& spriteId) {
    return ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(true), path, spriteId);
}

ui::SimpleAnimat* createLoop(const std::string& path, const std::string& spriteId) {
    ui::SimpleAnimat* loop = createAnimation(path, spriteId);
    if (loop) {
        loop->setEnableCyc(true);
        loop->play();
    }
    return loop;
}

engine::Label* createCaption(const std::string& text, float size) {
    return engine::Label::labelWithStringCBG(text, "fonts/123.ttf", size, 8, 0xFFFFFF, 0);
}

void addCentred(engine::Node* parent, engine::Node* child, int zOrder, int tag) {
    if (child) {
        child->setAnchorPoint(kMiddle);
        child->setPosition(parent->getContentSize().center());
        parent->addChild(child, zOrder, tag);
    }
}

engine::Sprite* showPicture(engine::Node* box, const std::string& path, int tag) {
    engine::Sprite* picture = box && !path.empty() ? ui::UIResourcesManage::create(path) : nullptr;
    if (picture) {
        // The old picture goes only once the new one has loaded: an empty path or a failed load
        // returns null and leaves the old one in place.
        box->removeChildByTag(tag);
        picture->setScaleY(-1);
        addCentred(box, picture, 0, tag);
    }
    return picture;
}

namespace {

struct Held {
    engine::Weak<engine::Node> node;
    bool shown = true;
};

/// The controls held back, by node, with what their own rule last asked them to show. A node that is gone is
/// forgotten as its address is met again.
std::unordered_map<const engine::Node*, Held>& heldControls() {
    // One table for the whole program, so a control held in one place is also held for callers of
    // setShown elsewhere.
    static std::unordered_map<const engine::Node*, Held> held;
    return held;
}

Held* heldOf(const engine::Node& node) {
    auto& held = heldControls();
    const auto found = held.find(&node);
    if (found == held.end()) {
        return nullptr;
    }
    // A new node can be given the address of a destroyed one. The weak pointer is null by then, so
    // the stale entry is dropped and the new node is not taken for a held one.
    if (found->second.node.get() != &node) {
        held.erase(found);
        return nullptr;
    }
    return &found->second;
}

}  // namespace

void setShown(engine::Node* node, bool shown) {
    if (!node) {
        return;
    }
    // A held control stays hidden whatever its own rule asks; the newest answer waits in the table
    // until giveBack.
    if (Held* held = heldOf(*node)) {
        held->shown = shown;
        return;
    }
    node->setVisible(shown);
}

void holdBack(engine::Node& node) {
    // A second hold must not record again, since the control is hidden by now and its real wish
    // would be lost. Holds are not counted: a single giveBack ends them.
    if (!heldOf(node)) {
        heldControls()[&node] = Held{&node, node.isVisible()};
    }
    node.setVisible(false);
}

void giveBack(engine::Node& node) {
    if (Held* held = heldOf(node)) {
        // Copied out before the erase, which destroys the entry that `held` points to. The entry
        // goes first, so that whatever showing the node sets off finds it free.
        const bool shown = held->shown;
        heldControls().erase(&node);
        node.setVisible(shown);
    }
}

void HeldBack::hold(engine::Node& control) {
    holdBack(control);
    // The list keeps a control once, however often it is held.
    if (!holds(control)) {
        controls_.emplace_back(&control);
    }
}

void HeldBack::giveBack() {
    // Emptied first: a control given back may be held again by what showing it sets off.
    std::vector<engine::Weak<engine::Node>> held = std::move(controls_);
    controls_.clear();
    for (engine::Node* control : held) {
        if (control) {
            // The qualified name reaches the free function, which this method's own name hides
            // here. Controls destroyed meanwhile are null and passed over.
            hud::giveBack(*control);
        }
    }
}

bool HeldBack::holds(const engine::Node& control) const {
    return std::ranges::any_of(controls_, [&](engine::Node* held) { return held == &control; });
}

// Puts a progress bar behind the box's siblings, in the box's place, and hides the box. Null
// without a box or a picture, and then the box stays as it was. The box must have a parent.
engine::ProgressTimer* replaceByBar(engine::Node* box, const std::string& picture, bool fitted) {
    engine::Sprite* fill = box ? ui::UIResourcesManage::create(artPath(picture)) : nullptr;
    if (!fill) {
        return nullptr;
    }
    auto* bar = engine::ProgressTimer::create(fill, engine::ProgressTimer::Type::Bar);
    bar->setAnchorPoint({0, 1});
    bar->setScaleY(-1);
    bar->setPosition(box->getPosition());
    if (fitted) {
        bar->setPositionX(box->getPositionX() + 1);
        // Stretches the fill to the box, a hair narrower: a box 100 wide and a fill 50 wide give a
        // scale of 1.99.
        bar->setScaleX(box->getContentSize().width / fill->getContentSize().width - 0.01f);
    }
    box->getParent()->addChild(bar, -1);
    box->setVisible(false);
    return bar;
}

float percentOf(int64_t value, int64_t maximum) {
    // 30 of 120 gives 25. A maximum of 0 or less gives 0 and avoids the division; the result is
    // not limited to 100.
    return maximum > 0 ? static_cast<float>(value) * 100 / static_cast<float>(maximum) : 0;
}

namespace {

/// A figure is outlined, so that it stands out over a bar's fill as well as over its track.
constexpr int kFigureOutline = 1;
constexpr uint32_t kFigureOutlineColour = 0xFF000000;

void outlineOnce(const ui::NamedComponents& layout, const std::string& name) {
    const ui::UEPLabel* figure = layout.getUELabel(name);
    engine::Label* label = figure ? figure->getLabel() : nullptr;
    // The border marks a label as done, so later refreshes of the same figure do not build its
    // text again.
    if (!label || label->isBordered()) {
        return;
    }
    engine::TextStyle style = label->getStyle();
    style.borderWidth = kFigureOutline;
    style.borderColor = kFigureOutlineColour;
    // An outlined label has its colours in its texture, which a tint left from the plain one would darken.
    label->Sprite::setColor(engine::Color3B::fromRGB(0xFFFFFF));
    label->initWithString(label->getString(), style);
}

}  // namespace

void showHitPoints(const ui::NamedComponents& layout, const std::string& label, int32_t hp, int32_t maximum) {
    // The outline comes first, because it builds the label anew with white as its tint; the text
    // and the share's colour are set on the result.
    outlineOnce(layout, label);
    layout.setText(label, vl::stringFormat("{0%d}/{1%d}", hp, maximum), UtilExt::getHpValueViewTextColor(hp, maximum));
    // The share's colour is the one given; what it is drawn in is the colour door's word on the figure's ground, the
    // outline that a layout gave it or ours.
    if (const ui::UEPLabel* figure = layout.getUELabel(label); figure && figure->getLabel()) {
        UtilExt::showReadable(*figure->getLabel());
    }
}

void showElement(const ui::NamedComponents& layout, uint8_t element) {
    constexpr int kIconTag = 35;
    engine::Node* frame = layout.getUECanvas("xk");
    engine::Node* holder = layout.getUEImageBox("sxx");
    if (!frame || !holder) {
        return;
    }
    frame->setVisible(element != 0);
    if (element == 0) {
        return;
    }
    // Removed here as well, since showPicture keeps the old picture when a new one fails, and the
    // icon of the former element would stay.
    holder->removeChildByTag(kIconTag);
    if (engine::Sprite* icon = showPicture(holder, UtilExt::getElementAttributeForPic(element), kIconTag)) {
        // showPicture centres the flipped icon; anchored by its top edge at the origin, it fills
        // the holder from the corner instead.
        icon->setAnchorPoint({0, 1});
        icon->setPosition(0, 0);
    }
}

void showBadge(const ui::NamedComponents& layout, const std::string& badge, const std::string& label, int count) {
    layout.setShown(badge, count >= 1);
    // With a count below 1 the badge is hidden and its number is left untouched.
    if (engine::Node* number = count >= 1 ? layout.getUENode(label) : nullptr) {
        UtilExt::setCornerInfoByPic(number, count, -1);
    }
}

int sumBadges(std::span<const int> kinds) {
    // The counts are the server's, and a few large ones must not overflow.
    int64_t sum = 0;
    for (const int kind : kinds) {
        sum += record().getCornerInfo(kind);
    }
    // Two counts of 2147483647 add up to 4294967294 and come back as 2147483647. An empty list
    // gives 0.
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

}  // namespace velora::hud
