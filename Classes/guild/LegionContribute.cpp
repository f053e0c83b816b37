/*
 * Shows what a contribution costs and yields, and sends one in money or diamonds. `init` only asks
 * for the figures; the layout is loaded when the first successful reply reaches `initUIWithData`,
 * and later replies just rewrite the texts. A successful contribution or a VIP level change goes
 * through `refresh`, which asks for the figures again and marks the window as changed. That mark
 * makes `setClosed` have the information panel reload.
 */
#include "Classes/guild/LegionContribute.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/guild/LegionInfo.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuan_gongxian.gui.xml";
constexpr const char* kRecharge = "goto_recharge";
constexpr int kRechargeScreen = 701;
constexpr int kSuccessEffect = 4;
constexpr TextId kRaiseVip = guild::text(61);
constexpr TextId kNoneLeft = guild::text(65);

}  // namespace

LegionContribute* LegionContribute::create(LegionInfo* panel) {
    return engine::initialised(new LegionContribute, &LegionContribute::init, panel);
}

bool LegionContribute::init(LegionInfo* panel) {
    NewSendHandler::listenTo<LegionContributeInfoNetMsg, LegionContributeNetMsg, VipLvChangeNotify>(this);
    infoPanel_ = panel;
    request(new LegionContributeInfoNetMsg);
    return true;
}

void LegionContribute::refresh() {
    changed_ = true;
    request(new LegionContributeInfoNetMsg);
}

// The order of the tests matters: the VIP push is taken before any look at its result, and failed
// figures close the window, since there is nothing to show. A failed contribution matches no
// branch and leaves the window as it is.
void LegionContribute::onReceived(NormalNetMsg* message) {
    if (message->as<VipLvChangeNotify>()) {
        refresh();  // whatever the push's result
    } else if (message->as<LegionContributeInfoNetMsg>() && !message->succeeded()) {
        setClosed();
    } else if (message->succeeded()) {
        message->dispatchTo(this, &LegionContribute::onInfo, &LegionContribute::onContributed);
    }
}

void LegionContribute::onInfo(LegionContributeInfoNetMsg& reply) {
    // Kept beyond the display, because `doContribute` decides by these counts whether one is left.
    data_ = reply.getCtbData();
    initUIWithData(data_);
}

void LegionContribute::onContributed(LegionContributeNetMsg&) {
    // Without a scene only the effect is left out; the sound and the new request still follow.
    if (GameScene* scene = GameScene::getInstance()) {
        scene->addEffect(kSuccessEffect, 0);
    }
    playSound(Sound::Success);
    refresh();
}

void LegionContribute::initUIWithData(const LegionContributeData& data) {
    // The layout is loaded once. If that fails, `built_` stays false, so the next figures try
    // again.
    if (!built_) {
        if (!loadLayout(kLayout)) {
            return;
        }
        // The box stands over the guild's page, which waits for it to close.
        WindowShade::layUnder(*this);
        const ui::UESurfaceNode* surface = getSurface();
        const engine::Size size = surface->getContentSize();
        // The window grows from the middle of its surface: one at x 100 and 400 wide opens from x
        // 300.
        growFrom({surface->getPositionX() + size.width * 0.5f, surface->getPositionY() + size.height * 0.5f});
        built_ = true;
        hud::record().setCornerInfo(kCornerTypeLegionContribution, 0, true);
    }
    // Shows those left out of the maximum: 2 used of 5 gives 3/5. The `std::min` keeps a count
    // above the maximum from going negative, so 7 used of 5 gives 0/5.
    setText("tx2", vl::stringFormat("{0%d}/{1%d}", data.ctbMax - std::min(data.ctbCur, data.ctbMax), int{data.ctbMax}));
    setText("tlsl", Money{data.ctbMoney});
    setText("jyz", Money{data.addMoneyM});
    setText("gxz", Money{data.addContribuM});
    setText("tlsl1", Money{data.ctbDiamond});
    setText("jyz1", Money{data.addMoneyD});
    setText("gxz1", Money{data.addContribuD});
    // The purse is signed, as the server sends it: a negative one reads as such, not as some four billion.
    setText("sz", Money{hud::record().getMoney()});
    setText("sz1", Money{hud::record().getDiamond()});
}

void LegionContribute::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == "jnsj") {
        doContribute(LegionContributeNetMsg::kMoney);
    } else if (name == "jnsj1") {
        doContribute(LegionContributeNetMsg::kDiamonds);
    }
}

void LegionContribute::doContribute(uint8_t kind) {
    // Judged by the last figures received. With none left, a player at the highest VIP level is
    // only told so, while others are offered the way to recharge.
    if (data_.ctbCur < data_.ctbMax) {
        request(new LegionContributeNetMsg(kind));
    } else if (UtilExt::checkUserVipMax()) {
        confirm(kNoneLeft.text(), "cancel", "");
    } else {
        confirm(kRaiseVip.text(), kRecharge, "cancel");
    }
}

void LegionContribute::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    // Compares with the action name given to `confirm`, so the other answers do nothing.
    if (actionName(event) == kRecharge) {
        GotoUI::withMainAndSubIndex(kRechargeScreen);
    }
}

void LegionContribute::setClosed() {
    // The flag is read and cleared in one step, so a second call does not reload the panel again.
    if (std::exchange(changed_, false) && infoPanel_) {
        infoPanel_->refreshData();
    }
    MenuController::setClosed();
}

}  // namespace velora
