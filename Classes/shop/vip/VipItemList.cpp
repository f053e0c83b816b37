#include "Classes/shop/vip/VipItemList.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/shop/vip/VipText.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UIScrollViewExt.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/graphics/node/NodeSpaces.h"

namespace velora {
namespace {

constexpr const char* kLayout = "vip/ui_vip2.gui.xml";
constexpr const char* kCell = "1";
constexpr const char* kItemsKey = "items=";
constexpr size_t kFields = 6;
constexpr float kGap = 3;
/// The tag of a place that shows no item, at the end of the last line.
constexpr int kNoEntry = -2;
/// The item cell in a place's canvas; negative, so that no place's index is ever taken for it.
constexpr int kItemTag = -3;

}  // namespace

VipItemList::VipItemList() = default;
VipItemList::~VipItemList() = default;

bool VipItemList::init(uint8_t vipLv, const std::string& items) {
    if (!MenuController::init() || !loadLayout(kLayout)) {
        return false;
    }
    setShown(kCell, false);
    items_ = parseTextItems(items);
    setPicture("dj", viptext::levelPicture(vipLv));
    createItemList(items_);
    growFromTouch();
    return true;
}

std::vector<VipItemList::ItemInfo> VipItemList::parseTextItems(const std::string& text) {
    std::vector<ItemInfo> items;
    size_t from = 0;
    while (true) {
        const size_t open = text.find('<', from);
        const size_t close = open == std::string::npos ? open : text.find('>', open);
        if (close == std::string::npos) {
            break;
        }
        from = close;
        const std::string_view segment = std::string_view(text).substr(open + 1, close - open - 1);
        const size_t key = segment.find(kItemsKey);
        if (key == std::string_view::npos) {
            continue;
        }
        const std::vector<std::string> fields = vl::stringSplit(segment.substr(key + std::strlen(kItemsKey)), "|");
        if (fields.size() < kFields) {
            continue;
        }
        items.push_back({.m_nTag = vl::stringToInt(fields[0]),
                         .m_sName = fields[1],
                         .m_nIcon = vl::stringToInt(fields[2]),
                         .m_nQuality = vl::stringToInt(fields[3]),
                         .m_nCount = vl::stringToInt(fields[4]),
                         .m_nTipKind = vl::stringToInt(fields[5])});
    }
    return items;
}

void VipItemList::createItemList(const std::vector<ItemInfo>& items) {
    if (&items != &items_) {
        items_ = items;
    }
    if (!lines_ && !setUpLines()) {
        return;
    }
    const auto count = static_cast<int64_t>(items_.size());
    const int lines = static_cast<int>(std::min<int64_t>((count + kPerRow - 1) / kPerRow, INT_MAX / kPerRow));
    lines_->setCount(0);
    view_->lookAt(0, 0, false);
    lines_->setCount(lines);
    // A gift whose items all fit stands still, as it did when its cells lay in the window itself.
    view_->setEnableScrollV(view_->getLocalBounds().height > view_->getContentSize().height);
}

bool VipItemList::setUpLines() {
    ui::UEPFileNode* model = getUEFileNode(kCell);
    engine::Node* parent = model ? model->getParent() : nullptr;
    if (!parent) {
        return false;
    }
    cellSize_ = model->getContentSize();
    engine::Point firstPlace = model->getPosition();
    vl::UIScrollView* view = nullptr;
    for (engine::Node* up = parent; up && up != this && !view; up = up->getParent()) {
        view = dynamic_cast<vl::UIScrollView*>(up);
    }
    if (view) {
        // A layout that holds its cells in a pane of its own: the copies take the model's place in it.
        model->setVisible(false);
        view->removeComponent(model, false);
    } else {
        // The cells are shown in a view over their container's area below the place of the first, which the title
        // and the close button stand above. It keeps as far off the container's right and bottom edges, where a
        // window's frame is, as the first cell stands off its left, and is at least a line of cells wide.
        engine::Node* container = getUECanvas("totalcontainers");
        engine::Node* holder = container ? container : parent;
        if (holder != parent) {
            firstPlace = vl::pointBetween(*parent, firstPlace, *holder).value_or(engine::Point{});
        }
        const engine::Size area = holder->getContentSize();
        const float margin = std::max(firstPlace.x, 0.0f);
        const engine::Point corner(0, std::clamp(firstPlace.y, 0.0f, std::max(area.height - cellSize_.height, 0.0f)));
        ui::UIScrollViewExt* made =
            ui::UIScrollViewExt::create(vl::toExtent(std::max(area.width - margin, firstPlace.x + lineWidth())),
                                        vl::toExtent(std::max(area.height - margin - corner.y, cellSize_.height)));
        made->setEnableScrollH(false);
        made->setPosition(corner);
        holder->addChild(made);
        firstPlace = firstPlace - corner;
        view = made;
    }
    view_ = view;
    lines_ = std::make_unique<ui::RecycledRows>(
        view, firstPlace, [this](int line) { return makeLine(line); },
        [this](engine::Node& line, int index) { fillLine(line, index); });
    lines_->setGap(kGap);
    return true;
}

engine::Node* VipItemList::makeLine(int line) {
    engine::Node* row = engine::Node::create();
    for (int column = 0; column < kPerRow; ++column) {
        engine::Node* cell = copyTemplate(kCell, line * kPerRow + column);
        if (!cell) {
            return nullptr;
        }
        cellTags_.keep(*cell);
        cell->setPosition(static_cast<float>(column) * (cellSize_.width + kGap), 0);
        cell->setVisible(true);
        row->addChild(cell);
    }
    row->setContentSize({lineWidth(), cellSize_.height});
    row->setTag(line);
    return row;
}

float VipItemList::lineWidth() const {
    return kPerRow * cellSize_.width + (kPerRow - 1) * kGap;
}

void VipItemList::fillLine(engine::Node& line, int index) {
    const auto& places = line.getChildren();
    for (int column = 0; column < std::ssize(places); ++column) {
        engine::Node& place = *places[static_cast<size_t>(column)];
        const int64_t entry = static_cast<int64_t>(index) * kPerRow + column;
        const bool filled = entry < std::ssize(items_);
        // A line shown before for other items carries their tags, but what the last fill added keeps its own.
        cellTags_.retag(place, filled ? static_cast<int>(entry) : kNoEntry);
        place.setVisible(filled);
        if (!filled) {
            continue;
        }
        const ItemInfo& item = items_[static_cast<size_t>(entry)];
        const ui::Descendants parts(&place);
        if (vl_uiedit::UEComponent* canvas = parts.getUECanvas("nk")) {
            // A cell shown before for another item takes a new item cell.
            canvas->removeChildByTag(kItemTag);
            canvas->addChild(createItem(item, *canvas), 0, kItemTag);
        }
        parts.setText("djmz", item.m_sName);
    }
}

engine::Node* VipItemList::createItem(const ItemInfo& item, const engine::Node& canvas) {
    ItemShow* cell = ItemShow::createItemShow(-1.0f, false, canvas.getContentSize());
    cell->updateItem(item.m_nIcon, item.m_nCount, static_cast<int8_t>(item.m_nQuality));
    cell->setItemAction(item.m_nTag, this, item.m_nTipKind != 0 ? "tspitem" : "ttspitem");
    return cell;
}

void VipItemList::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    }
}

void VipItemList::itemAction(ui::UIComponent* component, ui::ActionEvent*) {
    if (!component) {
        return;
    }
    if (ItemDetail* detail = ItemDetail::create(new VipItemDetailNetMsg(component->getEventActionTag()), nullptr, "")) {
        addComponent(detail, false);
    }
}

}  // namespace velora
