#pragma once

#include "Classes/guild/GuildKit.h"
#include "Classes/guild/LegionFrame.h"
#include "Classes/guild/records/LegionSearchMessages.h"
#include "ui/lists/UIScrollCacheList.h"
#include "velorasoft/text/IMEListener.h"

namespace velora {

class LegionApplyNetMsg;
class NotificationAgreeAddLegion;

/// For a player without a guild: the list of guilds on the first tab, and founding one on the second. It closes once a
/// guild has taken him in and he has read so.
class LegionSearchMainUI : public LegionFrame {
public:
    static constexpr int kTag = 500;
    enum Tab { kSearchTab = 1, kCreateTab };

    static LegionSearchMainUI* create();

    LegionSearchMainUI();

    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;

protected:
    void showTab(int tab) override;

private:
    bool init() override;
    void onAccepted(NotificationAgreeAddLegion& acceptance);
};

/// The guilds whose names hold the search text, one page as the server sends it, from each of which the player can
/// apply or look at the leader.
class LegionSearch : public MenuController, public vl::IMEListener, public ui::PageRequest, public ui::PageChanged {
public:
    static LegionSearch* create(MenuController* parent);

    const std::vector<LegionListItemData>& getListData() const { return listData_; }
    /// -1 for a guild that is not listed.
    int getDataIndexById(uint64_t id) const;
    /// Applies without the action menu, after a question.
    void doApplyLegion(uint16_t row);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void attachWithIME(vl::UICompoment*) override;
    void detachWithIME(vl::UICompoment* input) override;
    /// Only the first page is ever shown.
    void requestPage(int, int, int) override {}
    void onPageChanged(ui::UIScrollCacheList*) override {}
    /// `name` is a row's index.
    engine::Node* getPlayerHelpNode(const std::string& name) override;

private:
    bool init(MenuController* parent);
    void search();
    void onList(LegionListNetMsg& list);
    void initList(uint16_t totalPage, uint16_t startPage, uint16_t listLen);
    void updateListItem(int index);
    void openMenu(int index);
    void onApplied(LegionApplyNetMsg& reply);

    std::vector<LegionListItemData> listData_;
    engine::Weak<MenuController> parent_;
    std::unique_ptr<guild::RowList> rows_;
    int selected_ = -1;
    std::string searchText_;
};

}  // namespace velora
