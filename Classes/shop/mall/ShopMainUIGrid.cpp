// The mall's offers: two hot ones in a column, the rest in a grid of pages that the player swipes.

#include <cmath>
#include <optional>

#include "Classes/app/config/TextId.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemShow.h"
#include "Classes/shop/mall/ShopMainUI.h"
#include "Classes/shop/records/MallMessages.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/graphics/node/NodeSpaces.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kGrid = "hd";
constexpr const char* kLimitedCell = "a1";
constexpr const char* kPlainCell = "b1";
constexpr const char* kDots = "nk1";
constexpr const char* kDot = "but1";
constexpr const char* kEndedMark = "bs";
constexpr const char* kStrike = "xian";
constexpr const char* kHotCells[] = {"xxk1", "xxk2"};
/// The hot column's headings, the plain one and the limited one.
constexpr const char* kHotTitles[] = {"bt", "bt1"};

constexpr TextId kLeftText{TextTable::Shop, 10};
constexpr TextId kTimeText{TextTable::Shop, 11};

constexpr int kHotIconTag = 1;
constexpr int kIconTag = 99;
// Below every offer's place, so that no template answers for an offer.
constexpr int kTemplateTag = -1;
// Each column stands this far left of its share of the grid.
constexpr float kCellShift = -2;
constexpr float kDotSpacing = 80;
constexpr float kDragBeforeScroll = 50;
constexpr float kElasticity = 2;
constexpr int kHorizontal = 1;

ItemShow* newIcon(engine::Node& holder) {
    ItemShow* icon = ItemShow::createItemShow(-1, false, holder.getContentSize());
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition({holder.getContentSize().width / 2, holder.getContentSize().height / 2});
    return icon;
}

void disableTouch(const ui::NamedComponents& cell, const char* name) {
    if (vl_uiedit::UEComponent* component = cell.getUENode(name)) {
        component->setEnable(false);
    }
}

/// Lays the line through an old price over that price's text as it is drawn, from its first digit to its last: the
/// layout gives the line one length, which a price of one digit or of five does not have.
void strikeThrough(const ui::NamedComponents& cell, const char* priceName) {
    vl_uiedit::UEComponent* strike = cell.getUENode(kStrike);
    const ui::UEPLabel* price = cell.getUELabel(priceName);
    const engine::Label* text = price ? price->getLabel() : nullptr;
    const engine::Node* parent = strike ? strike->getParent() : nullptr;
    if (!text || !parent) {
        return;
    }
    // The digits are measured in the line's parent through the nodes between, not through the screen: the mall lays
    // its cells as it opens, growing from nothing, and a window that is flat has no way back from the screen, which
    // gave a line of no finite length that took the rest of the window's drawing with it.
    const std::optional<engine::AffineTransform> toParent = vl::transformBetween(*text, *parent);
    if (!toParent) {
        return;
    }
    const float left = toParent->apply(engine::Point{0, 0}).x;
    const float right = toParent->apply(engine::Point{text->getContentSize().width, 0}).x;
    if (right < left) {
        return;
    }
    // The line's frame fills its box, which takes the width of the digits.
    strike->setContentSize({right - left, strike->getContentSize().height});
    strike->setPositionX(left + strike->getAnchorPoint().x * (right - left));
}

}  // namespace

vl::Color ShopMainUI::qualityColour(uint8_t quality) {
    return UtilExt::getColor(UtilExt::getTABLE_ITEMCOLOR(quality));
}

