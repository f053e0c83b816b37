#pragma once

#include "Classes/strengthen/EnchantWindow.h"

namespace velora {

/// Where the player picks a magic paper, sees what it would make of a piece, and enchants the piece with it.
class StrengthenMagicLvUp : public EnchantWindow {
public:
    static StrengthenMagicLvUp* create(ItemDataAndItemDetail* entry, uint64_t roleId) {
        return engine::create<StrengthenMagicLvUp>(entry, roleId);
    }

    bool init(ItemDataAndItemDetail* entry, uint64_t roleId);

    /// Holds the price against what the player has now.
    void updateRoleBag() const;
    void createLittlePack() override;
    /// 0 chooses none. False for a paper of the enchantment that the piece has already.
    bool setMagicPaper(uint32_t paperId);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;

private:
    static constexpr uint32_t kNoPaper = 0xFFFFFFFF;

    void onPaperType(StrengMagicPaperTypeInfoNetMsg& reply) { paperType_ = &reply; }
    void onPapers(StrengMagicItemBagNetMsg& reply);
    void fillTargetInfo(StrengMagicPreInfoNetMsg& preview);
    void refreshMagicInfo(StrengMagicLvUpEntryNetMsg&);

    bool onPicked(uint32_t templateId) override { return setMagicPaper(templateId); }
    void fillEquipDetailData() override;
    void fillAttrs(const std::string& box, const std::vector<ITEM_ATRRIBUTE>& attributes) const;
    void showPreview(bool shown) const;
    /// Null removes the one that is shown.
    void showPaper(const StrengItemInfo* paper) const;
    const StrengItemInfo* findPaper(uint32_t templateId) const;
    /// The coins that the level-up costs, which the level-up button carries as its tag.
    uint32_t price() const;

    engine::Ref<StrengMagicPaperTypeInfoNetMsg> paperType_;
    std::vector<StrengItemInfo> papers_;
    uint32_t paperId_ = kNoPaper;
};

}  // namespace velora
