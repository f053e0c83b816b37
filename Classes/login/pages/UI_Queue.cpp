/*
 * Shows the place in the line and the time left. Both are static values, so setQueueUI can store
 * them before a page exists, and init picks them up through refreshContent. The server's name is
 * written once, in init.
 */
#include "Classes/login/pages/UI_Queue.h"

#include "Classes/gameui/util/UtilExt.h"
#include "Classes/login/account/AccountData.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr const char* kLayout = "denglu/ui_paidui.gui.xml";
constexpr const char* kServerLabel = "1";
constexpr const char* kPlaceLabel = "2";
constexpr const char* kTimeLabel = "3";

constexpr TextId kServerIsFull{TextTable::Login, 20};
constexpr TextId kPlaceInLine{TextTable::Login, 21};
constexpr TextId kTimeLeft{TextTable::Login, 22};

}  // namespace

void UI_Queue::setQueueUI(uint32_t place, uint32_t secondsLeft) {
    sm_uPosInQueue = place;
    sm_uLeftTime = secondsLeft;
}

bool UI_Queue::init() {
    if (!loadLayout(kLayout)) {
        return false;
    }
    setText(kServerLabel, kServerIsFull.format(accountData().getCurrentLoginServerInfo()->getSvrName()));
    refreshContent();
    growFromCentre();
    return true;
}

void UI_Queue::refreshContent() {
    const uint32_t place = sm_uPosInQueue;
    const uint32_t secondsLeft = sm_uLeftTime;
    // The count is unsigned but is passed on as an int, so it is clamped: 3000000000 seconds
    // becomes 2147483647 instead of turning negative.
    const std::string time =
        UtilExt::secondToString(vl::clampTo<int>(secondsLeft), kTimeUnitSecond, kTimeLanguageChinese, kTimeUnitHour);
    setText(kPlaceLabel, kPlaceInLine.format(place));
    setText(kTimeLabel, kTimeLeft.format(time));
}

void UI_Queue::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        // The listener is told of the cancel first, and the page closes after that.
        tell(&Listener::onTryCancelQueue);
        setClosed();
    }
}

}  // namespace velora