std::string ShopMainUI::timeConvertString(int seconds) {
    return vl::stringFormat("{0%02d}:{1%02d}:{2%02d}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void ShopMainUI::toggle2LimitTitle(bool limited) const {
    if (getUENode(kHotTitles[0]) && getUENode(kHotTitles[1])) {
        setShown(kHotTitles[0], !limited);
        setShown(kHotTitles[1], limited);
    }
}

// Hot offers

void ShopMainUI::createHotArea(ShopAreaDteailNetMsg* reply) {
    toggle2LimitTitle(false);
    if (getUENode(kHotCells[0]) && getUENode(kHotCells[1])) {
        setShown(kHotCells[0], false);
        setShown(kHotCells[1], false);
    }
    bool anyShown = false;
    for (size_t slot = 0; slot < std::size(kHotCells); ++slot) {
        ui::UEPFileNode* cell = getUEFileNode(kHotCells[slot]);
        if (!cell) {
            continue;
        }
        const int16_t index = reply->getHotIndex()[slot];
        if (index == ShopAreaDteailNetMsg::kNoOffer || static_cast<size_t>(index) >= reply->getShopItemList().size()) {
            cell->setVisible(false);
            continue;
        }
        anyShown = true;
        cell->setVisible(true);
        cell->setTag(static_cast<int>(slot));
        createLeftAreaItem(reply->getShopItemList()[static_cast<size_t>(index)], cell);
        const ui::Descendants parts(cell);
        if (parts.getUENode("xcvz1") && parts.getUENode("xcvz2") && parts.getUENode("xcvz3")) {
            for (const char* name : {"xcvz1", "xcvz2", "xcvz3"}) {
                parts.setShown(name, false);
            }
        }
    }
    // The column's heading goes with its cells: over an area without hot offers it would head an empty column.
    if (!anyShown) {
        for (const char* title : kHotTitles) {
            setShown(title, false);
        }
    }
}

void ShopMainUI::createLeftAreaItem(const ShopItem& offer, ui::UEPFileNode* cell) const {
    const ui::Descendants parts(cell);
    disableTouch(parts, "totalcontainers");
    disableTouch(parts, "wp");
    if (vl_uiedit::UEComponent* holder = parts.getUENode("wp")) {
        auto* icon = dynamic_cast<ItemShow*>(holder->getChildByTag(kHotIconTag));
        if (!icon) {
            icon = newIcon(*holder);
            holder->addChild(icon, 0, kHotIconTag);
        }
        icon->updateItem(offer.getIcon(), vl::clampTo<int>(offer.getNum()), static_cast<int8_t>(offer.getQuality()));
    }
    parts.setText("tx3", Money{offer.getOriginalPrice()});
    strikeThrough(parts, "tx3");
    const bool discount = offer.getPrice() < offer.getOriginalPrice();
    if (discount) {
        parts.setText("tx2", Money{offer.getPrice()});
    } else {
        parts.setText("tx4", Money{offer.getOriginalPrice()});
    }
    for (const char* name : {kStrike, "zs1", "zs2", "tx2", "tx3"}) {
        parts.setShown(name, discount);
    }
    parts.setShown("zs3", !discount);
    parts.setShown("tx4", !discount);
    parts.setText("tx1", offer.getName(), qualityColour(offer.getQuality()));
}

// The grid

ui::UEPFileNode* ShopMainUI::cellTemplate() const {
    return getUEFileNode(shownArea() == kLimitedArea ? kLimitedCell : kPlainCell);
}

void ShopMainUI::createNormalArea(ShopAreaDteailNetMsg* reply, bool fullRebuild) {
    const size_t count = reply->getShopItemListOnlyNormal().size();
    if (!scrollView_) {
        const ui::UEPScrollPan* pane = getUEScrollPan(kGrid);
        scrollView_ = pane ? pane->getUIScrollView() : nullptr;
        if (!scrollView_) {
            return;
        }
        scrollView_->setMoveComplete(this, &ShopMainUI::updatePage);
        scrollView_->setViewPortAlignPage(true);
        scrollView_->setMoveThreshold(kDragBeforeScroll);
        scrollView_->setPageViewAttribute(true, true, 0.0f);
        scrollView_->setElasticityTime(kElasticity);
    }
    if (engine::Node* dots = getUENode(kDots)) {
        dots->removeAllChildren(true);
    }
    if (fullRebuild || !cells_) {
        newCells();
    }
    // After a purchase the cells in view are filled again, on the page they stood on.
    cells_->setCount(vl::clampTo<int>(count));
    if (fullRebuild && count == 0) {
        return;
    }
    addDots(count, fullRebuild);
}

void ShopMainUI::newCells() {
    // The templates stay in the grid, hidden, where the purchase of what is tried on measures its cells.
    const engine::Ref<engine::Node> limited(getUEFileNode(kLimitedCell));
    const engine::Ref<engine::Node> plain(getUEFileNode(kPlainCell));
    cells_.reset();
    scrollView_->removeAllComponent(true);
    for (const engine::Ref<engine::Node>& kept : {limited, plain}) {
        if (kept) {
            kept->setVisible(false);
            kept->setTag(kTemplateTag);
            scrollView_->addComponent(kept.get());
        }
    }
    scrollView_->lookAt(0, 0, true);
    columnWidth_ = scrollView_->getContentSize().width / static_cast<float>(rows_);
    // A cell made for one area's template is reused only in that area.
    const std::string model = cellTemplate() ? cellTemplate()->getName() : "";
    cells_ = std::make_unique<ui::RecycledRows>(
        scrollView_, engine::Point(kCellShift, 0),
        [this, model](int tag) -> engine::Node* { return dynamic_cast<ui::UEPFileNode*>(copyTemplate(model, tag)); },
        [this](engine::Node& cell, int index) {
            const std::vector<ShopItem*>* offers = shown_ ? &shown_->getShopItemListOnlyNormal() : nullptr;
            if (offers && static_cast<size_t>(index) < offers->size()) {
                createItem(static_cast<ui::UEPFileNode*>(&cell), *(*offers)[static_cast<size_t>(index)]);
            }
        });
    // A page fills a column of three from the top, then the next column.
    cells_->setPages(columns_, rows_, static_cast<float>(columns_) * columnWidth_, columnWidth_);
}

void ShopMainUI::addDots(size_t count, bool fullRebuild) {
    engine::Node* dots = getUENode(kDots);
    const size_t perPage = static_cast<size_t>(rows_ * columns_);
    const size_t pages = (count + perPage - 1) / perPage;
    if (pages < 2 || !dots) {
        scrollView_->setEnableScrollH(false);
        scrollView_->setPageIndex(kHorizontal, 0, false);
        return;
    }
    const float width = dots->getContentSize().width;
    float spacing = kDotSpacing;
    float offset = std::trunc((width - static_cast<float>(pages - 1) * kDotSpacing) / 2);
    if (offset < 0) {
        offset = 0;
        spacing = std::trunc(width / static_cast<float>(pages - 1));
    }
    const int shownPage = fullRebuild ? 0 : scrollView_->getPageIndex(kHorizontal);
    std::vector<engine::Node*> group;
    for (size_t page = 0; page < pages; ++page) {
        auto* dot = dynamic_cast<ui::UEPToggleButton*>(copyTemplate(kDot, static_cast<int>(page)));
        if (!dot) {
            continue;
        }
        dot->setVisible(true);
        dot->setAnchorPoint({0.5f, 0.5f});
        dot->setPosition({static_cast<float>(page) * spacing + offset, dots->getContentSize().height * 0.5f});
        dot->setChecked(static_cast<int>(page) == shownPage);
        dots->addChild(dot);
        group.push_back(dot);
    }
    scrollView_->setEnableScrollH(true);
    if (fullRebuild) {
        scrollView_->setPageIndex(kHorizontal, 0, false);
    }
    ui::UEPToggleButton::mutexCheckedState(group);
}

void ShopMainUI::createItem(ui::UEPFileNode* cell, const ShopItem& offer) const {
    const ui::Descendants parts(cell);
    disableTouch(parts, "totalcontainers");
    disableTouch(parts, "wp");
    if (vl_uiedit::UEComponent* holder = parts.getUENode("wp")) {
        // A cell shown before for another offer holds that offer's icon.
        ItemShow::removeAllFrom(holder);
        ItemShow* icon = newIcon(*holder);
        icon->updateItem(offer.getIcon(), vl::clampTo<int>(offer.getNum()), static_cast<int8_t>(offer.getQuality()));
        holder->addChild(icon, kIconTag, kIconTag);
    }
    parts.setText("tx2", Money{offer.getOriginalPrice()});
    strikeThrough(parts, "tx2");
    parts.setText("tx1", offer.getName(), qualityColour(offer.getQuality()));
    if (shownArea() != kLimitedArea) {
        return;
    }
    parts.setText("tx3", Money{offer.getPrice()});
    const bool discount = offer.getPrice() < offer.getOriginalPrice();
    for (const char* name : {kStrike, "zs1", "tx2"}) {
        parts.setShown(name, discount);
    }
    // Each check that applies writes the limit text, so the last one decides it; an offer without limits shows none of
    // the offer that the cell showed before.
    parts.setText("tx4", "");
    parts.setShown(kEndedMark, false);
    if (offer.limitNumA > 0) {
        if (offer.limitLeftA == 0) {
            parts.setShown(kEndedMark, true);
        }
        parts.setText("tx4", kLeftText.format(offer.limitLeftA));
    }
    if (offer.isTimeLimit) {
        if (offer.timeLeft == 0) {
            parts.setShown(kEndedMark, true);
        }
        parts.setText("tx4", kTimeText.format(timeConvertString(vl::clampTo<int>(offer.timeLeft))));
    }
    if (offer.limitNumB > 0) {
        if (offer.limitLeftB == 0) {
            parts.setShown(kEndedMark, true);
        }
        parts.setText("tx4", kLeftText.format(offer.limitLeftB));
    }
}

void ShopMainUI::updateTimeLimit(float) {
    ShopAreaDteailNetMsg* reply = shown_.get();
    if (shownArea() != kLimitedArea || !reply) {
        return;
    }
    // Every offer's time runs, whether its cell is in view or not, so that a cell that comes into view shows it now.
    bool showing = cells_ != nullptr;
    for (size_t index = 0; index < reply->getShopItemListOnlyNormal().size(); ++index) {
        ShopItem& offer = *reply->getShopItemListOnlyNormal()[index];
        const bool running = offer.isTimeLimit && offer.timeLeft > 0;
        if (running) {
            --offer.timeLeft;
        }
        engine::Node* cell = showing ? cells_->rowAt(static_cast<int>(index)) : nullptr;
        if (!cell) {
            continue;
        }
        const ui::Descendants parts(cell);
        if ((offer.isTimeLimit || offer.limitNumA > 0 || offer.limitNumB > 0) && !parts.getUENode(kEndedMark)) {
            // A template without the mark shows no cell's limits; the times still run.
            showing = false;
            continue;
        }
        if (offer.isTimeLimit) {
            parts.setShown(kEndedMark, !running);
            if (running) {
                parts.setText("tx4", kTimeText.format(timeConvertString(vl::clampTo<int>(offer.timeLeft))));
            }
        }
        if (offer.limitNumA > 0) {
            parts.setShown(kEndedMark, offer.limitLeftA < 1);
            parts.setText("tx4", kLeftText.format(offer.limitLeftA));
        }
        if (offer.limitNumB > 0) {
            parts.setShown(kEndedMark, offer.limitLeftB < 1);
            parts.setText("tx4", kLeftText.format(offer.limitLeftB));
        }
    }
}

void ShopMainUI::updatePage(vl::UIScrollView* view) {
    engine::Node* dots = getUENode(kDots);
    if (auto* dot =
            dots ? dynamic_cast<ui::UEPToggleButton*>(dots->getChildByTag(view->getPageIndex(kHorizontal))) : nullptr) {
        dot->setChecked(true);
    }
}

}  // namespace velora
