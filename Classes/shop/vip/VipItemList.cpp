#include "Classes/shop/vip/VipItemList.h"

#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/shop/vip/VipText.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {
namespace {

constexpr const char* kLayout = "vip/ui_vip2.gui.xml";
constexpr const char* kCell = "1";
constexpr const char* kItemsKey = "items=";
constexpr size_t kFields = 6;
constexpr size_t kPerRow = 4;
constexpr float kGap = 3;

}  // namespace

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
    ui::UEPFileNode* model = getUEFileNode(kCell);
    vl_uiedit::UEComponent* container = getUECanvas("totalcontainers");
    if (!model) {
        return;
    }
    engine::Point pos = model->getPosition();
    const float x0 = pos.x;
    const engine::Size size = model->getContentSize();
    for (size_t index = 0; index < items.size(); ++index) {
        ui::UEPFileNode* cell = model;
        if (index > 0) {
            pos.x += size.width + kGap;
            cell = dynamic_cast<ui::UEPFileNode*>(copyTemplate(kCell, static_cast<int>(index)));
            if (!cell) {
                continue;
            }
            (container ? static_cast<engine::Node*>(container) : model->getParent())->addChild(cell);
        }
        if (index >= kPerRow && index % kPerRow == 0) {
            pos.y += size.height + kGap;
            pos.x = x0;
        }
        const ui::Descendants parts(cell);
        if (vl_uiedit::UEComponent* canvas = parts.getUECanvas("nk")) {
            canvas->addChild(createItem(items[index], *canvas));
        }
        cell->setPosition(pos);
        cell->setVisible(true);
        parts.setText("djmz", items[index].m_sName);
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
