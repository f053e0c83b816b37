/*
 * Declares the window that lists the guild's members and acts on the one selected. Its state is a
 * copy of the member records, the row list that draws them and the index of the selected record.
 * Touches, server messages, dialog answers and picks from the action menu each enter through an
 * override, while a private handler is declared for each kind of reply.
 */
#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/guild/records/LegionMemberMessages.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "ui/lists/UIScrollCacheList.h"

namespace velora {

class LegionApplyListNetMsg;
class LegionApplyUpdateNetMsg;

/// The members of the player's guild, and what his post lets him do with each: promote, demote, expel, or leave
/// himself. It opens the invitation and the applications.
class LegionMember : public MenuController,
                     public ui::PageRequest,
                     public ui::PageChanged,
                     public FunctionMenuListener {
public:
    static LegionMember* create(MenuController* parent);

    const std::vector<LegionMemberData>& getListData() const { return listData_; }
    void refreshMemberList(bool wait);
    void updateAddMemberBtn();
    void updateApplyNum(uint32_t count);
    /// -1 for somebody who is not listed.
    int getDataIndexById(uint32_t roleId) const;
    void removeItemFromList(int index);

    void childRemoved(ui::VLFormBase* child) override { MenuController::childRemoved(child); }
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void functionMenuCallBack(FunctionMenu* menu, int entry, int argument) override;
    /// Everybody comes on one page.
    void requestPage(int, int, int) override {}
    void onPageChanged(ui::UIScrollCacheList*) override {}

private:
    bool init(MenuController* parent);
    void onList(LegionMemberListNetMsg& list);
    void initList(uint16_t totalPage, uint16_t startPage, uint16_t listLen);
    void updateListItem(int index);
    void openMenu();
    void ask(const std::string& question, const std::string& ok, const std::string& cancel, uint32_t roleId);
    void onRankChange(LegionRankChangeNetMsg& reply);
    void onRemoved(LegionMemberRemoveNetMsg& reply);
    void onTransfer(LegionTransferNetMsg& reply);
    void onLeft(LegionLeaveNetMsg&);
    void onApplications(LegionApplyListNetMsg& reply);
    void onApplyCount(LegionApplyUpdateNetMsg& push);
    void setMember(uint32_t roleId, uint8_t rank, uint32_t right, const std::string& rankName);
    const LegionMemberData* selectedMember() const;

    // getListData() hands out a reference to this very vector, so an element reference or an index
    // taken from it must not be kept across a change to the list.
    std::vector<LegionMemberData> listData_;
    // Weak, so this window does not keep its parent alive; test it before use.
    engine::Weak<MenuController> parent_;
    std::unique_ptr<guild::RowList> rows_;
    // An index into listData_, not a role id, so it means another member once an earlier entry is
    // removed. It starts at -1, before a row is chosen.
    int selected_ = -1;
    uint32_t applyNum_ = 0;
};

}  // namespace velora
