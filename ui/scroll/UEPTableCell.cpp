/*
 * Ties an embedded layout to a table and announces what happens to it: showing and hiding before
 * they take effect, selection afterwards. A cell does not mark itself as selected; it asks the
 * table, which calls back through `_setStateSelected`.
 */
#include "ui/scroll/UEPTableCell.h"

#include "ui/components/UEPFileNode.h"
#include "ui/scroll/UEPTableControl.h"

namespace ui {

UEPTableCell::UEPTableCell(UEPFileNode* node, UEPTableControl*) : node_(node) {}

void UEPTableCell::announceThenShow(velora::delegates::CMultiDelegate1<UEPTableCell*>& event, bool visible) {
    const engine::Weak<UEPFileNode> node = node_;  // A handler may destroy the cell.
    event(this);
    if (node) {
        node->setVisible(visible);
    }
}

void UEPTableCell::destroy() {
    // If a handler has already destroyed the cell, this is null and the delete below does nothing.
    const engine::Weak<UEPTableCell> self(this);
    eventWillHide(this);
    delete self.get();  // Cells have no count.
}

vl_uiedit::UEComponent* UEPTableCell::findComponent(const std::string& name) const {
    return node_ ? node_->getUENode(name) : nullptr;
}

std::string UEPTableCell::getLayoutName() const {
    return node_ ? node_->getName() : std::string();
}

void UEPTableCell::setTable(UEPTableControl* table) {
    if (node_ && table != table_.get()) {
        if (table_) {
            table_->removeComponent(node_, true);
        } else {
            table->addComponent(node_);
        }
    }
    table_ = table;
}

void UEPTableCell::setStateSelected(bool selected) {
    // Deselecting a cell that is not selected has to stop here, since it would otherwise clear the
    // selection of another cell.
    if (table_ && (selected || selected_)) {
        table_->setSelectIndex(selected ? index_ : UEPTableControl::kNoIndex, true);
    }
}

void UEPTableCell::_setStateSelected(bool selected) {
    selected_ = selected;
    eventStateChanged(this, selected);
}

}  // namespace ui
