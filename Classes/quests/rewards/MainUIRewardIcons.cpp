/*
 * Draws the reward icons on the HUD: the timed gift, the first recharge and the reward list. What
 * they show is kept in the player's record, so they can be redrawn at any time from there, and a
 * one-second timer counts the gift down in that same record. Touching the gift opens an item popup
 * that calls back into this class to choose, show and handle its buttons. A claim removes the glow
 * at once, and the holder in claims() has it redrawn if the claim fails.
 */
#include "Classes/quests/rewards/MainUIRewardIcons.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/Session.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/hud/HudNotifications.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/net/notices/RewardMessages.h"
#include "Classes/net/requests/UnansweredWatch.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/shop/recharge/FirstRechargeUI.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/base/Log.h"
#include "ui/Layout.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/graphics/particle/ParticleSystem.h"
#include "velorasoft/ui/UILayerImage.h"

namespace velora {
namespace {

constexpr const char* kLayout = "kuang/ui_zhujiemian_huodong1.gui.xml";
constexpr const char* kIcons = "totalcontainers";
constexpr const char* kGift = "mk";
constexpr const char* kGiftButton = "bt1";
constexpr const char* kGiftState = "mms";
constexpr const char* kFirstRecharge = "bt2";
constexpr const char* kRewardList = "bt3";
constexpr float kRise = 100;
constexpr int kGlowEffect = 480;
constexpr int kGiftGlowTag = 511;
constexpr int kListGlowTag = 123;
constexpr int kButtonCaptionTag = 15;
// The value of getCanLv() that makes the caption name a level instead of the general text.
constexpr uint16_t kWaitsForLevel = 1;

enum GiftState : uint8_t { kWaiting = 0, kClaimable = 1, kNoGift = 2 };

constexpr TextId kClaimNow{TextTable::Common, 501};

using GiftClaims = RestoredOnFailure<GiftState, bool>;

/// The timed gift's glow, taken off as the gift is claimed. A refusal or a loss puts it back on the HUD shown by then,
/// after a change of map too, as the gift still stands in the record. Held by the login: a claim may outlive every HUD,
/// but not the player who made it.
GiftClaims& claims() {
    // The callback ignores its two arguments, since showTimeGiftIcon() works out everything from
    // the record. It looks the icons up when it runs and does nothing if there is no HUD then.
    return *LoginSession::hold<GiftClaims>(LoginStore::giftClaims, [] {
        return new GiftClaims([](GiftState, bool) {
            if (MainUIRewardIcons* icons = hudPart(&MainUI::getRewardIcons)) {
                icons->showTimeGiftIcon();
            }
        });
    });
}
constexpr TextId kComingSoon{TextTable::Common, 504};
constexpr TextId kComesAtLevel{TextTable::Common, 803};

// The tag is what later finds the glow again for removal. If no effect could be created the icon
// simply stays without one.
void addGlow(engine::Node& icon, int tag, engine::Point place) {
    if (vl::ParticleSystem* glow = MyResourceManager::getInstance()->createEffect(kGlowEffect)) {
        glow->setPosition(place);
        glow->setScaleY(-1);  // the layout's y axis points down
        icon.addChild(glow, 0, tag);
    }
}

}  // namespace

bool MainUIRewardIcons::init() {
    using ui::UEEditDecode;
    observeNotifications(this, &MainUIRewardIcons::onNotificated);
    // Turns the whole node over to match the layout. Children that must stand upright, such as the
    // glow, are turned over once more.
    setScaleY(-1);
    setPosition({0, UEEditDecode::getRealUsedScreenSize().height - 2 * UEEditDecode::getRealOffetPoint().y + kRise});
    surface_ = UEEditDecode::getInstance()->createFromFile(kLayout);
    // A missing layout does not fail the HUD: the node exists without icons, and the timer below
    // is not started.
    if (!surface_) {
        return true;
    }
    addChild(surface_);
    surface_->setTouchListener(this);
    surface_->setTouchEnable(false);
    UIUtils::setEnableUENode(surface_, "root", false, true);
    surface_->setEnabled(kIcons, false);
    // Everything starts hidden; an icon appears when its own show method turns it on.
    hideAllIcons();
    schedule(&MainUIRewardIcons::updateIconTime, 1.0f);
    return true;
}

// Null without a layout, so a caller that tests the icon has tested surface_ as well.
engine::Node* MainUIRewardIcons::icon(const char* name) const {
    return surface_ ? surface_->getUENode(name) : nullptr;
}

void MainUIRewardIcons::hideAllIcons() const {
    if (engine::Node* icons = icon(kIcons)) {
        icons->setChildrenVisible(false);
    }
}

void MainUIRewardIcons::refreshIconShowState() {
    // Hidden first, so that an icon with no reason to show does not linger from an earlier state.
    hideAllIcons();
    showFirstRechargeIcon(quests::record().getShowFirstPayIcon());
    showJiaNianHua(true);
    showTimeGiftIcon();
}

// Works on the layout, while onNotificated() works on the node around it. Icons are seen only when
// both are visible.
void MainUIRewardIcons::setRewardIconVisible(bool visible) {
    if (surface_) {
        surface_->setVisible(visible);
    }
}

void MainUIRewardIcons::showFirstRechargeIcon(bool show, float) {
    // Written to the record too, so that the next refreshIconShowState() comes to the same answer.
    quests::record().setShowFirstPayIcon(show);
    UIUtils::setVisibleUENode(surface_, kFirstRecharge, show);
}

void MainUIRewardIcons::showJiaNianHua(bool show) {
    UIUtils::setVisibleUENode(surface_, kRewardList, show);
    if (show) {
        showRewardListRewardEffect(quests::record().getJiaNianHuaHasReward());
    }
}

// May be called repeatedly with the same value: a second glow is not added while the tagged one is
// there.
void MainUIRewardIcons::showRewardListRewardEffect(bool on) {
    engine::log("MainUIRewardIcons::showRewardListRewardEffect: %d", on);
    engine::Node* list = icon(kRewardList);
    if (list && !on) {
        list->removeChildByTag(kListGlowTag);
    } else if (list && !list->getChildByTag(kListGlowTag)) {
        addGlow(*list, kListGlowTag, {38, 50});
    }
}

void MainUIRewardIcons::removeGiftGlow() const {
    if (engine::Node* gift = icon(kGift)) {
        gift->removeChildByTag(kGiftGlowTag);
    }
}

void MainUIRewardIcons::showTimeGiftIcon() {
    if (!icon(kGift)) {
        return;
    }
    // Removed on each redraw, and added again by drawGift() if the gift is claimable, so glows
    // never pile up.
    removeGiftGlow();
    UserData& record = quests::record();
    if (record.getTimeRewardInfo() && record.getTimeRewardInfo()->getRewardState() == kNoGift) {
        // This gives up the message held by the record, which is why the pointer used below is
        // fetched afterwards.
        record.setTimeRewardInfo(nullptr);
    }
    const TimeRewardInfoNetMsg* gift = record.getTimeRewardInfo();
    icon(kGift)->setVisible(gift != nullptr);
    if (gift) {
        drawGift(*gift);
    }
}

// Expects surface_ and the gift icon to exist; showTimeGiftIcon() checks for them before it calls.
void MainUIRewardIcons::drawGift(const TimeRewardInfoNetMsg& gift) const {
    if (ui::UEPButton* button = surface_->getUEButton(kGiftButton)) {
        // The icon id names both pictures: id 12 uses "12" for the button at rest and "12_s" for
        // it pressed.
        const std::string name = std::to_string(gift.getItemIconId());
        button->setImgTextDown(vl::UILayerImage::createFromPath(UtilExt::getTimeRewardItemIconPath(name + "_s")));
        button->setImgTextUp(vl::UILayerImage::createFromPath(UtilExt::getTimeRewardItemIconPath(name)));
    }
    // A count is written from 2 upwards; a single item clears the text left by an earlier gift.
    surface_->setText("mms1", gift.getRewardItemNum() > 1 ? std::to_string(gift.getRewardItemNum()) : "");
    if (gift.getRewardState() == kClaimable) {
        surface_->setText(kGiftState, kClaimNow.text(), vl::COLOR_GREEN);
        addGlow(*icon(kGift), kGiftGlowTag, {60, 60});
    } else if (gift.getRewardState() == kWaiting) {
        surface_->setText(
            kGiftState,
            gift.getCanLv() == kWaitsForLevel ? kComesAtLevel.format(gift.getCanValua()) : kComingSoon.text(),
            vl::COLOR_WHITE);
    }
}

void MainUIRewardIcons::updateIconTime(float seconds) {
    TimeRewardInfoNetMsg* gift = quests::record().getTimeRewardInfo();
    // A gift whose time has run out is left alone, so the change to claimable below happens once.
    if (!gift || gift->getItemRewardTime() <= 0) {
        return;
    }
    // The remainder may drop below zero: 0.5 left and a tick of 1 second give -0.5, hence the test
    // for 0 or less.
    gift->setItemRewardTime(gift->getItemRewardTime() - seconds);
    if (gift->getItemRewardTime() <= 0) {
        gift->setRewardState(kClaimable);
        showTimeGiftIcon();
    }
}

void MainUIRewardIcons::onNotificated(NotificationShowMainMenuUI& menu) {
    // Shown when the main menu is hidden and the record says major city; either condition failing
    // hides the node.
    setVisible(!menu.getVisible() && quests::record().getIsMajorCity());
}

void MainUIRewardIcons::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (const TimeRewardInfoNetMsg* gift = quests::record().getTimeRewardInfo(); gift && name == kGiftButton) {
        // Passing this object makes it the popup's handler, which leads to bindButton(),
        // btnWillCreate() and btnDidClick() below.
        openWindow(ItemDetail::create(new ItemDetailRewardShow(gift->getRewardItemId()), this));
    } else if (name == kFirstRecharge) {
        openWindow(FirstRechargeUI::create());
    } else if (name == kRewardList) {
        // Cleared in the record as well as on screen; otherwise the next refresh would light the
        // glow again. This happens even if the script is not there to open.
        quests::record().setJiaNianHuaHasReward(false);
        showRewardListRewardEffect(false);
        if (vl::existData("luacode/RewardMainUI.lua")) {
            LuaCodeExecutor::runFunction("RewardMainUI.showRewardMainUIForm", 0);
        }
    }
}

