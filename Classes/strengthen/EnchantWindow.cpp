/*
 * Carries what the enchant windows share: opening on a piece, and a pop-up list to pick an item
 * from. requestList() makes the list and asks the server for its items; the derived window then
 * passes them to showList(), which does nothing unless the list exists. Rows are drawn from
 * listed_ and describe_ as they come into view. A tap in the list reaches the derived window
 * through onPicked(), whose answer decides whether the list is hidden.
 */
#include "Classes/strengthen/EnchantWindow.h"

#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenMagic.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UEPScrollPan.h"

namespace velora {
namespace {

constexpr const char* kListButton = "xc4";

constexpr const char* kListLayout = "qianghua/ui_zhuangbei_fumo3.gui.xml";
constexpr const char* kRow = "1";
constexpr const char* kPickButton = "bt";
constexpr float kRowGap = 10;
constexpr float kNameSize = 20;

/// Empties a part of a row, and lets the row have its touches.
vl::UICompoment* cleared(const ui::NamedComponents& row, const char* name) {
    row.setEnabled(name, false);
    streng::emptied(row, name);
    return row.getUENode(name);
}

}  // namespace

// Both are defined here because the header only declares RecycledRows, and unique_ptr needs the
// full type to destroy it.
EnchantWindow::EnchantWindow() = default;
EnchantWindow::~EnchantWindow() = default;

bool EnchantWindow::open(const std::string& layout, ItemDataAndItemDetail* entry, uint64_t roleId) {
    // detail() dereferences the entry and its detail without a test, so it may be used only after
    // this has succeeded.
    if (!entry || !entry->getDetailData() || !MenuController::init() || !loadLayout(layout)) {
        return false;
    }
    entry_ = entry;
    piece_ = streng::partOf(roleId, *entry);
    growFromTouch();
    streng::showEnchantedItem(*this, *entry);
    return true;
}

void EnchantWindow::onDetail() {
    fillEquipDetailData();
    if (const StrengthenCommon* window = StrengthenCommon::getInstance()) {
        window->getMagicModule()->itemSelectUpdate();
    }
}

bool EnchantWindow::ownsAny(uint32_t type, uint32_t subType, int shortageId) {
    // subType has to be below 256, since the cast keeps only its low 8 bits.
    if (streng::playerBag()->countTypeItem(static_cast<tPropItemType>(type), {static_cast<uint8_t>(subType)}) > 0) {
        return true;
    }
    if (PopUpUI* dialog = StrengthenCommon::lessCostItemLogic(shortageId)) {
        addComponent(dialog);
    }
    return false;
}

void EnchantWindow::requestList(StrengMagicItemBagNetMsg::Kind kind,
                                const std::function<void(engine::Node&)>& placePanel) {
    if (!list_) {
        // list_ is weak and turns null when its surface goes. The old rows belong to that
        // surface's scroll view, so they are dropped and showList() builds new ones.
        rows_.reset();
        list_ = streng::createPopUpSurface(kListLayout, this, *this);
        if (engine::Node* panel = list_ ? list_->getUENode("nk") : nullptr) {
            placePanel(*panel);
        }
    }
    request(new StrengMagicItemBagNetMsg(kind, piece_.roleId, piece_.slot, piece_.itemId));
}

void EnchantWindow::showList(const std::vector<StrengItemInfo>& items, const Describe& describe) {
    if (!list_) {
        return;
    }
    if (!rows_) {
        const ui::UEPScrollPan* pane = list_->getUEScrollPan("hd");
        const engine::Node* first = pane ? list_->getUENode(kRow) : nullptr;
        if (!first) {
            return;
        }
        // The layout's row is where the first item goes; every row shown is a copy of it, tagged with its entry.
        vl::UIScrollView* view = pane->getUIScrollView();
        // Read before the view is emptied, which takes the layout's row out. New rows are copied
        // from the layout by name, so they do not need that row to remain.
        const engine::Point firstPlace = first->getPosition();
        view->removeAllComponent();
        rows_ = std::make_unique<ui::RecycledRows>(
            view, firstPlace,
            [this](int tag) -> engine::Node* {
                return list_ ? list_->getMyEdit()->copyWithSurface(list_, kRow, tag) : nullptr;
            },
            [this](engine::Node& row, int index) {
                // An index past the end of listed_ draws nothing: with 3 items, 2 is the last one
                // drawn.
                if (index < std::ssize(listed_)) {
                    drawListed(ui::Descendants(&row), listed_[index]);
                }
            });
        rows_->setGap(kRowGap);
    }
    // Both are stored before setCount(), as drawing a row reads them. They are copies because rows
    // are also filled later, while the player scrolls, when the caller's own may be gone.
    listed_ = items;
    describe_ = describe;
    rows_->setCount(static_cast<int>(listed_.size()));
    list_->setVisible(true);
}

void EnchantWindow::drawListed(const ui::NamedComponents& row, const StrengItemInfo& item) const {
    // What an earlier fill added to the row goes first.
    streng::addCell(cleared(row, "tx"), item.icon, item.quality);
    if (vl::UICompoment* textArea = cleared(row, "nk1")) {
        engine::Node* name = UtilExt::createLabelWithStringAndQuality(item.name, kNameSize, item.quality);
        textArea->addChild(name);
        if (describe_) {
            describe_(item, row, *textArea, *name);
        }
    }
    if (engine::Node* button = row.getUENode(kPickButton)) {
        // onTouchFromUEComp() reads the template id back from this tag. As 0 there means a tap
        // beside the list, no item can use 0 as its id.
        button->setTag(static_cast<int>(item.templateId));
    }
}

void EnchantWindow::showPicked(const std::string& slot, bool picked) const {
    setShown(slot, picked);
    setShown(kListButton, !picked);
}

void EnchantWindow::onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) {
    const std::string& name = component->getName();
    // The surface is compared too, so a tap on the window's own root does not count as one beside
    // the list.
    if (surface == list_ && (name == "root" || name == kPickButton)) {
        if (onPicked(name == kPickButton ? static_cast<uint32_t>(component->getTag()) : 0)) {
            list_->setVisible(false);
        }
    } else if (name == "close") {
        setClosed();
    } else if (name == kListButton) {
        createLittlePack();
    }
}

void EnchantWindow::didItemShowTouched(Packsack* grid, ItemShow*, ItemDataAndItemDetail* entry) {
    if (ItemDetail* popup = ItemDetail::create(grid, entry, &detailSource_)) {
        addComponent(popup);
    }
}

void EnchantWindow::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    // Actions with another name are ignored here.
    if (actionName(event) == "goto_1") {
        GotoUI::withMainAndSubIndex(streng::kDailyTaskScreen);
    }
}

}  // namespace velora
