#pragma once

#include "Classes/guild/records/LegionBattleMessages.h"
#include "Classes/items/SelectItemBaseUI.h"

namespace ui {
class UEPToggleButton;
}

namespace velora {

/// The guilds of the fortress battles: the player's own, those on its side and those against it, with how many fight
/// on each side. The chosen row shows the button that joins its battle, or, before it starts or when it is full, a
/// waiting button and the time to the start.
class LegionDefendersUI : public SelectItemBaseUI {
public:
    static LegionDefendersUI* create();

    LegionDefendersUI() : SelectItemBaseUI(false) {}
    ~LegionDefendersUI() override;

    bool init() override;
    void update(float) override;
    void onReceived(NormalNetMsg* message) override;
    SelectItemList* getSelectItemList() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) override;

    /// The count of a side as markup, yellow when it is full.
    static std::string getBattleNum(uint32_t present, uint32_t total);
    const LegionBattleData* getSelected() const { return selected_.get(); }

protected:
    bool initList(const std::string& paneName, const std::string& rowName) override;
    void runUIAppear() override;

private:
    void changeSelect(ui::UEPToggleButton* toggle);
    void updateButton(const LegionBattleData& record);
    float secondsLeft() const;

    engine::Ref<LegionBattleListNetMsg> listMessage_;
    std::vector<ui::UEPToggleButton*> toggles_;
    engine::Ref<LegionBattleData> selected_;
    float remaining_ = 0;
    uint64_t timeFix_ = 0;
};

}  // namespace velora
