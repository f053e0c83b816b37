/*
 * Runs two small windows about fallen mercenaries. The first shows a price and a countdown fed by
 * notifications, and closes when the time is up, when the player declines or once a revive request
 * has been handed over. The second only shows its layout and closes on its button.
 */
#include "Classes/mercenaries/MercenaryReborn.h"

#include "Classes/mercenaries/records/MercenaryCareMessages.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {

namespace {

constexpr const char* kOfferLayout = "yongbing/ui_yongbing_fh.gui.xml";
constexpr const char* kNoticeLayout = "yongzhe/ui_yongzhe_ybfh.gui.xml";
constexpr const char* kCloseButton = "but2";

}  // namespace

bool MercenaryRebornFromMainUI::init(uint32_t price, uint64_t mercenaryId, int32_t dungeonId) {
    mercenaryId_ = mercenaryId;
    dungeonId_ = dungeonId;
    if (!loadLayout(kOfferLayout)) {
        return false;
    }
    setText("hfs", Money{price});
    setText("tx2", Money{price});
    // Comes after the layout is loaded, so the first countdown finds its text in place. Until then
    // the layout's own text shows.
    observeNotifications(this, &MercenaryRebornFromMainUI::updateTime);
    growFromTouch();
    return true;
}

void MercenaryRebornFromMainUI::updateTime(NotificationMercenaryRebornUpdated& countdown) {
    // At zero there is no wait left to buy off, so the offer goes away.
    if (countdown.secondsLeft <= 0) {
        setClosed();
        return;
    }
    // The server's revive time may not fit in an int, nor in 64 bits: beyond them it shows as the longest.
    const auto seconds = vl::clampTo<int64_t>(countdown.secondsLeft);
    // 3725 seconds show as 01:02:05. The hours are not wrapped into days, so 100 hours show as
    // 100:00:00.
    setText("tx5", vl::stringFormat("{0%02d}:{1%02d}:{2%02d}", seconds / 3600, seconds / 60 % 60, seconds % 60));
}

void MercenaryRebornFromMainUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "fh") {
        // The default id of 0 means outside a dungeon, and that request carries only the
        // mercenary's id.
        if (dungeonId_ >= 1) {
            requestAndLeave(new MercenaryReliveNetMsgInHero(mercenaryId_, dungeonId_), false);
        } else {
            requestAndLeave(new MercenaryReliveNetMsg(mercenaryId_), false);
        }
        // The window does not wait for the server's answer.
        setClosed();
    } else if (name == kCloseButton) {
        setClosed();
    }
}

bool MercenaryRebornMessage::init() {
    if (!loadLayout(kNoticeLayout)) {
        return false;
    }
    growFromTouch();
    return true;
}

void MercenaryRebornMessage::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == kCloseButton) {
        setClosed();
    }
}

}  // namespace velora
