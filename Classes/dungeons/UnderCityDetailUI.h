#pragma once

#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class NotificationRefreshUnderCity;
class UnderCityMainUI;

/// The base of the two windows that start a dungeon, by entering it or by mopping it up. They share one layout.
class UnderCityDetailUI : public MenuController, public WaitingListener {
public:
    UnderCityDetailUI();
    ~UnderCityDetailUI() override;

    /// Grows out of a point of the screen.
    bool initWith(UnderCityDetailNetMsg* detail, engine::Point from);
    /// Tells the book and the event of a mop-up that has begun, and closes.
    void reportMopUp(const UnderCityMopUpNetMsg& reply);
    static void setSelectEffect(const ui::UEPFileNode* cell, bool on);

    void overTimeResult(int) override { setClosed(); }
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;

    /// With a dungeon's id and the seconds that its mop-up takes.
    delegates::CMultiDelegate2<int, int> eventResult;

protected:
    enum Award : uint8_t { kExperience = 1, kGold = 2, kDiamonds = 3 };

    virtual void createUI();
    /// Draws what that many runs give.
    void showAwards(uint32_t runs, bool withDiamonds) const;
    /// Gives the x of the next one.
    float createAwardContent(float x, Award type, uint64_t amount) const;
    /// Whether the dungeon's resources are there.
    bool checkRes() const;
    /// Null when a script has opened the window elsewhere.
    UnderCityMainUI* getBook() const;
    void showChild(engine::Node* window);

    engine::Ref<UnderCityDetailNetMsg> detail_;
    /// Until the player has made the choice that the window opens with.
    bool firstOpen_ = true;

private:
    void onNotificated(NotificationRefreshUnderCity& notification);
};

/// Shows the fee that the server asks for an entry or a mop-up, and repeats the request as paid.
class UnderCityPowerFeeUI : public MenuController {
public:
    static UnderCityPowerFeeUI* createUnderCityPowerFeeUI(NormalNetMsg* reply);

    bool createUI(NormalNetMsg* reply);
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    void onReceived(NormalNetMsg* message) override;

private:
    engine::Ref<NormalNetMsg> message_;
};

}  // namespace velora
