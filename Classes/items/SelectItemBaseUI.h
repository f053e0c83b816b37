#pragma once

#include <vector>

#include "Classes/gameui/SelectItemList.h"
#include "Classes/gameui/windows/MenuController.h"

namespace vl {
class UIScrollView;
}

namespace velora {

/// The base of the windows in which one entry of a list is picked. The subclass gives the list and fills the rows;
/// row i, and all in it, has the tag i.
class SelectItemBaseUI : public MenuController {
public:
    /// Whether the return button follows the last row; otherwise it is hidden.
    explicit SelectItemBaseUI(bool returnButtonInList) : returnButtonInList_(returnButtonInList) {}

    /// False when the layout, the pane or the row is missing.
    virtual bool createUI(const std::string& layout, const std::string& unusedFrame, const std::string& paneName,
                          const std::string& rowName);
    /// May be null.
    virtual SelectItemList* getSelectItemList() = 0;
    virtual std::vector<SelectItemData*> getVItemList();
    virtual void createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) = 0;

    /// Fills the rows that there are again.
    virtual void refreshALL();
    virtual void removeSelectItem(engine::Node* row, bool cleanup);
    virtual std::string getReturnBtnName() { return "fha"; }
    virtual void setFixBtnPosition(int dx, int dy);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    /// `name` is the index of a row.
    engine::Node* getPlayerHelpNode(const std::string& name) override;

protected:
    virtual bool initList(const std::string& paneName, const std::string& rowName);
    virtual void runUIAppear();
    /// Null before `initList`.
    vl::UIScrollView* getScrollView() const;
    ui::UEPFileNode* getRow(int index) const;

private:
    engine::Weak<ui::UEPScrollPan> pane_;
    bool returnButtonInList_;
};

}  // namespace velora
