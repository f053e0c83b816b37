/*
 * Declares the page that draws a mercenary from two sources. Identity, life and battle state come
 * from the current record through base(), and the figures from values_, which is null until the
 * first detail reply. resetDieOrAlive seeds the revive countdown, and update advances it through
 * stepCountdown.
 */
#pragma once

#include <optional>

#include "Classes/mercenaries/pages/MercenaryChildUI.h"
#include "Classes/mercenaries/records/MercenaryDetailMessages.h"

namespace velora {

/// The first tab of the mercenary window: its values, and the commands to summon, rest, revive and change tactics.
class MercenaryAttributeUI : public MercenaryChildUI {
public:
    static MercenaryAttributeUI* createMercenaryAttributeUI(MercenaryData* current,
                                                            MercenaryChildUIListener* listener) {
        return engine::create<MercenaryAttributeUI>(current, listener);
    }

    using MercenaryChildUI::init;
    bool init(MercenaryData* current, MercenaryChildUIListener* listener);
    void resetMercenaryData(MercenaryData* data) override;
    void update(float seconds) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void onReceived(NormalNetMsg* message) override;

private:
    static bool canSummer();
    bool isDead() const { return base().getDeathState() == MercenaryBaseInfo::kDead; }
    void refreshAttibuteData();
    void setState() const;
    void setAttackMode() const;
    void resetBattleButton() const;
    void resetDieOrAlive();
    void resetReliveButton() const;
    void refreshHPMP() const;
    /// Whether a second has passed.
    bool stepCountdown();
    void toggleBattle();
    void sendRelease(MercenaryReleaseNetMsg::Type type);
    void onReleased(const MercenaryReleaseNetMsg& reply);

    engine::Ref<MercenaryAttribute> values_;  ///< of the last detail reply
    // Seconds until revival as last counted, 1 or more after a step; used only while the mercenary
    // is dead.
    int64_t reviveSeconds_ = 0;
    // The clock second that reviveSeconds_ was counted at. Both must be set together, or the next
    // step subtracts the wrong number of seconds.
    int64_t lastClock_ = 0;
    float sinceRefresh_ = 0;
    std::optional<engine::Point> elementHome_;
};

}  // namespace velora
