/*
 * Runs a pick list whose few row nodes are reused while it scrolls. `createUI` loads the layout
 * and calls `initList`, which hides the layout's row as a template, sets up the recycler and shows
 * the entries. The held copy of the entries feeds each fill; `refreshALL` reads the list anew,
 * while `refillRows` redraws from that copy.
 */
#include "Classes/items/SelectItemBaseUI.h"

#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

// Rows carry their index as tag, so this stays apart from them while a list has fewer than 1000
// entries.
constexpr int kReturnButtonTag = 999;
constexpr int kTemplateTag = -1;

}  // namespace

SelectItemBaseUI::SelectItemBaseUI(bool returnButtonInList) : returnButtonInList_(returnButtonInList) {}

// Defined here because the header only declares `RecycledRows`, and destroying the `unique_ptr`
// needs the full type.
SelectItemBaseUI::~SelectItemBaseUI() = default;

bool SelectItemBaseUI::createUI(const std::string& layout, const std::string& beside, const std::string& paneName,
                                const std::string& rowName) {
    beside_ = beside;
    return loadLayout(layout) && initList(paneName, rowName);
}

std::vector<std::string> SelectItemBaseUI::closeControls() const {
    std::vector<std::string> controls = MenuController::closeControls();
    if (!beside_.empty()) {
        controls.push_back(beside_);
    }
    return controls;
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
    return rows_ ? dynamic_cast<ui::UEPFileNode*>(rows_->rowAt(index)) : nullptr;
}

bool SelectItemBaseUI::initList(const std::string& paneName, const std::string& rowName) {
    ui::UEPFileNode* first = getUEFileNode(rowName);
    pane_ = getUEScrollPan(paneName);
    if (!first || !pane_) {
        return false;
    }
    vl::UIScrollView* view = getScrollView();
    template_ = first;
    // The template stays hidden where it lies, under a tag that no row has.
    first->setVisible(false);
    first->setTag(kTemplateTag);
    // Both functions are kept and called while scrolling, so `rowName` is captured by value; a
    // reference would dangle after this call.
    rows_ = std::make_unique<ui::RecycledRows>(
        view, first->getPosition(),
        [this, rowName](int tag) -> engine::Node* {
            auto* row = dynamic_cast<ui::UEPFileNode*>(copyTemplate(rowName, tag));
            if (row) {
                rowMade(*row);
            }
            return row;
        },
        [this](engine::Node& row, int index) {
            if (auto* shown = dynamic_cast<ui::UEPFileNode*>(&row); shown && index < std::ssize(entries_)) {
                createSelectItem(shown, entries_[index].get());
                rowShown(*shown, index);
            }
        });
    if (ui::UEPButton* back = getUEButton(getReturnBtnName())) {
        back->setTag(kReturnButtonTag);
        back->setVisible(returnButtonInList_);
        // The list scrolls as far as the button below its last row, which confirms a mop-up's choice.
        if (returnButtonInList_) {
            rows_->setTail(back->getContentSize().height);
        }
    }
    // Must follow the creation of `rows_`, which it uses unchecked.
    showEntries();
    runUIAppear();
    return true;
}

void SelectItemBaseUI::showEntries() {
    const std::vector<SelectItemData*> entries = getVItemList();
    // The entries are stored before the count is set, because filling a row reads them by index.
    entries_.assign(entries.begin(), entries.end());
    rows_->setCount(static_cast<int>(entries_.size()));
    if (ui::UEPButton* back = getUEButton(getReturnBtnName())) {
        const float pitch = template_->getContentSize().height;
        // Counted from the template, so repeated calls do not add up: with the template at 10, a
        // height of 80 and 5 entries, the button lies at 410. A shift made by `setFixBtnPosition`
        // is lost here and must be applied again.
        back->setPosition(template_->getPosition() + engine::Point(0, pitch * static_cast<float>(entries_.size())));
    }
}

void SelectItemBaseUI::runUIAppear() {
    appearWith(UIAppear::createRightLeftAnimation(pane_, this, UIAppear::kUsualSeconds, UIAppear::kUsualSeconds));
}

void SelectItemBaseUI::refreshALL() {
    if (rows_) {
        showEntries();
    }
}

void SelectItemBaseUI::refillRows() {
    if (rows_) {
        rows_->refill();
    }
}

// Neither argument is used: no row node is taken out, and the rows are filled from the list
// without the entry. The caller must remove the entry first.
void SelectItemBaseUI::removeSelectItem(engine::Node*, bool) {
    refreshALL();
}

// Shifts add up: two calls with 10 move the button by 20.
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

// Null when the name is not a number, the entry is out of view, or its row has no such button.
engine::Node* SelectItemBaseUI::getPlayerHelpNode(const std::string& name) {
    int index = 0;
    const ui::UEPFileNode* row = vl::stringToInt(name, index) ? getRow(index) : nullptr;
    return row ? row->getUEButton("nk") : nullptr;
}

}  // namespace velora
