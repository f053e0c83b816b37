#pragma once

#include <memory>
#include <vector>

#include "Classes/gameui/SelectItemList.h"
#include "Classes/gameui/windows/MenuController.h"

namespace vl {
class UIScrollView;
}
namespace ui {
class RecycledRows;
}

namespace velora {

/// The base of the windows in which one entry of a list is picked. The subclass gives the list and fills the rows;
/// row i, and all in it, has the tag i. Only the entries in view have a row, filled again for each entry that scrolls
/// in, so that a fill must set all that it may change.
class SelectItemBaseUI : public MenuController {
public:
    /// Whether the return button follows the last row; otherwise it is hidden.
    explicit SelectItemBaseUI(bool returnButtonInList);
    ~SelectItemBaseUI() override;

    /// False when the layout, the pane or the row is missing. A touch on `beside`, where the picker has it, is the
    /// player's way out without a choice.
    virtual bool createUI(const std::string& layout, const std::string& beside, const std::string& paneName,
                          const std::string& rowName);
    /// May be null.
    virtual SelectItemList* getSelectItemList() = 0;
    virtual std::vector<SelectItemData*> getVItemList();
    virtual void createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) = 0;

    /// Reads the list again and fills the rows in view.
    virtual void refreshALL();
    /// Shows the list as it is now, once the entry of that row has left it.
    virtual void removeSelectItem(engine::Node* row, bool cleanup);
    virtual std::string getReturnBtnName() { return "fha"; }
    virtual void setFixBtnPosition(int dx, int dy);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    /// The close button, or else the touch beside the list: the return button may carry the choice.
    std::vector<std::string> closeControls() const override;
    /// `name` is the index of a row.
    engine::Node* getPlayerHelpNode(const std::string& name) override;

protected:
    virtual bool initList(const std::string& paneName, const std::string& rowName);
    virtual void runUIAppear();
    /// Null before `initList`.
    vl::UIScrollView* getScrollView() const;
    /// Null unless the entry is in view.
    ui::UEPFileNode* getRow(int index) const;
    /// The entries that the rows show, as read at `initList` and `refreshALL`. They are held, since the list may be
    /// replaced meanwhile (a roster sent anew), and the rows go on showing them as they scroll.
    const std::vector<engine::Ref<SelectItemData>>& getShownEntries() const { return entries_; }
    /// The row as the layout has it; null before `initList`.
    const ui::UEPFileNode* getRowTemplate() const { return template_.get(); }
    /// Called once for each row made, before it is first filled.
    virtual void rowMade(ui::UEPFileNode&) {}
    /// Called after each fill of a row, with the index of the entry it shows: for what stays with an entry, not a
    /// row, such as a check.
    virtual void rowShown(ui::UEPFileNode&, int /*index*/) {}
    /// Fills the rows in view again, for the entries as read last.
    void refillRows();

private:
    void showEntries();

    engine::Weak<ui::UEPScrollPan> pane_;
    std::string beside_;
    bool returnButtonInList_;
    engine::Ref<ui::UEPFileNode> template_;
    std::vector<engine::Ref<SelectItemData>> entries_;
    std::unique_ptr<ui::RecycledRows> rows_;
};

}  // namespace velora
