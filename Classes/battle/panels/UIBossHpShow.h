#pragma once

#include <optional>

#include "Classes/net/contests/RaidMessages.h"
#include "ui/controls/UIComponent.h"

namespace velora {

/// The HUD's health bar for the selected boss: a stack of coloured bars and their count. The target frame shows it.
class UIBossHpShow : public ui::UIComponent, public ui::UECompTouchListener {
public:
    static UIBossHpShow* create() { return engine::create<UIBossHpShow>(); }
    bool init() override;

    /// Shows the last report at once, if it was of that boss.
    void setTargetId(uint64_t unitId);
    void setInfo(const UIbossHpMsg* message);
    /// 0 until a report has told it.
    uint32_t getHpPerBar() const { return hpPerBar_; }

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void showReport(const BossHp& boss);
    void showBars(uint32_t hp);

    ui::UESurfaceNode* surface_ = nullptr;
    std::array<engine::Size, 6> barSizes_;
    std::optional<BossHp> lastReport_;
    uint64_t targetId_ = 0;
    uint64_t bossId_ = 0;
    std::string bossName_;
    uint32_t hpPerBar_ = 0;
};

}  // namespace velora
