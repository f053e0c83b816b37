#pragma once

#include <optional>

#include "Classes/strengthen/EnchantWindow.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {

/// Where the player tries for the next star of an enchantment, perhaps with an item that raises the chance.
class StrengthenStarLvUp : public EnchantWindow, public ui::UEDecodeListener {
public:
    static StrengthenStarLvUp* create(ItemDataAndItemDetail* entry, uint64_t roleId) {
        return engine::create<StrengthenStarLvUp>(entry, roleId);
    }

    ~StrengthenStarLvUp() override;
    bool init(ItemDataAndItemDetail* entry, uint64_t roleId);

    /// Holds the price against what the player has now.
    void updateRoleBag() { fillItemCost(); }
    void createLittlePack() override;

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void onCreateSurface(ui::UESurfaceNode*) override {}
    void onTouchFromUEDecode(ui::UESurfaceNode*, vl_uiedit::UEComponent*) override {}
    void onDestorySurface(ui::UESurfaceNode* surface) override;

private:
    void requestStarInfo();
    void onAttempt(bool success);
    void onStarInfo(StrengStarLvUpConNetMsg& state);
    void onRate(StrengStarPropRatioNetMsg& reply) { updateSuccessRatio(static_cast<int>(reply.getRate())); }
    void onRateItems(StrengMagicItemBagNetMsg& reply);

    void fillEquipDetailData() override;
    void fillStarInfoData();
    void fillSlot(int lit, int slots);
    void fillItemCost() const;
    /// Shows the rate item and asks for its rate. False if none is chosen, or the bag has run out of it.
    bool fillRatioCost();
    bool onPicked(uint32_t templateId) override;
    /// 0 chooses none.
    void updateRatioCost(uint32_t templateId);
    void updateSuccessRatio(int percent) const;
    void levelUp();

    /// The latest that has been sent.
    engine::Ref<StrengStarLvUpConNetMsg> asked_;
    /// The latest that has arrived; null before the first.
    engine::Ref<StrengStarLvUpConNetMsg> state_;
    std::optional<StrengCostMaterial::CostItem> rateItem_;
    /// Whether the last attempt succeeded, until that has been animated.
    std::optional<bool> lastResult_;
};

}  // namespace velora
