/*
 * Gives the manor's windows their shared tools: opening with a growth from the touch or the
 * centre, item cells, pictures, scroll panes and child windows. One of the two open methods comes
 * first, since it loads the layout whose named parts are looked up later. A part that is not found
 * leaves the window unchanged or gives null. A touch on an item cell comes back to itemAction,
 * which opens the details of that item.
 */
#include "Classes/territory/TerritoryWindow.h"

#include "Classes/app/MainController.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/territory/records/TerritoryRecords.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/ui/UILayerRect.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

constexpr int kFrameBorder = 8;

}  // namespace

std::string TerritoryWindow::getTime(uint32_t seconds) {
    // 3725 seconds give 01:02:05. Hours are not cut off at a day: 360000 seconds give 100:00:00.
    return vl::stringFormat("{0%02d}:{1%02d}:{2%02d}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

bool TerritoryWindow::openAtTouch(const std::string& layout) {
    if (!MenuController::init() || !loadLayout(layout)) {
        return false;
    }
    growFromTouch();
    return true;
}

bool TerritoryWindow::openAtCentre(const std::string& layout) {
    if (!MenuController::init() || !loadLayout(layout)) {
        return false;
    }
    growFrom(engine::Director::instance().getWinSize().center());
    return true;
}

void TerritoryWindow::addItemCell(engine::Node* holder, const TerritoryProfitItem& item) {
    if (holder) {
        ItemShow* cell = ItemShow::createFor(item.icon, vl::clampTo<int>(item.count), item.quality);
        // The item's id travels as the cell's action tag, from which itemAction reads it back.
        cell->setItemAction(static_cast<int>(item.itemId), this);
        holder->addChild(cell);
    }
}

void TerritoryWindow::removeItemCells(engine::Node* holder) {
    ItemShow::removeAllFrom(holder);
}

void TerritoryWindow::itemAction(ui::UIComponent* source, ui::ActionEvent*) {
    showChild(ItemDetail::create(new VipItemDetailNetMsg(source->getEventActionTag())));
}

void TerritoryWindow::setAtlasFrame(const std::string& name, TextId frameNumber) const {
    if (auto* box = getUENode(name)) {
        // The frame number is stored as a text of digits, so the text table chooses the frame: the
        // text "12" selects frame 12.
        box->setLayerRect(ui::UEEditDecode::getInstance()->createUILayoutRectFromAtlas(
            kGameAtlas, kCaptionSet, static_cast<uint16_t>(vl::stringToInt(frameNumber.text())),
            vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER, kFrameBorder));
    }
}

vl::UIScrollView* TerritoryWindow::scrollView(const std::string& pane) const {
    const auto* found = find<vl_uiedit::UEScrollPan>(pane);
    // Callers must test for null when the pane is absent, as the exploration window does in its
    // init.
    return found ? found->getUIScrollView() : nullptr;
}

void TerritoryWindow::addPicture(const ui::NamedComponents& view, const std::string& name, const std::string& path) {
    engine::Node* holder = view.getUENode(name);
    if (engine::Sprite* picture = holder ? ui::UIResourcesManage::create(path, false) : nullptr) {
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(holder->getContentSize().center());
        picture->setScaleY(-1);
        holder->addChild(picture);
    }
}

void TerritoryWindow::showChild(engine::Node* window) {
    // Null is passed over, so callers can hand in the result of a create() untested.
    if (window) {
        addComponent(window, false);
    }
}

void TerritoryWindow::changeBadge(int change) {
    UserData& player = *MainController::userData;
    // The change is a difference, not a new total: it is added to the present count, and a
    // negative one lowers the badge.
    player.setCornerInfo(kCornerTypeMarnor, vl::addClamped(player.getCornerInfo(kCornerTypeMarnor), change), true);
}

}  // namespace velora