tEItemDetaiBtnType MainUIRewardIcons::bindButton(const std::string& name, ItemDetailTempNetMsg*) {
    // Two button names of the popup are given a role, and every other name gets none.
    return name == "but1" ? kItemBtnClaimReward : name == "aabut2" ? kItemBtnRewardExtra : kItemBtnNone;
}

void MainUIRewardIcons::btnWillCreate(tEItemDetaiBtnType type, ui::UEPButton* button, ItemDetailTempNetMsg* message) {
    // The cast also yields null for a null message, so one test covers both a missing and a
    // foreign one.
    const auto* gift = dynamic_cast<const ItemDetailRewardShow*>(message);
    if (!gift || !button) {
        return;
    }
    // Exactly one of the two buttons is visible: the claim button at a value of 0, the extra one
    // at any other.
    const bool locked = gift->rewardValue != 0;
    if (type == kItemBtnClaimReward) {
        button->setVisible(!locked);
    } else if (type == kItemBtnRewardExtra) {
        button->removeChildByTag(kButtonCaptionTag);
        button->setVisible(locked);
    }
}

void MainUIRewardIcons::btnDidClick(MenuController* popup, tEItemDetaiBtnType type, ItemDetailTempNetMsg*,
                                    NetMsgListener*) {
    if (type == kItemBtnClaimReward) {
        auto* claim = new TimeRewardGetNetMsg;
        GameWorld::ask(claim);
        // Ties the glow to this claim, so that a refusal or a loss runs the callback in claims().
        // The record still says claimable at this point, which is what lets the redraw bring the
        // glow back.
        claims().sent(kClaimable, true, claim);
        popup->setClosed();
        removeGiftGlow();
    }
}

}  // namespace velora
