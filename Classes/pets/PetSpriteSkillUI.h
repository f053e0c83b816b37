#pragma once

#include <cstdint>
#include <map>

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class PetCardDetailNetMsg;
class PetCardSkillDetailNetMsg;
struct PetCardSkillBase;
struct PetCardSkillDetailInfo;

/// The skills of one pet card: its avatar on a stand, its active and passive skills in slots, and what the selected
/// skill does, with a button that raises it. It shares the card's detail with whoever opened it.
class PetSpriteSkillUI : public MenuController {
public:
    /// Null without a detail or a layout.
    static PetSpriteSkillUI* create(PetCardDetailNetMsg* detail);
    ~PetSpriteSkillUI() override;

    bool init(PetCardDetailNetMsg* detail);
    void onExit() override;
    engine::Node* getPlayerHelpNode(const std::string& slot) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;

    void fillSkillSimple(ui::UEPFileNode* slot, PetCardSkillBase* skill);
    void skillSelect(ui::UEPToggleButton* toggle);
    void fillSkillDetail(const PetCardSkillDetailInfo& detail);
    void getAllSkillDetial();
    void clearSkillDetialCache() { skillDetails_.clear(); }

private:
    uint64_t cardId() const;

    engine::Ref<PetCardDetailNetMsg> detail_;
    PetCardSkillBase* selected_ = nullptr;
    std::map<uint32_t, engine::Ref<PetCardSkillDetailNetMsg>> skillDetails_;
};

}  // namespace velora
