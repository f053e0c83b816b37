#pragma once

#include <cstdint>
#include <string>

#include "velorasoft/script/MultiDelegate.h"

namespace vl_uiedit {
class UEComponent;
}

namespace ui {

class UEPFileNode;
class UEPTableControl;

/// One cell of a table: an embedded layout, which it only watches, and the index that it shows. It is made with `new`
/// by the table's data source, and ends with `destroy`.
class UEPTableCell : public engine::Watchable {
public:
    /// The cell joins a table only through `setTable`.
    explicit UEPTableCell(UEPFileNode* node, UEPTableControl* = nullptr);

    void initialise() { eventInit(this); }
    void show() { announceThenShow(eventWillShow, true); }
    void hide() { announceThenShow(eventWillHide, false); }
    /// Deletes the cell, and leaves its node as it is.
    void destroy();

    UEPFileNode* getSurfaceNode() const { return node_; }
    vl_uiedit::UEComponent* findComponent(const std::string& name) const;
    std::string getLayoutName() const;

    uint32_t getIndex() const { return index_; }
    /// Free for scripts.
    const std::string& getTagName() const { return tagName_; }
    void setTagName(const std::string& name) { tagName_ = name; }

    /// The first table takes the node into its content. Changing to another only removes it from there.
    void setTable(UEPTableControl* table);
    UEPTableControl* getTable() const { return table_; }

    /// Through the table, which also scrolls a newly selected cell into view.
    void setStateSelected(bool selected);
    bool getStateSelected() const { return selected_; }

    velora::delegates::CMultiDelegate1<UEPTableCell*> eventInit;
    velora::delegates::CMultiDelegate1<UEPTableCell*> eventWillShow;
    /// Also when it is destroyed.
    velora::delegates::CMultiDelegate1<UEPTableCell*> eventWillHide;
    /// It has its new index and is about to be shown.
    velora::delegates::CMultiDelegate1<UEPTableCell*> eventPrepare;
    /// Also each time that it is given out.
    velora::delegates::CMultiDelegate2<UEPTableCell*, bool> eventStateChanged;

private:
    friend class UEPTableControl;

    void _setStateSelected(bool selected);
    void announceThenShow(velora::delegates::CMultiDelegate1<UEPTableCell*>& event, bool visible);

    engine::Weak<UEPTableControl> table_;
    engine::Weak<UEPFileNode> node_;
    bool selected_ = false;
    std::string tagName_;
    uint32_t index_ = 0;
};

/// Where a data source puts the cell that it was asked for.
class UEPTableCellPtr {
public:
    void set(UEPTableCell* cell) { cell_ = cell; }
    UEPTableCell* get() const { return cell_; }
    UEPTableCell* operator->() const { return cell_; }
    operator UEPTableCell*() const { return cell_; }

private:
    engine::Weak<UEPTableCell> cell_;
};

}  // namespace ui
