#pragma once

#include "Classes/guild/RequestListPanel.h"
#include "Classes/guild/records/LegionDiplomaticMessages.h"
#include "ui/lists/UIScrollCacheList.h"

namespace velora {

class LegionDiplomatic;

/// The guilds that ask the player's for an alliance, each to be accepted or refused. The diplomacy window hears the
/// answers and takes the answered rows off.
class LegionCooprationInvate : public guild::RequestListPanel {
public:
    static LegionCooprationInvate* create(LegionDiplomatic* owner,
                                          const std::vector<LegionCooprationApplyListData>& list);

    const std::vector<LegionCooprationApplyListData>& getListData() const { return listData_; }
    /// `agree` 1 accepts.
    void doAgree(int index, uint8_t agree);
    /// -1 for a guild that is not listed.
    int getDataIndexById(uint64_t id) const;
    /// Gives the number left, or 0 when the guild is not listed.
    int removeItemFromList(uint64_t id);

    /// Has the diplomacy window ask for its list again.
    void setClosed() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    bool init(LegionDiplomatic* owner, const std::vector<LegionCooprationApplyListData>& list);
    void updateListItem(int index) override;

    std::vector<LegionCooprationApplyListData> listData_;
    engine::Weak<LegionDiplomatic> owner_;
    int selected_ = -1;
};

}  // namespace velora
