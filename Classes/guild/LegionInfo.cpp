/*
 * Fills the guild's summary tab from a server reply and lets the notice be edited in place. init
 * loads the layout, lays a text area into the notice frame and sends the request; the reply is
 * kept in info_ and painted by initUIWithData. info_.bulletin is the notice last received from the
 * server: the end of an edit is compared with it, and a refused change is undone from it. The
 * buttons open the contribution window or ask to enter or leave the guild's map, and the badge
 * follows the player's notifications.
 */
#include "Classes/guild/LegionInfo.h"

#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/widgets/TextInputUI.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/guild/LegionContribute.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/world/navigation/LeaveMapMessages.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIStage.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuan_xinxi.gui.xml";
constexpr const char* kNoticeFrame = "wzk";
constexpr const char* kNoticeFont = "fonts/123.ttf";
constexpr int kNoticeMargin = 10;
constexpr int kNoticeFontSize = 18;
constexpr int kMostNoticeCharacters = 80;

// The formatter writes a figure without a sign whole, not as a negative one.
std::string number(uint32_t value) {
    return vl::stringFormat("{0%d}", value);
}

std::string pair(uint32_t first, uint32_t second) {
    return vl::stringFormat("{0%d}/{1%d}", first, second);
}

}  // namespace

LegionInfo* LegionInfo::create() {
    return engine::initialised(new LegionInfo, &LegionInfo::init);
}

LegionInfo::LegionInfo() {
    NewSendHandler::listenTo<LegionInfoNetMsg, LegionBulletinNetMsg, LegionMapEnterNetMsg, LegionMapLeaveNetMsg>(this);
    observeNotifications(this, &LegionInfo::onBadge);
}

bool LegionInfo::init() {
    if (!loadLayout(kLayout)) {
        return false;
    }
    setEnabled("root", false);
    if (ui::UEPCanvas* frame = getUECanvas(kNoticeFrame)) {
        // The margin comes off both sides, so a frame 300 wide gets an area of 300 - 2 * 10 = 280,
        // set in by 10.
        TextInputAreaUI* area =
            TextInputAreaUI::node(frame->getWidth() - 2 * kNoticeMargin, frame->getHeigh() - 2 * kNoticeMargin);
        area->setPosition(kNoticeMargin, kNoticeMargin);
        area->setStyle(UtilExt::getColor(0xFFFFFF, 255), kNoticeFont, kNoticeFontSize, vl::TextAnchor::Left);
        area->setTextSize(kMostNoticeCharacters);
        area->setEnable(true);
        area->addIMEListener(this);
        frame->addComponent(area);
        // Kept as a weak reference, since a layout without the notice frame leaves it empty; each
        // use below tests it first.
        noticeInput_ = area;
    }
    request(new LegionInfoNetMsg);
    // Notifications tell only of changes from now on, so the count already on record is shown by
    // hand.
    updateCornerInfo(kCornerTypeLegionContribution, hud::record().getCornerInfo(kCornerTypeLegionContribution));
    return true;
}

void LegionInfo::refreshData() {
    requestQuietly(new LegionInfoNetMsg);
}

void LegionInfo::onReceived(NormalNetMsg* message) {
    // Without its data the tab has nothing to show, so a refusal closes it. The other requests
    // leave it open when they fail.
    if (message->as<LegionInfoNetMsg>() && !message->succeeded()) {
        setClosed();
    } else if (auto* bulletin = message->as<LegionBulletinNetMsg>(); bulletin && !bulletin->succeeded()) {
        // The refused text is still in the area; the last notice received replaces it. That also
        // makes the two equal again, so ending another edit without a change sends nothing.
        if (noticeInput_) {
            noticeInput_->setString(info_.bulletin);
        }
    } else if (message->succeeded()) {
        // Only the information and the notice have handlers here; a successful map message changes
        // nothing in this window.
        message->dispatchTo(this, &LegionInfo::onInfo, &LegionInfo::onBulletin);
    }
}

void LegionInfo::onInfo(LegionInfoNetMsg& reply) {
    // The copy has to be in place before any edit ends, because detachWithIME compares the typed
    // text with info_.bulletin.
    info_ = reply.getInfoData();
    initUIWithData(info_);
}

void LegionInfo::initUIWithData(const LegionInfoData& data) {
    setPicture("hz", guild::largeEmblem(data.icon));
    setText("mz", data.name);
    setText("rolelevel1", number(data.level));
    setText("exp1", pair(data.expCur, data.expMax));
    setGauge("exp", static_cast<float>(data.expCur), static_cast<float>(data.expMax));
    setText("b1", pair(data.memberCur, data.memberMax));
    setText("b2", Money{data.money});
    setText("d1", data.rankName);
    setText("d2", Money{data.contribu});
    // Shows what is left of the allowance, not what is used: 30 of 100 gives "70/100". The min
    // holds the result at 0 when more than the maximum is used; 120 of 100 would otherwise go
    // below zero and print as a huge unsigned figure.
    setText("d4", pair(data.ctbMax - std::min(data.ctbCur, data.ctbMax), data.ctbMax));
    if (noticeInput_) {
        noticeInput_->setString(data.bulletin);
        // The area starts out enabled in init; the reply takes editing away from a player without
        // the right.
        if (!guild::hasRight(guild::kNoticeRight)) {
            noticeInput_->setEnable(false);
        }
    }
    // Exactly one of the two is shown: "an2" asks to enter the guild's map and "an3" to leave it.
    setShown("an2", !guild::isOnGuildMap());
    setShown("an3", guild::isOnGuildMap());
}

void LegionInfo::onBulletin(LegionBulletinNetMsg& reply) {
    // Only the reply moves the stored notice on. Until then info_ holds the old one, ready to be
    // put back on a refusal.
    info_.bulletin = reply.getRcvBulletin();
    if (noticeInput_) {
        noticeInput_->setString(info_.bulletin);
    }
}

void LegionInfo::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == "bj" && noticeInput_) {
        // Through the focus, so that a touch elsewhere ends the edit and sends it.
        if (vl::UIStage* stage = noticeInput_->getUIStage()) {
            stage->setFocuse(noticeInput_.get());
        } else {
            // Without a stage there is no focus to set, so the input is attached directly.
            noticeInput_->attachWithIME();
        }
    } else if (name == "an1") {
        if (LegionContribute* window = LegionContribute::create(this)) {
            addComponent(window, false);
        }
    } else if (name == "an2") {
        request(new LegionMapEnterNetMsg);
    } else if (name == "an3") {
        request(new LegionMapLeaveNetMsg);
    }
}

void LegionInfo::detachWithIME(vl::UICompoment* input) {
    auto* area = dynamic_cast<TextInputAreaUI*>(input);
    // An edit that ends on the same text costs no request. info_.bulletin is not touched here;
    // onBulletin sets it once the server agrees.
    if (!area || area->getString() == info_.bulletin) {
        return;
    }
    request(new LegionBulletinNetMsg(area->getString()));
}

void LegionInfo::updateCornerInfo(int badgeId, int count) {
    // The constructor already subscribes to badges, so one may arrive before the layout is loaded;
    // without a surface there is nothing to show it on.
    if (getSurface() && badgeId == kCornerTypeLegionContribution) {
        setShown("xbt1", count >= 1);
    }
}

void LegionInfo::onBadge(NotificationCornerInfoUpdated& badge) {
    updateCornerInfo(badge.cornerType, badge.value);
}

}  // namespace velora
