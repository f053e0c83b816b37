#pragma once

#include "Classes/guild/RequestListPanel.h"
#include "Classes/guild/records/LegionJoinMessages.h"
#include "ui/lists/UIScrollCacheList.h"

namespace velora {

class LegionMember;

/// Those who would like to join the guild, each to be taken in, turned away or looked at. It closes when none is left,
/// and has the member list ask again if anybody was answered.
class LegionApplyListUI : public guild::RequestListPanel {
public:
    static LegionApplyListUI* create(LegionMember* owner, const std::vector<LegionApplyListData>& list);

    const std::vector<LegionApplyListData>& getListData() const { return listData_; }
    void doApprove(int index, uint8_t answer);
    /// -1 for somebody who is not listed.
    int getDataIndexById(uint32_t roleId) const;
    /// Gives the number left.
    int removeItemFromList(int index);

    void setClosed() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;

private:
    bool init(LegionMember* owner, const std::vector<LegionApplyListData>& list);
    void updateListItem(int index) override;
    void dropAnswered(int index);

    std::vector<LegionApplyListData> listData_;
    engine::Weak<LegionMember> owner_;
    int answeredIndex_ = -1;
    bool answered_ = false;
};

}  // namespace velora
