#pragma once

#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/Packsack.h"
#include "Classes/items/SortDial.h"
#include "Classes/mercenaries/records/MercenaryData.h"

namespace velora {

/// The six equipment slots of a mercenary, of which those above its level are locked.
class MercenaryEquipPackSack : public Packsack {
public:
    static constexpr int kSlots = 6;

    MercenaryEquipPackSack(uint64_t mercenaryId, ui::UESurfaceNode* surface, PacksackDataSource* dataSource,
                           PacksackDelegate* delegate);
    void setPackControlID(uint64_t mercenaryId) override;
    int uiPos2PackPos(int uiPos) override { return uiPos + 1; }
    int packPos2UIPos(int packPos) override { return packPos - 1; }
    void updateAllItems() override;

private:
    void fillItemShowData(int pages, int page) override;
    void updateSlotLock(const ui::NamedComponents& holder, int slot) const;

    engine::Ref<MercenaryData> mercenary_;
    std::vector<bool> locked_;
};

/// The mercenary bag beside what one mercenary wears. Scripts make it, and tell it whom to show.
class MercenaryEquipUI : public MenuController, public PacksackDelegate, public PacksackCommonDataSource {
public:
    static MercenaryEquipUI* createMercenaryEquipUI() { return engine::create<MercenaryEquipUI>(); }

    bool init() override;
    virtual void resetMercenaryData(MercenaryData* data);
    void initEquip();
    /// Scripts call it after `initEquip`; the worn pieces already fetch their details there.
    void sendDetail() {}
    void destory() { removeFromParent(); }

    /// Runs the sort button's cool-down.
    void update(float seconds) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    void didItemShowTouched(Packsack* grid, ItemShow*, MenuController* popup) override;
    int dragDropType(Packsack* grid) override;
    std::string ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) override;
    /// `name` is an equipment cell from 0 to 5, or else an item template.
    engine::Node* getPlayerHelpNode(const std::string& name) override;

private:
    void closeDetails() const;

    engine::Ref<Packsack> bagGrid_;
    engine::Ref<MercenaryEquipPackSack> wornGrid_;
    engine::Ref<MercenaryData> mercenary_;
    SortDial sortDial_;
};

/// Turns a grid silently to the first item of a template, and gives its cell or null.
ItemShow* turnToItem(Packsack& grid, int templateId);

}  // namespace velora
