#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/records/LegionSkillMessages.h"

namespace velora {

/// The guild's skills that the player raises with his contribution: a row for each, and the detail of the chosen one.
class LegionSkill : public MenuController {
public:
    static LegionSkill* create();

    const std::vector<LegionSkillData>& getListData() const { return listData_; }
    /// -1 for a skill that is not listed.
    int getDataIndexById(uint32_t id) const;
    void doUpgrade(int index);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;

private:
    bool init() override;
    void onList(LegionSkillInfoNetMsg& reply);
    void onLevelUp(LegionSkillLevelUpNetMsg& reply);
    void initList();
    void updateContribute();
    void updateListItem(int index);
    void updateSkillDetail(int index);
    /// The first skill may rise once all others stand above it.
    void checkCenterSkill();

    std::vector<LegionSkillData> listData_;
    int selected_ = -1;
    uint32_t contribution_ = 0;
    bool hasList_ = false;
};

}  // namespace velora
