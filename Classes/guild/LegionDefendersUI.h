#pragma once

#include <memory>

#include "Classes/guild/records/LegionBattleMessages.h"
#include "Classes/items/SelectItemBaseUI.h"

namespace ui {
class RecycledRows;
class UEPToggleButton;
}  // namespace ui

namespace velora {

/// The guilds of the fortress battles: the player's own, those on its side and those against it, with how many fight
/// on each side. The chosen row shows the button that joins its battle, or, before it starts or when it is full, a
/// waiting button and the time to the start.
class LegionDefendersUI : public SelectItemBaseUI {
public:
    static LegionDefendersUI* create();

    LegionDefendersUI();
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
    engine::Node* makeRow(const std::string& rowName, int tag);
    void fillRow(engine::Node& row, int index);
    void changeSelect(ui::UEPToggleButton* toggle);
    void choose(int index);
    void updateButton(const LegionBattleData& record);
    float secondsLeft() const;

    engine::Ref<LegionBattleListNetMsg> listMessage_;
    /// Those of the list's reply, which stays the same while the window is open.
    std::vector<SelectItemData*> entries_;
    std::unique_ptr<ui::RecycledRows> rows_;
    /// The toggles of the rows ever made, which live as long as `rows_`.
    std::vector<ui::UEPToggleButton*> toggles_;
    int chosen_ = -1;
    engine::Ref<LegionBattleData> selected_;
    float remaining_ = 0;
    uint64_t timeFix_ = 0;
};

}  // namespace velora
