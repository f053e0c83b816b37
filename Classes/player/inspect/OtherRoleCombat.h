#pragma once

#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/player/inspect/OtherRoleRecords.h"

namespace velora {

/// Lists where another player's combat power comes from. It appears when the server has answered.
class OtherRoleCombat : public MenuController {
public:
    static OtherRoleCombat* create(uint32_t roleId) { return engine::create<OtherRoleCombat>(roleId); }
    bool init(uint32_t roleId);

    void requsetData();
    void updataShow(OtherRoleCombatInfo* info);

    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;

private:
    /// Made when it is first asked for. Null if the layout lacks what it takes.
    vl_uiedit::UEComponent* rowAt(int index) const;
    /// Without a name, the text has the whole row.
    void addOneItem(int index, const GameMarkup& text, const std::string& name, uint32_t combat) const;

    engine::Ref<OtherRoleCombatInfo> combatInfo_;
    uint32_t roleId_ = 0;
};

}  // namespace velora
