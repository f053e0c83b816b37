/*
 * Formats progress texts, finds and fills scroll lists, and centres nodes in their parents. A list
 * row is known by its tag, which is its index: a screen calls showRow from 0 upwards and then
 * hideRowsFrom with the count, so rows are reused and not built again. Lookups that find nothing
 * give null, which the centring helpers accept.
 */
#include "Classes/quests/QuestKit.h"

#include "Classes/app/MainController.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/resources/UIResourcesManage.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora::quests {

// Call this only while MainController holds a record, since the pointer is dereferenced as it
// stands.
UserData& record() {
    return *MainController::userData;
}

TaskDataWrap& tasks() {
    return *record().getTaskData();
}

std::string fraction(int64_t part, int64_t whole) {
    return std::to_string(part) + "/" + std::to_string(whole);
}

std::string fraction(Money part, Money whole) {
    return part.text() + "/" + whole.text();
}

int numberIn(const std::string& name) {
    int number = 0;
    return vl::stringToInt(name, number) ? number : -1;
}

vl::UIScrollView* scrollView(const ui::NamedComponents& layout, const std::string& pane) {
    const ui::UEPScrollPan* found = layout.getUEScrollPan(pane);
    return found ? found->getUIScrollView() : nullptr;
}

vl_uiedit::UEComponent* showRow(ui::UESurfaceNode* surface, vl::UIScrollView& list, const std::string& rowTemplate,
                                int index) {
    auto* row = list.getComponentByTag<vl_uiedit::UEComponent>(index);
    if (!row) {
        row = ui::UEEditDecode::getInstance()->copyWithSurface(surface, rowTemplate, index);
        if (!row) {
            return nullptr;
        }
        const engine::Node* above = list.getComponentByTag(index - 1);
        // The place comes from the row before, so rows must be made in rising order. With rows 80
        // high, indices 0, 1 and 2 land at 0, 80 and 160; a row without a predecessor lands at 0.
        row->setPositionY(above ? above->getPositionY() + row->getContentSize().height : 0);
        list.addComponent(row);
    }
    row->setVisible(true);
    return row;
}

void hideRowsFrom(const vl::UIScrollView& list, size_t first) {
    // Ends at the first missing tag, so the tags must have no gaps. With five rows and first = 3,
    // rows 3 and 4 are hidden, and showRow can show them again later.
    for (int index = static_cast<int>(first); engine::Node* row = list.getComponentByTag(index); ++index) {
        row->setVisible(false);
    }
}

vl_uiedit::UEComponent* emptied(const ui::NamedComponents& layout, const std::string& name) {
    vl_uiedit::UEComponent* component = layout.getUENode(name);
    if (component) {
        component->removeAllChildren();
    }
    return component;
}

void addCentred(engine::Node* parent, engine::Node* node, int zOrder) {
    if (parent && node) {
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition({parent->getContentSize().width / 2, parent->getContentSize().height / 2});
        // The node's own tag is passed on, so one set beforehand is kept.
        parent->addChild(node, zOrder, node->getTag());
    }
}

engine::Sprite* addCentredPicture(engine::Node* parent, const std::string& path) {
    engine::Sprite* picture = parent ? ui::UIResourcesManage::create(path) : nullptr;
    if (picture) {
        // The flip does not shift the picture, because addCentred puts its anchor in the middle.
        picture->setScaleY(-1);
        addCentred(parent, picture);
    }
    return picture;
}

void makePage(ui::UESurfaceNode& surface) {
    surface.setTouchEnable(false);
    if (vl::UICompoment* root = surface.getMainRoot()) {
        root->setEnable(false);
    }
}

void showItemOf(const ui::UIComponent* cell, ui::VLFormBase& window) {
    // A null cell fails this cast too, so the tag below is read from a real item cell.
    if (!dynamic_cast<const ItemShow*>(cell)) {
        return;
    }
    if (ItemDetail* detail = ItemDetail::create(new VipItemDetailNetMsg(cell->getEventActionTag()))) {
        window.addComponent(detail);
    }
}

}  // namespace velora::quests
