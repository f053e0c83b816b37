#pragma once

#include "Classes/mercenaries/pages/MercenaryChildUI.h"
#include "Classes/mercenaries/records/MercenaryRosterMessages.h"

namespace velora {

/// The tab with a mercenary's eight skills, and the server's description of the chosen one.
class MercenarySkillUI : public MercenaryChildUI {
public:
    static MercenarySkillUI* createMercenarySkillUI(MercenaryData* current, MercenaryChildUIListener* listener) {
        return engine::create<MercenarySkillUI>(current, listener);
    }

    using MercenaryChildUI::init;
    bool init(MercenaryData* current, MercenaryChildUIListener* listener);
    void showUI() { showSkillList(); }
    void showSprite() const;
    void resetMercenaryData(MercenaryData* data) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void onReceived(NormalNetMsg* message) override;

protected:
    /// The kinds of a detail request.
    enum Kind : uint8_t { kByTemplate = 0, kByUniqueId = 1 };

    /// The skill to start with; 0 for the first.
    virtual uint32_t rememberedSkill() const { return base().getCurSkillId(); }
    virtual void onSkillChosen(uint32_t skillId);
    void requieSkillDetail(uint8_t kind, uint64_t id, uint32_t skillId);

    /// The trade view leaves the cool-down and cast lines as its layout has them.
    bool revealsValueLines_ = true;

private:
    void showSkillList();
    void choose(uint32_t skillId);
    void showSkillDetail(const MercenarySkillDetailData& detail) const;
    void showValues(const MercenarySkillDetailData& detail) const;

    uint32_t selectedSkillId_ = 0;
};

enum eMercenaryTradeSelectItem : int32_t { kMercenaryHire = 1, kMercenaryDismiss = 2 };

/// The same as a window of its own, for the mercenary that is chosen at a trader's.
class MercenaryTradeSkillUI : public MercenarySkillUI {
public:
    static MercenaryTradeSkillUI* create(MercenaryData* data, eMercenaryTradeSelectItem mode) {
        return engine::create<MercenaryTradeSkillUI>(data, mode);
    }

    using MercenarySkillUI::init;
    bool init(MercenaryData* data, eMercenaryTradeSelectItem mode);

private:
    uint32_t rememberedSkill() const override { return 0; }
    void onSkillChosen(uint32_t skillId) override;

    eMercenaryTradeSelectItem mode_ = kMercenaryHire;
};

}  // namespace velora
