/*
 * Shows the player's VIP standing from one server reply, which stays in mainInfo_ as the page's
 * data. requestData replaces that message and clears hasInfo_; onReceived hands each successful
 * message to the handler for its type, and onInfo sets the flag again and fills the layout. Until
 * then claims, item touches and level notices are ignored, because they read mainInfo_. A claimed
 * gift or a changed level starts the cycle again, while a change of points alone is written into
 * the kept reply.
 */
#include "Classes/shop/vip/VipMainPage.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/text/TextShowParse.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemShow.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/recharge/RechargeNode.h"
#include "Classes/shop/records/VipMessages.h"
#include "Classes/shop/vip/VipGiftBag.h"
#include "Classes/shop/vip/VipItemList.h"
#include "Classes/shop/vip/VipMainMenu.h"
#include "Classes/shop/vip/VipText.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "vip/ui_vip1.gui.xml";
constexpr const char* kClaimButton = "an1";
constexpr const char* kLockedNote = "vipl1";
constexpr int kContentTag = 4095;
constexpr int kTitleColour = 0xCEC05D;
constexpr int kTextColour = 0xFFFFFF;
constexpr int kFontSize = 21;

// Finds the content that an earlier fill left in the holder, so that filling again reuses it; make
// runs only when there is none of this type under the tag.
template <class Content>
Content* contentOf(engine::Node& holder, const std::function<Content*()>& make) {
    if (auto* content = dynamic_cast<Content*>(holder.getChildByTag(kContentTag))) {
        return content;
    }
    Content* content = make();
    holder.addChild(content, 0, kContentTag);
    return content;
}

}  // namespace

bool VipMainPage::init() {
    if (!MenuController::init() || !loadLayout(kLayout)) {
        return false;
    }
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(false, -128, true);
    }
    setEnabled("totalcontainers", false);
    // Changes of level or points come without a request from this page; they too arrive through
    // onReceived.
    NewSendHandler::addNetMsgListener(VipLvChangeNotify::kResponse, this);
    return true;
}

std::vector<NormalNetMsg*> VipMainPage::askAgainAfterLoss() {
    // Without a wait of its own: one lost again is asked again by the door on the next link.
    requestData(false);
    return {mainInfo_.get()};
}

void VipMainPage::requestData(bool wait) {
    // A new message for each request lets onInfo tell replies apart by address: if two requests
    // are under way, only the reply to the later one fills the page.
    mainInfo_ = engine::makeRef<VipMainInfoNetMsg>();
    // The page goes on reading the message after its reply, so it must not be released once it has
    // been handled.
    mainInfo_->setAutoRelease(false);
    hasInfo_ = false;
    NewSendHandler::sendNetMsg(mainInfo_.get(), this, wait, true);
}

void VipMainPage::setVisible(bool visible) {
    MenuController::setVisible(visible);
    if (visible && needUpdate_) {
        requestData();
    }
}

void VipMainPage::onReceived(NormalNetMsg* message) {
    // A failed reply is dropped here, which leaves hasInfo_ false and the page's actions idle
    // until a later request succeeds.
    if (message->succeeded()) {
        message->dispatchTo(this, &VipMainPage::onInfo, &VipMainPage::onClaimed, &VipMainPage::onChanged);
    }
}

void VipMainPage::onInfo(VipMainInfoNetMsg& info) {
    if (&info == mainInfo_.get()) {
        hasInfo_ = true;
        fillData(info);
    }
}

void VipMainPage::onClaimed(VipGiftGetNetMsg&) {
    UserData& player = *MainController::userData;
    // Lowers the gift count by one at once, without waiting for the server to send a new count.
    player.setCornerInfo(kCornerTypeVIPGift, vl::addClamped(player.getCornerInfo(kCornerTypeVIPGift), -1), true);
    requestData();
    if (auto* window = dynamic_cast<VipMainMenu*>(getParent())) {
        if (VipGiftBag* bags = window->getGiftBag()) {
            bags->resetSaveVipLv();
        }
    }
}

void VipMainPage::onChanged(VipLvChangeNotify& change) {
    if (!hasInfo_) {
        return;
    }
    // Another level brings another gift and other privileges, which the notice does not carry, so
    // the whole page is asked for again. At the same level only the gauge and the two kept numbers
    // change.
    if (change.m_data.m_nVipLv != mainInfo_->m_data.m_nVipLv) {
        requestData();
        return;
    }
    updateExp(vl::clampTo<int>(change.m_data.m_nNextLvExp), vl::clampTo<int>(change.m_data.m_nExp));
    mainInfo_->m_data.m_nNextLvExp = change.m_data.m_nNextLvExp;
    mainInfo_->m_data.m_nExp = change.m_data.m_nExp;
}

