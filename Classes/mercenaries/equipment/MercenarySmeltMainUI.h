#pragma once

#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/PacksackFilter.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/mercenaries/records/MercenaryEquipMessages.h"
#include "Classes/mercenaries/records/MercenarySmeltData.h"

namespace velora {

/// Feeds pieces from the mercenary bag into one piece, and previews the level and effects that the selection gives.
class MercenarySmeltMainUI : public MenuController, public PacksackDelegate, public PacksackCommonDataSource {
public:
    /// Null for a detail that is not one of mercenary equipment.
    static MercenarySmeltMainUI* createUI(ItemDetailTempNetMsg* target, uint64_t mercenaryId, tEPacksackFrom from) {
        return engine::create<MercenarySmeltMainUI>(target, mercenaryId, from);
    }
    /// One text for each of the current values, which are separated by "|", with its change.
    static std::vector<std::string> getItemEffectCompareStr(const std::string& current, const std::string& previewed);
    /// The effect text, the server's, as the effect pane lays it out: in the window's letters, every element closed.
    static std::string effectMarkup(const std::string& effect);

    using MenuController::init;
    bool init(ItemDetailTempNetMsg* target, uint64_t mercenaryId, tEPacksackFrom from);
    virtual tEPacksackFrom getPackForm() const { return from_; }
    virtual void setPackForm(tEPacksackFrom from) { from_ = from; }

    std::string ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) override;
    /// A material's selection has changed.
    void didItemShowTouched(Packsack*, ItemShow*, ItemDataAndItemDetail* material) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void onReceived(NormalNetMsg* message) override;
    engine::Node* getPlayerHelpNode(const std::string& name) override;

private:
    PropItemDetailCommonData& item() const { return *target_->getDetailData(); }
    MercenaryEquipDetail& piece() const { return *item().mercenaryEquip; }
    void updateInfo();
    void initItemShow() const;
    void initItemName() const;
    void initbag();
    void initExp();
    void updateSelectLabel() const;
    // Null stands for no preview.
    void updatePreviewLvAndPower(const SmeltItemDetail* preview) const;
    void updatePreviewExp(const SmeltItemDetail* preview);
    void updateShowItemEffect(const SmeltItemDetail* preview) const;
    void selectPage();
    void offerToSmelt();
    void sendSmeltNetMsg();
    void onSmelted(const MercenarySmeltNetMessage& reply);
    void playExpAction(uint32_t levelsGained, uint32_t exp, uint32_t maxExp);
    void becomeReady();
    void setCelebrating(bool on) const;

    engine::Ref<ItemDetailTempNetMsg> target_;
    engine::Ref<PacksackSmelt> bag_;
    const SmeltItemDetail* topRecord_ = nullptr;
    uint64_t mercenaryId_ = 0;
    tEPacksackFrom from_ = kPacksackFromOwnWindow;
    int selectedCount_ = 0;
    // Kept whole, so that taking a piece away undoes choosing it: no bag holds 2^32 pieces of 2^32 each.
    uint64_t selectedExp_ = 0;
    bool reachesTop_ = false;
    bool atTop_ = false;
    bool ready_ = true;
};

}  // namespace velora
