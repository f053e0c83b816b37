/*
 * Runs the window of one producing plot, from the request for its details to the award for its
 * harvest. initSelf lays out the window and sends the first request; fillUI then starts a
 * countdown, or tries to collect at once if no time is left. When the timer fires or the player
 * pays, a time sync goes out, and a reply of zero seconds leads on to the collect request.
 * onCollected shows the award and asks for the details again, which begins the next round.
 * detailMsg_ and remaining_ carry the state between these steps, and syncPending_ drops a second
 * sync while one is out.
 */
#include "Classes/territory/TerritoryChildUI.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/shop/recharge/RechargeNode.h"
#include "Classes/territory/TerritoryAwardUI.h"
#include "Classes/territory/TerritoryHarvestParticle.h"
#include "platform/engine/base/Log.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

constexpr const char* kLayout = "lingdi/ui_ld_all.gui.xml";
constexpr const char* kCollectButton = "fh1";
constexpr const char* kRechargeButton = "fh2";
constexpr const char* kPricePanel = "an";
constexpr const char* kGoodsRow = "nkf";
constexpr const char* kGoodsCell = "tu1";
constexpr int kFirstCellTag = 99;
constexpr int kMostCells = 4;

// The topics of `getString`.
constexpr int kTitleFrame = 0;
constexpr int kTitle = 2;
constexpr int kBackdrop = 6;
constexpr int kCollectCaptionFrame = 9;
constexpr int kPicture = 10;
// A plot of type 3 reads this topic as territoryText(11 * 10 + 3 - 1), that is entry 112.
constexpr int kHint = 11;

constexpr float kShakeSeconds = 1.5f;
constexpr int kShakeJolts = 3;
constexpr int kHarvestParticles = 15;

}  // namespace

// getUIType is pure virtual, so this work cannot sit in the constructor; createUI calls it once
// the object is complete.
bool TerritoryChildUI::initSelf() {
    if (!openAtTouch(kLayout)) {
        return false;
    }
    // A plot stands over the manor's screen, which is not in play until it closes.
    WindowShade::layUnder(*this);
    dress();
    for (const char* hidden : {kRechargeButton, "wzk1", "tsk", "nh1", kPricePanel, kGoodsRow}) {
        setShown(hidden, false);
    }
    setShown("wzk", true);
    scheduleUpdate();
    reqUIDetail();
    return true;
}

void TerritoryChildUI::dress() {
    setAtlasFrame("bt", getString(kTitleFrame));
    setText("tex", getString(kTitle));
    setPicture("dt", getString(kBackdrop).text());
    addPicture(*this, "tb", getString(kPicture).text());
    setEnabled("tb", false);
    setShown("tb", true);
    setText("nh1", getString(kHint));

    if (auto* button = find<vl_uiedit::UEButton>(kCollectButton)) {
        // This topic's text holds a number, the caption's frame in the atlas, so it is parsed
        // instead of shown.
        const auto frame = static_cast<uint16_t>(vl::stringToInt(getString(kCollectCaptionFrame).text()));
        ui::UEEditDecode& decoder = *ui::UEEditDecode::getInstance();
        button->setImgTextDown(decoder.createUILayerImageFromAtlas(kGameAtlas, kCaptionSet, frame));
        button->setImgTextUp(decoder.createUILayerImageFromAtlas(kGameAtlas, kCaptionSet, frame));
    }
}

// Draws the countdown and nothing more: the sync at its end comes from the timer set in
// scheduleTimeUp. The cap of 1e9 keeps the value inside the range of uint32_t, beyond which the
// conversion from float is undefined.
void TerritoryChildUI::update(float seconds) {
    remaining_ = std::max(0.0f, remaining_ - seconds);
    if (remaining_ > 0) {
        setText("tex1", getTime(static_cast<uint32_t>(std::min(remaining_, 1e9f))));
    }
}

void TerritoryChildUI::reqUIDetail(bool wait) {
    // The type is filled in here because the virtual getUIType cannot be asked while the members
    // are being initialised.
    detailMsg_->uiType = getUIType();
    NewSendHandler::sendNetMsg(detailMsg_, this, wait, true);
}

void TerritoryChildUI::reqTimeSYN(uint8_t kind) {
    // Tests and sets the flag in one step, so a touch on the button while the timer's sync is out
    // sends nothing.
    if (!std::exchange(syncPending_, true)) {
        setCollectType(kind);
        auto* sync = new NetMsgTEChildUITimeSyn(getUIType(), kind);
        request(sync);
        syncWatch_.watch(sync);
    }
}

// A countdown that has run out here is not enough: with remaining_ at 0 and ripe at 0, the plot
// still waits for the server's word.
bool TerritoryChildUI::canCollect() const {
    return remaining_ <= 0 && detailMsg_->ripe == 1;
}

void TerritoryChildUI::reqCollect() {
    if (canCollect()) {
        request(new NetMsgTEChildUICollect(getUIType()));
    }
}

void TerritoryChildUI::onReceived(NormalNetMsg* message) {
    if (message->succeeded()) {
        message->dispatchTo(this, &TerritoryChildUI::fillUI, &TerritoryChildUI::onSynchronised,
                            &TerritoryChildUI::onCollected);
    }
    // Cleared for a refused sync too, otherwise every later one would be dropped.
    if (message->as<NetMsgTEChildUITimeSyn>()) {
        syncPending_ = false;
    }
}

