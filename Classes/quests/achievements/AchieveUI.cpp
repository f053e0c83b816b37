#include "Classes/quests/achievements/AchieveUI.h"

#include <algorithm>
#include <utility>

#include "Classes/app/GameScene.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/achievements/RewardLists.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "chengjiu/ui_chengjiu.gui.xml";
constexpr int kFunction = 600;
constexpr int kMenuCorner = 6;

const NativeScreen kRoute({kFunction}, [](const ScreenRequest&) { return AchieveUI::create(0, 0); });

void lowerBadge() {
    UserData& record = quests::record();
    // A count the server already gave as none stays none.
    const int32_t left = std::max(record.getAchieveNum(), 1) - 1;
    record.setAchieveNum(left);
    record.setCornerInfo(kCornerTypeAchievement, left, true);
    if (GameScene* scene = GameScene::getInstance()) {
        scene->setCornerLabel(kMenuCorner, left);
    }
}

}  // namespace

AchieveUI* AchieveUI::create(int mainTypeId, int subTypeId) {
    return engine::initialised(new AchieveUI(mainTypeId, subTypeId), &AchieveUI::init);
}

AchieveUI::AchieveUI(int mainTypeId, int subTypeId) : mainTypeId_(mainTypeId), subTypeId_(subTypeId) {}

AchieveUI::~AchieveUI() = default;

bool AchieveUI::init() {
    setTag(kFunction);
    if (!loadLayout(kLayout)) {
        return false;
    }
    vl::UIScrollView* left = quests::scrollView(*this, "xk1");
    vl::UIScrollView* right = quests::scrollView(*this, "xk3");
    if (!left || !right) {
        return false;
    }
    categories_ = engine::makeRef<MainRewardList>(*this, *left);
    achievements_ = engine::makeRef<SubRewardList>(*this, *right);
    setEnabled("totalcontainers", false);
    setEnabled("nk", false);
    growFromTouch();
    return true;
}

void AchieveUI::reqMainReward() {
    request(new MainRewardNetMsg);
}

void AchieveUI::reqSubReward(int typeId) {
    // The category checked stays the one whose achievements are listed, and which a claim names, until the reply for
    // another comes: left unanswered, a switch made at once would claim an achievement of one in the name of another.
    request(new SubRewardNetmsg(typeId));
}

void AchieveUI::reqGetReward(int id) {
    request(new GetRewardNetMsg(mainTypeId_, id));
}

std::vector<NormalNetMsg*> AchieveUI::askAgainAfterLoss() {
    // The server may have given the reward: the claim is taken off the badge once the category's count shows it, which
    // the achievements listed, asked first, compare with the count of the categories shown. Without waits of their own:
    // one lost again is asked again by the door on the next link.
    claimed_ = true;
    auto* listed = new SubRewardNetmsg(mainTypeId_);
    auto* categories = new MainRewardNetMsg;
    request(listed, false);
    request(categories, false);
    return {listed, categories};
}

void AchieveUI::onReceived(NormalNetMsg* message) {
    if (message->succeeded()) {
        message->dispatchTo(this, &AchieveUI::onCategories, &AchieveUI::onAchievements, &AchieveUI::onClaimed);
    }
}

void AchieveUI::onCategories(MainRewardNetMsg& reply) {
    categories_->setListData(reply.getMainReward());
    categories_->createList();
    total_ = reply.getTotalNum();
    finished_ = reply.getFinishNum();
    diamonds_ = reply.getHasGotDiamond();
    maxDiamonds_ = reply.getMaxGetDiamond();
    drawCount();
}

void AchieveUI::onAchievements(SubRewardNetmsg& reply) {
    const bool switched = std::exchange(mainTypeId_, reply.getTypeId()) != reply.getTypeId();
    achievements_->setListData(reply.getSubRewardlist());
    achievements_->createList(switched);
    categories_->updateList();
    if (reply.getSubRewardlist().empty()) {
        return;
    }
    if (MainReward* category = categories_->findCategory(reply.getTypeId())) {
        if (claimed_ && category->canAwardNum > reply.getCanAwardNum()) {
            lowerBadge();
            claimed_ = false;
        }
        category->canAwardNum = reply.getCanAwardNum();
    }
    finished_ = reply.getHasFinishNum();
    categories_->updateList();
    drawCount();
}

void AchieveUI::onClaimed(GetRewardNetMsg& reply) {
    diamonds_ = reply.getHasGotDiamond();
    maxDiamonds_ = reply.getMaxGetDiamond();
    reqSubReward(mainTypeId_);
    claimed_ = true;
    drawCount();
}

void AchieveUI::drawCount() const {
    setText("txt2", quests::fraction(finished_, total_));
    setText("txt4", quests::fraction(Money{diamonds_}, Money{maxDiamonds_}));
}

void AchieveUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else {
        categories_->onTouchFromUEComp(name, component);
        achievements_->onTouchFromUEComp(name, component);
    }
}

}  // namespace velora
