/*
 * Builds an item cell out of tagged child nodes, where a layer's number finds, replaces and stacks
 * its node. Many setters compare the new value with the one kept in shown_ and rebuild the layer
 * just when it changed, so shown_ and the children have to be reset together, as setEmpty does.
 * Layers reach their place through place, which turns distances from the top-left corner into the
 * node space that imageScale_ selects. The pressed or selected look is no layer: render or
 * drawAfter paints pressFrame_, and touches steer it through pressed_ while autoPress_ is on.
 */
#include "Classes/items/ItemShow.h"

#include <vector>

#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/records/PropItemData.h"
#include "platform/engine/text/CharMapLabel.h"
#include "platform/engine/text/Label.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/graphics/draw/Graphics2D.h"

namespace velora {

/// A picture of glyphs.
struct ItemShow::Digits {
    const char* path;
    int width;
    int height;
    // The character of the picture's first glyph, from which the other glyphs are counted: with
    // '/' the digit '0' is the second glyph.
    char first;
};

namespace {

using engine::Point;

/// A layer's number is both the tag and the z order of its node.
enum Layer {
    kIcon = 2,
    kQualityFrame = 3,
    kRedFrame = 4,
    kCount = 5,
    kLevel = 6,
    kInfo = 8,
    kNewMark = 9,
    kMask = 10,
    kLevelSign = 11,
    kSmeltLevel = 12,
    kLeftBadge = 12,
    kSmeltSign = 13,
    kStarLevel = 14,
    kStarBadge = 15,
    kStarFlash = 16,
};

// In an anchor y grows upwards, while in a position handed to setLayer it grows downwards. The
// top-left anchor therefore has y 1, though the cell's top-left corner is {0, 0}.
constexpr Point kTopLeft{0, 1};
constexpr Point kTopRight{1, 1};
constexpr Point kBottomRight{1, 0};
constexpr Point kMiddle{0.5f, 0.5f};
constexpr float kInset = 3;
constexpr int kDigitHeight = 22;

constexpr int kBackFrame = 1;
constexpr int kLockFrame = 3;
// Goes into kFramePath and is no frame of the bag's set. Qualities 2 to 5 use the numbers 1 to 4
// of the same path.
constexpr int kRedFrameNumber = 5;
constexpr const char* kFramePath = "ui_edit/res/big_picture/bui/pz{0%d}.png";
constexpr const char* kCountDigits = "fonts/itemnum.png";
constexpr const char* kLevelDigits = "fonts/refinelv.png";

constexpr int kFirstFlashLevel = 5;
constexpr const char* kFlashes[] = {"baiseflash", "lanseflash", "ziseflash", "fenseflash", "jinseflash"};
constexpr float kDraggedScale = 2.5f;

// The null for an empty path lets a caller clear a layer by passing "" on to setLayer.
engine::Node* sprite(const std::string& path) {
    return path.empty() ? nullptr : ui::UIResourcesManage::create(path);
}

// Zero for null, because write returns null when the digits' picture is missing and its callers
// still need a width to place the neighbour.
float widthOf(const engine::Node* node) {
    return node ? node->getContentSize().width : 0;
}

}  // namespace

void ItemShow::removeAllFrom(engine::Node* holder) {
    if (!holder) {
        return;
    }
    // The cells are gathered first, since removing a child changes the list that the loop above
    // would still be walking.
    std::vector<engine::Node*> cells;
    for (const auto& child : holder->getChildren()) {
        if (dynamic_cast<ItemShow*>(child.get())) {
            cells.push_back(child.get());
        }
    }
    for (engine::Node* cell : cells) {
        holder->removeChild(cell, true);
    }
}

ItemShow* ItemShow::createItemShow(float scale, bool drawBack, const engine::Size& size) {
    auto* cell = engine::make<ItemShow>();
    // Has to be set before the first layer is made: place reads it once per node, and nodes that
    // are already there are not turned over later.
    cell->imageScale_ = scale;
    cell->setDrawBack(drawBack);
    if (!drawBack) {
        cell->setContentSize(size);
    }
    return cell;
}

ItemShow* ItemShow::createFor(int icon, int count, int quality) {
    ItemShow* cell = createItemShow(-1, true);
    cell->updateItem(icon, count, static_cast<int8_t>(quality));
    return cell;
}

// A later call returns the cell with whatever it still shows and at the size it was made with, so
// the caller refills or empties it.
ItemShow* ItemShow::inHolder(engine::Node& holder, int tag) {
    auto* cell = dynamic_cast<ItemShow*>(holder.getChildByTag(tag));
    if (!cell) {
        cell = createItemShow(-1, false, holder.getContentSize());
        holder.addChild(cell, 0, tag);
    }
    return cell;
}

void ItemShow::initData() {
    iconDirectory_ = "item";
    setInfo("", 0);
    clearSelection();
    // Layers may stick out of the cell: the new mark starts at {-4, -2}, which clipping would cut
    // off.
    setClipBounds(false);
    resetData();
}

void ItemShow::setEmpty() {
    // Comes before setShowInfo, which acts on a change alone. With the info flag still on, the
    // caption removed along with the children would not be made again.
    resetData();
    removeAllChildren();
    setShowInfo(true);
    clearSelection();
}

void ItemShow::place(engine::Node* node, Point anchor, Point at) const {
    node->setScaleY(imageScale_);
    node->setAnchorPoint(anchor);
    // In a cell 80 high, a distance of 5 from the top becomes y 5 with a negative scale, where y
    // runs downwards, and y 75 with a positive one.
    node->setPosition(at.x, imageScale_ < 0 ? at.y : getContentSize().height - at.y);
}

void ItemShow::setLayer(int layer, engine::Node* node, Point anchor, Point at) {
    // Removing the old node first keeps a single node under the tag, also when the new one is
    // null.
    removeChildByTag(layer);
    if (node) {
        place(node, anchor, at);
        addChild(node, layer, layer);
    }
}

void ItemShow::setCentred(int layer, const std::string& path) {
    setLayer(layer, sprite(path), kMiddle, getContentSize().center());
}

engine::CharMapLabel* ItemShow::write(int layer, const Digits& digits, const std::string& text, Point anchor,
                                      Point at) {
    auto* label = getChildByTag<engine::CharMapLabel>(layer);
    if (label) {
        // The anchor and position arguments have no effect on digits that exist. A label anchored
        // at its right edge grows to the left when 9 becomes 10.
        label->setString(text);
    } else {
        label = engine::CharMapLabel::create(text, digits.path, digits.width, digits.height, digits.first);
        setLayer(layer, label, anchor, at);
    }
    return label;
}

void ItemShow::updateItem(int icon, int count, int8_t quality) {
    // An icon of 0 becomes the name "0", which is not empty, so the cell counts as filled and its
    // caption goes. Emptying a cell takes setEmpty or an empty name.
    setIconNameByInt(icon);
    setNum(count);
    setQuality(quality);
}

void ItemShow::updateItem(const PropItemData* item) {
    // A null item leaves the cell as it was and does not empty it.
    if (!item) {
        return;
    }
    updateItem(item->icon, item->num, static_cast<int8_t>(item->quality));
    const bool isEquipment = item->itemType == kItemEquipment;
    // Passing 0 for other kinds of item removes the levels that a reused cell still shows from an
    // earlier item.
    setLv(static_cast<int16_t>(isEquipment ? item->strengLv : 0));
    setStarLv(isEquipment ? item->starLv : 0);
    if (item->itemType == kItemMercenaryEquipment) {
        setSmeltLv(static_cast<int16_t>(item->smeltLv));
        // Takes away the count that the general updateItem has just written.
        setNum(0);
    } else {
        setShowSmeltLv(false);
    }
}

void ItemShow::setIcon(const std::string& name) {
    // A new iconDirectory_ does not redraw the icon by itself: the name has to change as well, so
    // the directory is set before the icon.
    if (std::exchange(shown_.iconName, name) != name) {
        setCentred(kIcon, name.empty() ? "" : iconDirectory_ + "/" + name + ".png");
        setShowInfo(name.empty());
    }
}

void ItemShow::setNum(int count) {
    if (std::exchange(shown_.count, count) != count) {
        count < 2 ? removeChildByTag(kCount) : showCount();
    }
}

void ItemShow::setLimitBuyNum(int count) {
    // The number is remembered as the count, so a later setNum with the same number leaves these
    // digits alone, while setNum(0) after a limit of 1 removes them.
    shown_.count = count;
    showCount();
}

void ItemShow::showCount() {
    const engine::Size size = getContentSize();
    write(kCount, {kCountDigits, 15, kDigitHeight, '0'}, std::to_string(shown_.count), kBottomRight,
          {size.width - kInset, size.height - kInset});
}

void ItemShow::setQuality(int8_t quality) {
    if (std::exchange(shown_.quality, quality) != quality) {
        // Quality 3 gives frame number 2. A quality outside 2 to 5 yields an empty path, which
        // clears the layer.
        setCentred(kQualityFrame, quality >= 2 && quality <= 5 ? vl::stringFormat(kFramePath, quality - 1) : "");
    }
}

// Leaves shown_.quality as it is. After a gem hole colour, setQuality brings its own frame back
// just when the quality differs from the last one given to it.
void ItemShow::setGemHoleColor(int color) {
    const bool known = color >= 1 && color <= 4;
    setCentred(kQualityFrame, known ? vl::stringFormat("ui_edit/res/big_picture/bui/bspz_{0%d}.png", color) : "");
}

void ItemShow::setLv(int16_t level, bool atBottom, bool showPlus) {
    if (level < 1) {
        removeChildByTag(kLevelSign);
        removeChildByTag(kLevel);
        return;
    }
    const engine::Size size = getContentSize();
    // The digits hang from their top edge. At the bottom of a cell 80 high that edge lies at 80 -
    // 3 - 22 = 55, so the digits end at 77, the inset above the foot.
    const Point corner(size.width - kInset, atBottom ? size.height - kInset - kDigitHeight : kInset);
    // The sign is made together with the digits, or never: a later call cannot add it.
    const bool madeNow = getChildByTag<engine::CharMapLabel>(kLevel) == nullptr;
    const auto* digits = write(kLevel, {kLevelDigits, 15, kDigitHeight, '/'}, std::to_string(level), kTopRight, corner);
    if (madeNow && showPlus) {
        // Reads the same picture as the digits, but with '+' as its first character, so the glyph
        // that stands before '0' there is drawn as the sign.
        write(kLevelSign, {kLevelDigits, 15, kDigitHeight, '+'}, "+", kTopRight, corner);
    }
    if (auto* sign = showPlus ? getChildByTag<engine::CharMapLabel>(kLevelSign) : nullptr) {
        // Repeated at each call because the width follows the text: at 15 a glyph, going from 9 to
        // 10 moves the sign from 15 to 30 left of the corner.
        sign->setPositionX(corner.x - widthOf(digits));
    }
}

void ItemShow::setStarLv(int16_t level, bool flash) {
    // Any call ends a running flash, even one with the same level. The flash therefore has to be
    // asked for after updateItem, which sets the stars without it.
    removeChildByTag(kStarFlash);
    if (level < 1) {
        removeChildByTag(kStarLevel);
        removeChildByTag(kStarBadge);
        return;
    }
    const auto* digits = write(kStarLevel, {"num/starlv.png", 15, 21, '0'}, std::to_string(level), kTopLeft, {5, 5});
    // Made anew each time, so that it starts where the digits now end.
    setLayer(kStarBadge, sprite("ui_edit/res/big_picture/new1.png"), kTopLeft, {widthOf(digits), 0});

    // Level 5 takes the first flash and level 9 the last. Level 7 gives index 2, while levels 4
    // and 10 fall outside the array and show none.
    const int index = level - kFirstFlashLevel;
    if (!flash || index < 0 || index >= std::ssize(kFlashes)) {
        return;
    }
    if (ui::SimpleAnimat* animation = UtilExt::createSimpleAnimatFromConfig(kFlashes[index], true)) {
        animation->setEnableCyc(true);
        animation->play();
        animation->setPosition(getContentSize().center());
        addChild(animation, kStarFlash, kStarFlash);
    }
}

void ItemShow::setSmeltLv(int16_t level) {
    const Point corner(5, getContentSize().height - kInset - kDigitHeight);
    // The sign is written before the digits, because its width tells where they start.
    const auto* sign = write(kSmeltSign, {"fonts/lv.png", 34, 20, '+'}, "+", kTopLeft, corner);
    write(kSmeltLevel, {kCountDigits, 15, kDigitHeight, '0'}, std::to_string(level), kTopLeft,
          corner + Point(widthOf(sign), 0));
}

// Hides the pair without removing it, so the level can come back without being known again.
// Packsack uses this while an item is marked for smelting.
void ItemShow::setShowSmeltLv(bool show) {
    if (auto* digits = getChildByTag<engine::CharMapLabel>(kSmeltLevel)) {
        digits->setVisible(show);
        if (engine::Node* sign = getChildByTag(kSmeltSign)) {
            sign->setVisible(show);
        }
    }
}

void ItemShow::setRedFrame(bool on) {
    if (std::exchange(shown_.redFrame, on) != on) {
        setCentred(kRedFrame, on ? vl::stringFormat(kFramePath, kRedFrameNumber) : "");
    }
}

void ItemShow::setNewIcon(bool on) {
    if (std::exchange(shown_.newMark, on) != on) {
        setLayer(kNewMark, sprite(on ? "ui_edit/res/big_picture/new.png" : ""), kTopLeft, {-4, -2});
    }
}

void ItemShow::setLeftBadgeIconWithId(int id) {
    // An id below 1 removes whatever holds the shared layer, and a node that is already there
    // makes a positive id do nothing.
    if (id < 1) {
        removeChildByTag(kLeftBadge);
    } else if (!getChildByTag(kLeftBadge)) {
        setLayer(kLeftBadge, sprite(vl::stringFormat("ui_edit/res/big_picture/icon/icon{0%d}.png", id)), kTopLeft, {});
    }
}

void ItemShow::setMaskLayer(bool on) {
    if (std::exchange(shown_.mask, on) == on) {
        return;
    }
    removeChildByTag(kMask);
    if (on) {
        auto* mask = UIContainer::containerWithSize(getContentSize().width, getContentSize().height);
        mask->setColor(engine::kBlack);
        mask->setOpacity(200);
        // Dims the layers below number 10. Those above it, such as the star level, keep their full
        // brightness.
        addChild(mask, kMask, kMask);
    }
}

void ItemShow::setInfo(const std::string& text, int color) {
    infoText_ = text;
    infoColor_ = color;
}

void ItemShow::setShowInfo(bool show) {
    if (std::exchange(shown_.info, show) == show) {
        return;
    }
    engine::Label* caption = nullptr;
    // The switch is remembered even when there is no text. A text set after that appears once the
    // switch has gone off and on again, or after setEmpty.
    if (show && !infoText_.empty()) {
        caption = engine::Label::create(infoText_, itemart::kFont, 18, getContentSize());
        caption->setColor(UtilExt::getColor3B(infoColor_));
    }
    setLayer(kInfo, caption, kMiddle, getContentSize().center());
}

void ItemShow::setDrawBack(bool draw) {
    shown_.drawBack = draw;
    // Starts as the cell's present size, so a cell without a background gets the same size back.
    engine::Size size = getContentSize();
    setLayerRect(draw ? atlas::frame(itemart::kBagSet, kBackFrame, &size) : nullptr);
    setContentSize(size);
}

void ItemShow::setLock(bool locked, const std::string&) {
    if (std::exchange(shown_.locked, locked) != locked) {
        // The lock's frame takes the place of the background, and shown_.drawBack still tells what
        // to restore when the lock goes.
        locked ? setLayerRect(atlas::frame(itemart::kBagSet, kLockFrame)) : setDrawBack(shown_.drawBack);
    }
}

void ItemShow::setAsButton(std::unique_ptr<vl::UILayerRect> normal, std::unique_ptr<vl::UILayerRect> pressed,
                           bool onTop) {
    // Null keeps the present picture and does not restore an earlier one, so clearSelection drops
    // the press frame but leaves a button's normal picture in place.
    if (normal) {
        setLayerRect(std::move(normal));
    }
    pressFrame_ = std::move(pressed);
    pressFrameOnTop_ = onTop;
}

void ItemShow::setTouchPress(bool pressed, bool autoPress) {
    pressed_ = pressed;
    autoPress_ = autoPress;
}

void ItemShow::select(std::unique_ptr<vl::UILayerRect> frame) {
    setAsButton(nullptr, std::move(frame), true);
    // With autoPress off, touches on the cell cannot clear the selection.
    setTouchPress(true, false);
}

void ItemShow::clearSelection() {
    setAsButton(nullptr, nullptr, false);
    setTouchPress(false, true);
}

void ItemShow::setItemAction(int tag, ui::ActionListener* listener, const std::string& name) {
    setMoveType(ui::kUIContainerTouchClick);
    setEventActionByTag(static_cast<unsigned>(tag), listener, name);
}

void ItemShow::onTouchBegan(const vl::TouchEvent* event) {
    followTouch(true);
    UIContainer::onTouchBegan(event);
}

void ItemShow::onTouchMoved(const vl::TouchEvent* event) {
    if (pressFrame_) {
        releaseTouchIfOutside(*event);
    }
    UIContainer::onTouchMoved(event);
}

void ItemShow::onTouchEnded(const vl::TouchEvent* event) {
    followTouch(false);
    UIContainer::onTouchEnded(event);
}

void ItemShow::onTouchCancelled(const vl::TouchEvent* event) {
    followTouch(false);
    UIContainer::onTouchCancelled(event);
}

void ItemShow::renderPressState(vl::Graphics2D* g) {
    // Both callers test pressFrame_ first, so there is a frame to draw while pressed_ is set.
    renderFrame(g, pressed_ ? pressFrame_.get() : getLayerRect());
}

void ItemShow::render(vl::Graphics2D* g) {
    pressFrame_ && !pressFrameOnTop_ ? renderPressState(g) : UIContainer::render(g);
}

void ItemShow::drawAfter() {
    UIContainer::drawAfter();
    if (pressFrame_ && pressFrameOnTop_) {
        renderPressState(vl::Graphics2D::getGobal());
    }
}

void ItemShow::renderDragAndDrop(vl::Graphics2D* g) {
    if (engine::Node* icon = getChildByTag(kIcon)) {
        // Just the icon is dragged, without frames or digits. A cell of 80 by 80 is moved by (-80,
        // -200) before it is scaled, and its area is then 200 by 200.
        g->translate(-getContentSize().width, -kDraggedScale * getContentSize().height);
        g->scale(kDraggedScale, kDraggedScale);
        icon->visit();
    }
}

}  // namespace velora
