/*
 * Shows the first recharge package and lets the player go to recharge or claim it. Opening the
 * window sends a request, and the answer fills the award cells and decides which of the two
 * buttons appears. A claim is a second request, whose success takes the HUD icon away and closes
 * the window. Replies that failed are dropped, which leaves the window as it stands.
 */
#include "Classes/shop/recharge/FirstRechargeUI.h"

#include "Classes/app/GameScene.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/quests/rewards/MainUIRewardIcons.h"
#include "Classes/shop/recharge/RechargeNode.h"
#include "Classes/shop/records/FirstRechargeMessages.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr const char* kLayout = "chongzhi/ui_shouchong.gui.xml";
constexpr const char* kStoreLayout = "app/ui_app_shouchong.gui.xml";
constexpr const char* kRechargeButton = "an3";
constexpr const char* kClaimButton = "an4";
constexpr int kScreen = 1800;

const NativeScreen kRoute({kScreen}, [](const ScreenRequest&) { return FirstRechargeUI::create(); });

}  // namespace

// The package and the claim reach the window by their type too, whoever asked for them.
FirstRechargeUI::FirstRechargeUI() {
    NewSendHandler::addNetMsgListener(FirstRechargeUINetMsg::kResponse, this);
    NewSendHandler::addNetMsgListener(FirstRechargeAwardMsg::kResponse, this);
}

bool FirstRechargeUI::init() {
    if (!MenuController::init() || !loadLayout(RechargeNode::isStoreBuild() ? kStoreLayout : kLayout)) {
        return false;
    }
    growFromTouch();
    // Which button applies is known only from the reply, so both stay hidden until refreshContent
    // picks one.
    setShown(kRechargeButton, false);
    setShown(kClaimButton, false);
    setTag(kScreen);
    request(new FirstRechargeUINetMsg);
    return true;
}

void FirstRechargeUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == kRechargeButton) {
        GameScene* scene = GameScene::getInstance();
        // The recharge window is made only when there is a scene to hold it; this window closes in
        // either case.
        if (RechargeOfficial* recharge = scene ? RechargeNode::create(0) : nullptr) {
            scene->addUIComponent(recharge, true);
        }
        setClosed();
    } else if (name == kClaimButton) {
        // The window stays open here, and onClaimed closes it once the claim has succeeded.
        request(new FirstRechargeAwardMsg);
    }
}

void FirstRechargeUI::onReceived(NormalNetMsg* message) {
    if (message->succeeded()) {
        message->dispatchTo(this, &FirstRechargeUI::refreshContent, &FirstRechargeUI::onClaimed);
    }
}

void FirstRechargeUI::refreshContent(FirstRechargeUINetMsg& content) {
    setShown(kRechargeButton, !content.canClaim);
    setShown(kClaimButton, content.canClaim);
    int number = 0;
    for (const FirstRechargeAward& award : content.awards) {
        // The boxes are numbered from 1, so the third award goes into "tu3". The number moves on
        // even when a box is absent, so the later awards keep their own boxes.
        if (ui::UEPImageBox* box = getUEImageBox("tu" + std::to_string(++number))) {
            ItemShow* cell =
                ItemShow::createFor(static_cast<int>(award.icon), vl::clampTo<int>(award.count), award.quality);
            // The item's id travels with the cell as its action tag, and itemAction reads it back
            // to ask for the detail.
            cell->setItemAction(static_cast<int>(award.itemId), this);
            // The content may arrive more than once, and without this the new cell would lie on
            // top of the old one.
            box->removeAllChildren();
            box->addChild(cell);
        }
    }
}

void FirstRechargeUI::onClaimed(FirstRechargeAwardMsg&) {
    // With no HUD icons to update, the window still closes.
    if (MainUIRewardIcons* icons = hudPart(&MainUI::getRewardIcons)) {
        icons->showFirstRechargeIcon(false);
    }
    setClosed();
}

void FirstRechargeUI::itemAction(ui::UIComponent* cell, ui::ActionEvent*) {
    if (ItemDetail* detail = ItemDetail::create(new VipItemDetailNetMsg(cell->getEventActionTag()))) {
        addComponent(detail);
    }
}

}  // namespace velora
