#pragma once

#include "Classes/items/ItemDetailFunctionSource.h"
#include "ui/controls/UIComponent.h"

namespace velora {

class NotificationShowMainMenuUI;
class TimeRewardInfoNetMsg;

/// The reward icons of the HUD in a city: the timed gift, the offer for a first recharge, and the list of rewards.
class MainUIRewardIcons : public ui::UIComponent, public ui::UECompTouchListener, public ItemDetailFunctionSource {
public:
    static MainUIRewardIcons* create() { return engine::create<MainUIRewardIcons>(); }
    /// Without its layout the bar is empty.
    bool init() override;

    /// Shows what the player's record calls for, and nothing else.
    void refreshIconShowState();
    void setRewardIconVisible(bool visible);
    void showTimeGiftIcon();
    /// Also notes it in the player's record.
    void showFirstRechargeIcon(bool show, float unused = 0);
    /// The icon of the list of rewards.
    void showJiaNianHua(bool show);
    void showRewardListRewardEffect(bool on);
    // These have no icon; scripts call them.
    void showOnlineRewardIcon(bool, float) {}
    void showDailyRewardIcon(bool, float) {}
    void showGongGaoIcon(bool) {}
    void showFundRewardIcon(uint8_t) {}

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    tEItemDetaiBtnType bindButton(const std::string& name, ItemDetailTempNetMsg*) override;
    void btnWillCreate(tEItemDetaiBtnType type, ui::UEPButton* button, ItemDetailTempNetMsg* message) override;
    void btnDidClick(MenuController* popup, tEItemDetaiBtnType type, ItemDetailTempNetMsg*, NetMsgListener*) override;

private:
    void updateIconTime(float seconds);
    void onNotificated(NotificationShowMainMenuUI& menu);
    void drawGift(const TimeRewardInfoNetMsg& gift) const;
    void hideAllIcons() const;
    void removeGiftGlow() const;
    /// Null if it, or the whole layout, is missing.
    engine::Node* icon(const char* name) const;

    ui::UESurfaceNode* surface_ = nullptr;
};

}  // namespace velora
