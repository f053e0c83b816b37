#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/mercenaries/SelectMercenaryListener.h"
#include "Classes/social/friends/SelectFriendListener.h"

namespace velora {

class TradeTaskData;

/// Sends a caravan off. It leads the player through choosing its escort, a mercenary, and then a friend to help.
class TradeTransportDetailUI : public MenuController, public SelectMercenaryListener, public SelectFriendListener {
public:
    static TradeTransportDetailUI* createTradeTransportDetailUI(const TradeTaskData& task, engine::Point origin) {
        return engine::initialised(new TradeTransportDetailUI, &TradeTransportDetailUI::createUI, task, origin);
    }
    /// In whole hours.
    static std::string travelTimeOf(const TradeTaskData& task);

    /// Only warns while there is no escort.
    void start();

    void appearDone(UIAppear*) override;
    void childRemoved(ui::VLFormBase* child) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void mercenarySelected(MercenaryData* chosen) override;
    void friendSelected(SelectFriendData* chosen) override;

private:
    bool createUI(const TradeTaskData& task, engine::Point origin);
    void pickMercenary();
    void pickFriend();
    void updateFriendHelpButton(const std::string& name) const;
    void updateMercenaryHelpButton(const std::string& name) const;
    void updateTaskList() const;

    uint8_t taskId_ = 0;
    int32_t friendId_ = 0;
    uint64_t mercenaryId_ = 0;
    /// While set, the pickers open by themselves, one after the other.
    bool guided_ = true;
};

}  // namespace velora
