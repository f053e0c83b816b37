#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"

namespace velora {

class GetRewardNetMsg;
class MainRewardList;
class MainRewardNetMsg;
class SubRewardList;
class SubRewardNetmsg;

/// The achievements: their categories on the left, and those of the selected one on the right, to be claimed.
class AchieveUI : public MenuController {
public:
    /// Category 0 stands for the first.
    static AchieveUI* create(int mainTypeId, int subTypeId);
    AchieveUI(int mainTypeId, int subTypeId);
    ~AchieveUI() override;
    bool init() override;

    /// The selected category.
    int getMainTypeID() const { return mainTypeId_; }
    void setMainTypeID(int typeId) { mainTypeId_ = typeId; }
    // These two are only kept, for scripts.
    int getSubTypeID() const { return subTypeId_; }
    void setSubTypeID(int id) { subTypeId_ = id; }
    int getRewardNum() const { return rewardNum_; }
    void setRewardNum(int number) { rewardNum_ = number; }

    void reqMainReward();
    /// Also selects that category.
    void reqSubReward(int typeId);
    void reqGetReward(int id);

    void appearDone(UIAppear*) override { reqMainReward(); }
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void onCategories(MainRewardNetMsg& reply);
    void onAchievements(SubRewardNetmsg& reply);
    void onClaimed(GetRewardNetMsg& reply);
    void drawCount() const;
    std::vector<NormalNetMsg*> askAgainAfterLoss();

    engine::Ref<MainRewardList> categories_;
    engine::Ref<SubRewardList> achievements_;
    /// The category whose achievements are listed.
    int mainTypeId_;
    int subTypeId_;
    int rewardNum_ = 0;
    uint32_t finished_ = 0;
    uint32_t total_ = 0;
    uint32_t diamonds_ = 0;
    uint32_t maxDiamonds_ = 0;
    /// A claim has yet to be taken off the player's badge.
    bool claimed_ = false;
    /// A claim whose reply was lost has the categories and the achievements listed asked again while the window is
    /// open: they show what the server holds, and the badge loses the claim if the category's count fell.
    ShownWhileOpen shown_{HeldStore::achievements, [this] { return askAgainAfterLoss(); }};
};

}  // namespace velora
