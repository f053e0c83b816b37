#pragma once

#include <memory>
#include <vector>

#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "Classes/net/requests/UnansweredWatch.h"
#include "Classes/territory/ShakeMobile.h"
#include "Classes/territory/TerritoryWindow.h"
#include "Classes/territory/records/TerritoryMessages.h"

namespace velora {

/// The screen of a plot that produces: what grows and how long it takes. When the time is up, or the player pays, it
/// asks the server whether the goods are ripe and collects them.
class TerritoryChildUI : public TerritoryWindow {
public:
    virtual bool initSelf();
    /// A `TerritoryType`.
    virtual uint8_t getUIType() const = 0;

    void update(float seconds) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;

    void reqUIDetail(bool wait = true);
    /// Dropped while another is under way.
    void reqTimeSYN(uint8_t kind);
    bool canCollect() const;
    void reqCollect();

    // Collecting by shaking the device. Whoever arms it also subscribes `onNotificated`; no screen does.
    void initOperation();
    void destroyOperation();
    virtual void onNotificated(engine::Object* object);
    void playAnim(int type, int count);

    bool getStatus() const { return status_; }
    void setStatus(bool status) { status_ = status; }
    /// The kind of the last time sync.
    int getCollectType() const { return collectType_; }
    void setCollectType(int type) { collectType_ = type; }

private:
    /// The text table has ten entries for each topic, of which every plot has one.
    TextId getString(int topic) const { return territoryText(topic * 10 + getUIType() - 1); }
    void dress();
    void fillUI(NetMsgTEChildUI& detail);
    void showProfit(const std::vector<TerritoryProfitItem>& items);
    std::vector<engine::Point> getItemPositon(size_t count) const;
    void onSynchronised(NetMsgTEChildUITimeSyn& reply);
    void onCollected(NetMsgTEChildUICollect& reply);
    void showAward();
    void scheduleTimeUp(float seconds);
    void unscheduleTimeUp() { unschedule(&TerritoryChildUI::onTimeUp); }
    void onTimeUp() { reqTimeSYN(NetMsgTEChildUITimeSyn::kTimeUp); }
    std::vector<NormalNetMsg*> askAgainAfterLoss() {
        reqUIDetail(false);
        return {detailMsg_.get()};
    }

    engine::Ref<NetMsgTEChildUI> detailMsg_ = engine::makeRef<NetMsgTEChildUI>(0);
    engine::Ref<NetMsgTEChildUICollect> lastCollect_;
    float remaining_ = 0;
    bool syncPending_ = false;
    /// A sync that goes unanswered may be asked again.
    UnansweredWatch syncWatch_{[this](NormalNetMsg*) { syncPending_ = false; }};
    bool status_ = false;
    int collectType_ = 0;
    std::unique_ptr<ShakeMobile> shakeDetector_;
    /// A harvest whose reply was lost has the plot asked again while its screen is open: it shows what the server
    /// holds.
    ShownWhileOpen shown_{HeldStore::manor, [this] { return askAgainAfterLoss(); }};
};

class MineExplosionUI : public TerritoryChildUI {
public:
    uint8_t getUIType() const override { return kTerritoryMine; }
};

class FarmingUI : public TerritoryChildUI {
public:
    uint8_t getUIType() const override { return kTerritoryFarm; }
};

class FishingUI : public TerritoryChildUI {
public:
    uint8_t getUIType() const override { return kTerritoryFishing; }
};

/// Makes the plots' screens.
class TerritoryController {
public:
    template <class Screen>
    static Screen* createUI() {
        return engine::initialised(new Screen, &Screen::initSelf);
    }
};

}  // namespace velora
