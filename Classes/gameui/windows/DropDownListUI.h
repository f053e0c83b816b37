#pragma once

#include <memory>
#include <vector>

#include "Classes/gameui/DropDownListItem.h"
#include "Classes/gameui/windows/MenuController.h"

namespace vl {
class XMLNode;
}
namespace ui {
class RecycledRows;
}

namespace velora {

/// A small framed list beside a touched point, with an arrow at that point, kept inside the screen. A subclass supplies
/// the entries' template, fills each copy and handles the touches; an entry's components carry its index as their tag.
class DropDownListUI : public MenuController {
public:
    DropDownListUI();
    ~DropDownListUI() override;

    /// The list shares the entry with whoever else holds it.
    virtual void addItemAutoRelease(std::shared_ptr<DropDownListItem> item);
    /// The entry stays the caller's, and must outlive the list.
    virtual void addItemNotRelease(DropDownListItem* item);
    /// Null if there is none.
    virtual DropDownListItem* getSelectItem(unsigned index) const;
    DropDownListItem* getItemById(int id) const;

    /// Builds and places the list, before or after it is added to a layer; with no entries it closes. `point` is in
    /// world coordinates, and a `maxHeight` of 0 leaves the layout's height as the limit.
    virtual void show(engine::Point point, engine::Point anchor, int width, int maxHeight);

protected:
    virtual const vl::XMLNode* getItemXMLNode() = 0;
    /// Fills an entry's node. Only the entries in view have one, and a node is filled again for each entry that
    /// scrolls into view, so it sets all that another entry may have changed.
    virtual void createItem(vl_uiedit::UEComponent* node, DropDownListItem* item, bool isLast) = 0;

private:
    void addEntryNodes(vl_uiedit::UEComponent& panel);
    void place(vl_uiedit::UEComponent& panel, vl_uiedit::UEComponent& arrow, engine::Point point,
               engine::Point anchor) const;

    std::vector<std::shared_ptr<DropDownListItem>> items_;
    std::unique_ptr<ui::RecycledRows> rows_;
    /// The entries' template, as the last `show` found it.
    const vl::XMLNode* pattern_ = nullptr;
    /// How far the panel reaches past the arrow's left edge in the layout.
    int arrowOverlap_ = 0;
};

}  // namespace velora