void TerritoryChildUI::fillUI(NetMsgTEChildUI& detail) {
    setShown(kPricePanel, true);
    setShown(kGoodsRow, true);
    detail.setIsInited(true);
    showProfit(detail.items);
    setText("dj1", detail.level);
    setText("hfs", Money{detail.fastCost});
    remaining_ = static_cast<float>(detail.seconds);
    remaining_ > 0 ? scheduleTimeUp(remaining_) : reqCollect();
}

void TerritoryChildUI::onSynchronised(NetMsgTEChildUITimeSyn& reply) {
    remaining_ = static_cast<float>(reply.seconds);
    detailMsg_->seconds = reply.seconds;
    detailMsg_->syncValue1 = reply.syncValue1;
    detailMsg_->syncValue2 = reply.syncValue2;
    // Both remaining_ and ripe must be set before reqCollect, which checks them through canCollect
    // and does nothing if either is stale. A reply of 0 seconds gives ripe 1 and collects; a reply
    // of 30 gives ripe 0 and a new timer of 30 seconds.
    detailMsg_->ripe = reply.seconds == 0;
    if (reply.seconds == 0) {
        reqCollect();
        changeBadge(1);
    } else {
        scheduleTimeUp(remaining_);
    }
}

void TerritoryChildUI::onCollected(NetMsgTEChildUICollect& reply) {
    changeBadge(-1);
    // Stored before showAward, which reads the reply from this member.
    lastCollect_ = &reply;
    showAward();
    reqUIDetail();
    syncPending_ = false;
}

// The old timer goes first, so the latest answer counts: after 60 seconds from the details and 45
// from a sync, the one of 45 is left.
void TerritoryChildUI::scheduleTimeUp(float seconds) {
    unscheduleTimeUp();
    scheduleOnce(&TerritoryChildUI::onTimeUp, seconds);
}

void TerritoryChildUI::showProfit(const std::vector<TerritoryProfitItem>& items) {
    auto* row = getUENode(kGoodsRow);
    if (!row || !getUENode(kGoodsCell)) {
        return;
    }
    setShown(kGoodsCell, false);
    const std::vector<engine::Point> places = getItemPositon(items.size());
    // Runs through all four tags, 99 to 102, even for fewer items, so that cells of an earlier
    // reply are removed as well.
    for (int index = 0; index < kMostCells; ++index) {
        row->removeChildByTag(kFirstCellTag + index);
        if (auto* cell = index < std::ssize(items) ? copyTemplate(kGoodsCell, index) : nullptr) {
            cell->setAnchorPoint({0.5f, 0});
            cell->setPosition(places[index]);
            // Replaces the tag given by copyTemplate with the one that removeChildByTag looks for
            // at the next refresh.
            cell->setTag(kFirstCellTag + index);
            cell->setEnable(true);
            cell->setVisible(true);
            addItemCell(cell, items[index]);
            row->addChild(cell);
        }
    }
}

// Spreads the cells evenly with a gap at both ends: a row 300 wide with two items has a step of
// 300 / 3 = 100 and places at 100 and 200. Both nodes must exist, which showProfit checks before
// calling.
std::vector<engine::Point> TerritoryChildUI::getItemPositon(size_t count) const {
    const float step = getUENode(kGoodsRow)->getContentSize().width / static_cast<float>(count + 1);
    std::vector<engine::Point> places;
    for (size_t place = 1; place <= count; ++place) {
        places.emplace_back(step * static_cast<float>(place), getUENode(kGoodsCell)->getPositionY());
    }
    return places;
}

void TerritoryChildUI::showAward() {
    if (auto* award = TerritoryAwardUI::create(!lastCollect_->extraItems.empty())) {
        award->refreshContent(lastCollect_);
        showChild(award);
    }
    setEnabled(kCollectButton, true);
    if (!lastCollect_->message.empty()) {
        warn(lastCollect_->message);
    }
}

void TerritoryChildUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == kCollectButton) {
        reqTimeSYN(NetMsgTEChildUITimeSyn::kPayToCollect);
    } else if (name == kRechargeButton) {
        GameScene* scene = GameScene::getInstance();
        if (RechargeOfficial* recharge = scene ? RechargeNode::create(0) : nullptr) {
            scene->addUIComponent(recharge, true);
        }
    }
}

// A confirmed action takes the same route as the collect button, through a sync of the paying
// kind.
void TerritoryChildUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == "fastCollect") {
        reqTimeSYN(NetMsgTEChildUITimeSyn::kPayToCollect);
    }
}

// A detector armed earlier is destroyed and replaced by the new one.
void TerritoryChildUI::initOperation() {
    shakeDetector_ = std::make_unique<ShakeMobile>();
    shakeDetector_->setProperty(kShakeSeconds, kShakeJolts);
    engine::log("shake: armed for %d jolts in %f s", kShakeJolts, kShakeSeconds);
}

void TerritoryChildUI::destroyOperation() {
    shakeDetector_.reset();
    engine::log("shake: disarmed");
}

void TerritoryChildUI::onNotificated(engine::Object* object) {
    if (dynamic_cast<NotificationShakeOk*>(object)) {
        engine::log("shake: collecting");
        reqCollect();
        playAnim(getUIType(), kHarvestParticles);
        playSound(Sound::Harvest);
    }
}

void TerritoryChildUI::playAnim(int type, int count) {
    addChild(TerritoryHarvestParticle::create(type, count));
}

}  // namespace velora
