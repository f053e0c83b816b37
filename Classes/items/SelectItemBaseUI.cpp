#include "Classes/items/SelectItemBaseUI.h"

#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

constexpr int kReturnButtonTag = 999;

}  // namespace

bool SelectItemBaseUI::createUI(const std::string& layout, const std::string&, const std::string& paneName,
                                const std::string& rowName) {
    return loadLayout(layout) && initList(paneName, rowName);
}

std::vector<SelectItemData*> SelectItemBaseUI::getVItemList() {
    const SelectItemList* list = getSelectItemList();
    // Every entry, whatever a list of its own kind would count as effective.
    return list ? list->SelectItemList::getEffectiveItemList() : std::vector<SelectItemData*>();
}

vl::UIScrollView* SelectItemBaseUI::getScrollView() const {
    return pane_ ? pane_->getUIScrollView() : nullptr;
}

ui::UEPFileNode* SelectItemBaseUI::getRow(int index) const {
    return pane_ ? getScrollView()->getComponentByTag<ui::UEPFileNode>(index) : nullptr;
}

bool SelectItemBaseUI::initList(const std::string& paneName, const std::string& rowName) {
    ui::UEPFileNode* first = getUEFileNode(rowName);
    pane_ = getUEScrollPan(paneName);
    if (!first || !pane_) {
        return false;
    }
    const std::vector<SelectItemData*> entries = getVItemList();
    const engine::Point pitch(0, first->getContentSize().height);
    engine::Point next = first->getPosition();
    first->setTag(0);
    first->setVisible(!entries.empty());
    for (int index = 0; index < std::ssize(entries); ++index, next = next + pitch) {
        auto* row = index == 0 ? first : static_cast<ui::UEPFileNode*>(copyTemplate(rowName, index));
        if (index > 0) {
            row->setPosition(next);
            getScrollView()->addComponent(row);
        }
        createSelectItem(row, entries[index]);
    }

    if (ui::UEPButton* back = getUEButton(getReturnBtnName())) {
        back->setTag(kReturnButtonTag);
        back->setPosition(next);
        back->setVisible(returnButtonInList_);
    }
    getScrollView()->resetBounds();
    runUIAppear();
    return true;
}

void SelectItemBaseUI::runUIAppear() {
    appearWith(UIAppear::createRightLeftAnimation(pane_, this, UIAppear::kUsualSeconds, UIAppear::kUsualSeconds));
}

void SelectItemBaseUI::refreshALL() {
    const std::vector<SelectItemData*> entries = getVItemList();
    for (int index = 0; index < std::ssize(entries); ++index) {
        if (ui::UEPFileNode* row = getRow(index)) {
            createSelectItem(row, entries[index]);
        }
    }
}

void SelectItemBaseUI::removeSelectItem(engine::Node* row, bool cleanup) {
    if (pane_) {
        getScrollView()->removeComponent(row, cleanup);
    }
}

void SelectItemBaseUI::setFixBtnPosition(int dx, int dy) {
    if (ui::UEPButton* back = returnButtonInList_ ? getUEButton(getReturnBtnName()) : nullptr) {
        back->setPosition(back->getPosition() + engine::Point(dx, dy));
    }
}

void SelectItemBaseUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == getReturnBtnName()) {
        setClosed();
    }
}

engine::Node* SelectItemBaseUI::getPlayerHelpNode(const std::string& name) {
    int index = 0;
    const ui::UEPFileNode* row = vl::stringToInt(name, index) ? getRow(index) : nullptr;
    return row ? row->getUEButton("nk") : nullptr;
}

}  // namespace velora
