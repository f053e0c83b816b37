#pragma once

#include <string>

#include "Classes/units/UnitListeners.h"
#include "platform/engine/scene/Node.h"
#include "velorasoft/ui/UIListeners.h"

namespace engine {
class ProgressTimer;
}

namespace velora {

class ChargeUI;
class GameFunInterface;
class MercenaryBaseInfo;
class MercenaryData;
class MercenaryUnit;
class NotificationCornerInfoUpdated;
class NotificationCreateMercenary;
class NotificationMercenaryDead;
class NotificationNickNameUpdated;
class NotificationShowMainMenuUI;
class NotificationSpLeaveView;
class NotificationUpdateMercenaryData;
class User;

/// The HUD's portraits of the hero and of its battle mercenary, with the warnings of low health and the hero's cast
/// bars. A tap on the hero opens the main menu. The mercenary's half is in TouchHeroIconMercenary.cpp.
class TouchHeroIcon : public engine::Node, public BufferListner, public ui::UECompTouchListener {
public:
    static TouchHeroIcon* create() { return engine::create<TouchHeroIcon>(); }

    TouchHeroIcon();
    ~TouchHeroIcon() override;

    bool init() override;
    void update(float seconds) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

    void setGameFunInterface(GameFunInterface* game) { game_ = game; }
    /// All but the hero's head.
    void setUIContentVisible(bool visible);
    void setHeroIconTouchEnable(bool enable);
    /// Counts the badge again, if that kind is part of it.
    void updateCornerInfo(int type, int count);

    // The portrait shows no buffs.
    void initBuffer(const std::vector<State*>&) override {}
    void addBuffer(State*) override {}
    void removeBuffer(uint64_t) override {}

private:
    /// What the bar that was made last stands for.
    enum class BarKind { Charge, Channel, Gather };

    static bool isAtMost(int32_t hp, int32_t maximum, int percent) { return hp <= int64_t{maximum} * percent / 100; }
    static bool isLow(int32_t hp, int32_t maximum) { return isAtMost(hp, maximum, 40); }

    bool initPlayerPortrait();
    void initBloodWarning(bool hero);
    void showBloodWarning(bool hero, bool show);
    void updatePlayerPortraitInfo(const User& hero);
    /// `hurt`: the hit points fell since they were last shown.
    void updateAlert(bool hurt);
    void endAlert();
    void updateShowEleType();

    void updateCharge(const User& hero);
    void updateChannel(const User& hero);
    void updateGather(const User& hero);
    void showBar(engine::Weak<ChargeUI>& bar, BarKind kind, unsigned type, float part, float whole);
    static void finishBar(engine::Weak<ChargeUI>& bar);

    bool initPetPortrait();
    MercenaryBaseInfo* mercenaryInfo() const;
    void updatePetPortraitInfo();
    void updateMercenaryHealth(bool dead);
    void startRebirthCountdown(const MercenaryBaseInfo& info);
    void getReBornTime(float);
    void setMercenaryUIVisible();
    void refreshMercenaryPortrait();
    void openMercenary() const;

    void onMainMenu(NotificationShowMainMenuUI& menu);
    void onBadge(NotificationCornerInfoUpdated& badge);
    void onRenamed(NotificationNickNameUpdated& renamed);
    void onUnitLeft(NotificationSpLeaveView& left);
    void onMercenaryCreated(NotificationCreateMercenary& created);
    void onMercenaryData(NotificationUpdateMercenaryData& update);
    void onMercenaryDead(NotificationMercenaryDead&);

    ui::UESurfaceNode* surface_ = nullptr;
    GameFunInterface* game_ = nullptr;
    bool contentVisible_ = true;

    engine::ProgressTimer* hpBar_ = nullptr;
    int32_t shownHp_ = 0;
    int32_t shownMaxHp_ = 0;
    int shownLevel_ = 0;
    uint8_t element_ = 0;
    bool heroLow_ = false;
    uint8_t alertLevel_ = 0;

    BarKind barKind_ = BarKind::Charge;
    engine::Weak<ChargeUI> castBar_;
    engine::Weak<ChargeUI> gatherBar_;

    uint64_t mercenaryId_ = 0;
    engine::Weak<MercenaryUnit> mercenaryUnit_;
    engine::Ref<MercenaryData> mercenary_;
    engine::ProgressTimer* mercenaryHpBar_ = nullptr;
    std::string shownMercenaryName_;
    std::string shownMercenaryHead_;
    uint32_t shownMercenaryLevel_ = 0;
    bool mercenaryLow_ = false;
    bool countdownShowing_ = false;
    float rebirthSeconds_ = 0;
    int64_t rebirthStamp_ = 0;
};

}  // namespace velora