void VipMainPage::fillData(const VipMainInfoNetMsg& info) {
    const VipNotifyData& standing = info.m_data;
    const UnitGift& gift = info.m_gift;
    setText("lv1", standing.m_nVipLv);
    const auto needed = vl::clampTo<int>(standing.m_nNextLvExp);
    // At the highest level the gauge is drawn full whatever the points are: with 5000 needed it
    // reads 5000/5000.
    updateExp(needed, UtilExt::checkUserVipMax() ? needed : vl::clampTo<int>(standing.m_nExp));
    setPicture("lbb", viptext::giftPicture(gift.m_nVipLv));

    if (ui::UEPCanvas* holder = getUECanvas("wpk1")) {
        ItemShow* cell = ItemShow::inHolder(*holder, kContentTag);
        cell->updateItem(static_cast<int>(gift.m_nIcon), 1, static_cast<int8_t>(gift.m_nQuality));
        // A touch on the cell comes back to itemAction, which opens the list of what the bag
        // holds.
        cell->setItemAction(static_cast<int>(gift.m_nGiftId), this, "TagAction");
    }

    // The claim button and the note share one condition, so exactly one of them is meant to show;
    // the note's text is written only when it is the one.
    setShown(kClaimButton, gift.m_bCanGet);
    setShown(kLockedNote, !gift.m_bCanGet);
    if (ui::UEPCanvas* note = getUECanvas(kLockedNote); note && !gift.m_bCanGet) {
        TextShow* text = contentOf<TextShow>(
            *note, [&] { return TextShow::node(static_cast<int>(note->getContentSize().width), 0); });
        text->clearText();
        const bool top = UtilExt::checkUserVipMax();
        text->setXMLText(GameMarkup(top ? viptext::entry("4") : vl::stringFormat(viptext::entry("3"), gift.m_nVipLv)),
                         vl::TextAnchor::Center);
    }

    const ui::UEPScrollPan* pane = getUEScrollPan("nrhd");
    vl::UIScrollView* view = pane ? pane->getUIScrollView() : nullptr;
    // The next level, held at the highest: with a maximum of 10, level 4 shows the picture of 5
    // and level 10 that of 10.
    setPicture("tq", viptext::levelPicture(std::min<int>(standing.m_nMaxVipLv, standing.m_nVipLv + 1)));
    if (!view) {
        return;
    }
    auto* text = view->getComponentByTag<TextShowParse>(kContentTag);
    if (!text) {
        text = TextShowParse::node(static_cast<int>(view->getContentSize().width), 0);
        view->addComponent(text);
        // The tag is what the lookup above finds at the next fill; without it each refresh would
        // add another text over the last.
        text->setTag(kContentTag);
    }
    text->clearText();
    text->setFont(kFontSize, "song");
    text->setPosition({10, 15});
    for (const UnitPrivilegeDesc& privilege : info.m_vPrivileges) {
        text->parseTxt(viptext::entry("1") + privilege.m_sTitle, kTitleColour);
        text->parseTxt(vl::stringFormat(viptext::entry("2"), "  ") + privilege.m_sDesc, kTextColour);
    }
    // The text's height depends on the privileges just added, so the bounds are taken again after
    // the last of them.
    view->resetBounds();
}

// The range comes first here, but the gauge and the text take the value first: updateExp(500, 120)
// shows 120/500.
void VipMainPage::updateExp(int range, int value) const {
    setGauge("exp1", static_cast<float>(value), static_cast<float>(range));
    setText("exp", std::to_string(value) + "/" + std::to_string(range));
}

void VipMainPage::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    // The gift's id is read from the reply, so a press while a request is still under way does
    // nothing.
    if (name == kClaimButton && hasInfo_) {
        NewSendHandler::sendNetMsg(new VipGiftGetNetMsg(mainInfo_->m_gift.m_nGiftId), this, true, true);
    } else if (name == "an3") {
        GameScene* scene = GameScene::getInstance();
        if (RechargeOfficial* recharge = scene ? RechargeNode::create(0) : nullptr) {
            scene->addUIComponent(recharge, true);
        }
    }
}

void VipMainPage::itemAction(ui::UIComponent*, ui::ActionEvent*) {
    if (!hasInfo_) {
        return;
    }
    if (VipItemList* list = VipItemList::create(mainInfo_->m_gift.m_nVipLv, mainInfo_->m_gift.m_sItems)) {
        addComponent(list, false);
    }
}

}  // namespace velora
