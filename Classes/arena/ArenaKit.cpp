/*
 * Formats times, finds and fills common pieces of arena layouts, and runs the waiting queue that
 * arena windows share. A window queues through queueUp, which sends the request and has
 * QueueAcceptances record it with the request that would leave the queue. The record outlives the
 * window: a late answer is handed to the window if it still exists, and otherwise the queue is
 * left. Entering the game on a new link leaves a queue that an older link may have joined.
 * showWaiting opens the dialog whose callbacks count the wait, cancel it or end it.
 */
#include "Classes/arena/ArenaKit.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "Classes/app/MainController.h"
#include "Classes/arena/records/ArenaMessages.h"
#include "Classes/arena/records/ArenaRecords.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemArt.h"
#include "Classes/net/NetPackage.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/SocketController.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace arena {
namespace {

constexpr const char* kGradeSet = "game_1";
// Minutes run from 0 to 120 and then begin again: 7259 seconds give 120:59, 7260 give 00:00.
constexpr int kMinuteWrap = 121;

struct TierMark {
    const char* name;
    uint32_t tierId;
};
constexpr std::array<TierMark, 7> kTierMarks{
    {{"dw1", 53}, {"dw2", 52}, {"dw3", 51}, {"dw4", 48}, {"dw5", 47}, {"dw6", 46}, {"dw7", 74}}};

}  // namespace

std::string getTime(int seconds) {
    return vl::stringFormat("{0%02d}:{1%02d}", seconds / 60 % kMinuteWrap, seconds % 60);
}

std::string getWaitTime(double seconds) {
    constexpr int kLongestClock = (kMinuteWrap - 1) * 60 + 59;
    // Written this way round so that not-a-number also ends up as 00:00, before the cast to int.
    if (!(seconds > 0)) {
        return getTime(0);
    }
    // A value beyond int cannot be cast, so it shows the longest clock, 120:59.
    return seconds > std::numeric_limits<int>::max() ? getTime(kLongestClock) : getTime(static_cast<int>(seconds));
}

// Hours are not wrapped: 3725 seconds give 01:02:05 and 360000 give 100:00:00.
std::string clock(uint32_t seconds) {
    const auto twoDigits = [](uint32_t value) { return (value <= 9 ? "0" : "") + std::to_string(value); };
    return vl::stringFormat("{0%s}:{1%s}:{2%s}", twoDigits(seconds / 3600), twoDigits(seconds % 3600 / 60),
                            twoDigits(seconds % 60));
}

vl::UIScrollView* scrollView(const ui::NamedComponents& layout, const std::string& pane) {
    const auto* found = layout.find<vl_uiedit::UEScrollPan>(pane);
    return found ? found->getUIScrollView() : nullptr;
}

// Looked up on first use and then held by the caller's reference, so the pattern stays valid even
// if the list is cleared and drops it.
engine::Node* rowTemplate(const ui::NamedComponents& layout, engine::Ref<engine::Node>& kept, const std::string& name) {
    if (!kept) {
        kept = layout.getUEFileNode(name);
    }
    return kept.get();
}

// The copies are made and filled through callbacks that run after this returns, so the row name is
// copied into the first one, while the window is held by reference: the result must not be used
// once the window has gone.
std::unique_ptr<ui::RecycledRows> listRows(const MenuController& window, vl::UIScrollView* list, engine::Node& pattern,
                                           const std::string& row, float top,
                                           std::function<void(const ui::NamedComponents& row, int index)> fill) {
    pattern.setVisible(false);
    return std::make_unique<ui::RecycledRows>(
        list, engine::Point(pattern.getPositionX(), top),
        [&window, row](int tag) -> engine::Node* {
            return ui::UEEditDecode::getInstance()->copyWithSurface(window.getSurface(), row, tag);
        },
        [fill = std::move(fill)](engine::Node& copy, int index) { fill(ui::Descendants(&copy), index); });
}

void showGrade(const ui::NamedComponents& layout, const std::string& box, uint32_t frame) {
    if (vl::UICompoment* component = layout.getUENode(box)) {
        component->removeAllChildren();
        component->setLayerRect(atlas::frame(kGradeSet, static_cast<int>(frame)));
    }
}

// Each mark is set to shown or hidden, so a row used before for another tier keeps no stale mark.
// Id 48 shows dw4 alone, and an id not in the table shows none.
void showTier(const ui::NamedComponents& row, uint32_t tierId) {
    for (const TierMark& mark : kTierMarks) {
        row.setShown(mark.name, mark.tierId == tierId);
    }
}

void showNotice(const ui::NamedComponents& panel, const std::string& notice) {
    constexpr int kNoticeTag = 10;
    constexpr int kNoticeBorder = 8;
    constexpr int kNoticeColour = 0xFFFFFF;
    if (engine::Node* frame = panel.getUECanvas("k1")) {
        frame->removeChildByTag(kNoticeTag);
        TextShow* text = TextShow::node(static_cast<int>(frame->getContentSize().width), kNoticeBorder);
        text->setPosition(0, 5);
        text->setText(notice, kNoticeColour, vl::TextAnchor::Left);
        frame->addChild(text, 1, kNoticeTag);
    }
}

void showArrows(const ui::NamedComponents& layout, const vl::UIScrollView* view) {
    if (view && view->isEnableScrollV()) {
        layout.setShown("jt1", view->getEdgeOfTop() > 0);
        layout.setShown("jt2", view->getEdgeOfBottom() > 0);
    }
}

namespace {

void addCentred(engine::Node* box, const std::string& picture, int tag) {
    engine::Sprite* head = box ? ui::UIResourcesManage::create(picture) : nullptr;
    if (head) {
        head->setScaleY(-1);
        head->setPosition(box->getContentSize().center());
        box->addChild(head, 1, tag);
    }
}

}  // namespace

void addHead(engine::Node* box, int profession, int sex, int tag) {
    addCentred(box, UtilExt::getTargetRoleIcon(profession, sex), tag);
}

void addFace(engine::Node* box, int profession, int sex, int tag) {
    addCentred(box, UtilExt::getRoleIcon(profession, sex), tag);
}

}  // namespace arena

namespace {

constexpr TextId kWaited = arena::text(5);
constexpr TextId kTimeOverAction = arena::text(10);
constexpr MarkupTextId kTimeOverNotice{TextTable::Arena, 13};
constexpr TextId kWaitedAndExpected = arena::text(17);
constexpr TextId kUnknownWait = arena::text(18);
constexpr TextId kQueueTakenBack = arena::text(20);
// Keeps the shown wait at 120:00 at most, short of the 121 minutes at which getTime starts again
// from 00:00.
constexpr float kLongestWait = 7200;

/// The link that requests are written on now.
uint32_t currentLink() {
    const SocketController* socket = SocketController::getCurrent();
    return socket != nullptr ? socket->getLink() : 0;
}

}  // namespace

ArenaQueueWindow::ArenaQueueWindow() = default;

void ArenaQueueWindow::queueUp(NormalNetMsg* request) {
    // Cleared first: a flag left from an earlier queue would keep messageAction from leaving this
    // one.
    waitTimedOut_ = false;
    waitElapsed_ = 0;
    this->request(request);
    QueueAcceptances::instance().sent(request, *this);
}

QueueAcceptances::QueueAcceptances() : watch_([this](NormalNetMsg* request) { lost(request); }) {
    NewSendHandler::addPackageListener(SendHandler::kGameEntered, this);
    NewSendHandler::addNetMsgListener(PVPNotifyEnterFlashInfo::kResponse, this);
}

QueueAcceptances& QueueAcceptances::instance() {
    return *LoginSession::hold<QueueAcceptances>(LoginStore::arenaQueue, [] { return new QueueAcceptances; });
}

void QueueAcceptances::sent(NormalNetMsg* request, ArenaQueueWindow& window) {
    // Dropped unanswered on this link; one of an earlier link is taken back once the game is entered on this one.
    const uint32_t link = currentLink();
    std::erase_if(asked_, [&](const Asked& asked) { return !asked.request && asked.link == link; });
    // The request to leave is made now, while the window is there to make it; it may be needed
    // after the window has gone.
    asked_.push_back({request, &window, engine::Ref<NormalNetMsg>::adopt(window.quitRequest()), link});
    watch_.watch(request);
    // Heard by its id, which reaches it also once its window has gone or been told that no reply came.
    if (heard_.insert(request->getResponseType()).second) {
        // insert reports true only the first time a response type comes up, so each type gets one
        // listener however often it is asked for.
        NewSendHandler::addNetMsgListener(request->getResponseType(), this);
    }
}

void QueueAcceptances::lost(NormalNetMsg* request) {
    for (Asked& asked : asked_) {
        // Only marked, not removed: a late answer must still find its entry, and the mark tells
        // that the window has to be handed the reply.
        asked.lost = asked.lost || asked.request == request;
    }
}

void QueueAcceptances::onReceived(NetPackage* entered) {
    if (entered->getResult() != 0) {
        return;
    }
    // A request of an earlier link still here was never answered, whether it was given up before its link ended or
    // dropped with it: the server may hold the player in that queue.
    const uint32_t link = currentLink();
    engine::Ref<NormalNetMsg> leave;
    // Removes the requests sent on another link and picks up a request to leave on the way. If the
    // game is entered on link 5, one sent on link 4 goes and one sent on 5 stays, as its answer
    // can still come.
    std::erase_if(asked_, [&](const Asked& asked) {
        if (asked.link == link) {
            return false;
        }
        leave = asked.leave;
        return true;
    });
    UserData& record = *MainController::userData;
    // No unanswered request was found, but the player was already waiting: the queue accepted
    // earlier, if one is remembered, is the one to leave.
    if (!leave && record.getIsQueueMode()) {
        leave = queued_;
    }
    if (!leave) {
        return;
    }
    NewSendHandler::sendNetMsg(leave);
    record.setIsQueueMode(false);
    warn(kQueueTakenBack);
}

void QueueAcceptances::onReceived(NormalNetMsg* reply) {
    if (reply->getResponseType() == PVPNotifyEnterFlashInfo::kResponse) {
        queued_ = nullptr;  // matched: the player fights, and waits in no queue any more
        return;
    }
    const auto found = std::ranges::find_if(asked_, [&](const Asked& asked) { return asked.request == reply; });
    if (found == asked_.end()) {
        return;
    }
    // Copied before the erase makes found invalid, and erased before the window is called, which
    // may queue again and change asked_.
    const Asked asked = *found;
    asked_.erase(found);
    if (!reply->succeeded()) {
        return;  // not queued: nothing to show or to take back
    }
    if (ArenaQueueWindow* window = asked.window.get()) {
        // Kept for the case that the link ends while the player waits; entering the game again
        // then sends it.
        queued_ = asked.leave;
        if (asked.lost) {
            window->onReceived(reply);  // it no longer hears the reply itself
        }
    } else {
        NewSendHandler::sendNetMsg(asked.leave);
    }
}

void ArenaQueueWindow::showWaiting(uint32_t averageWait, uint32_t remaining, int okIcon) {
    MainController::userData->setIsQueueMode(true);
    PopUpUI2* dialog = PopUpUI2::createPopUpUI(kCancelWait, "", this, this, 0);
    dialog->setOkIcon(okIcon);
    dialog->setShowCloseButton(false);
    dialog->setCloseTime(vl::clampTo<int>(remaining));
    dialog->setTimeOverListener(this);
    dialog->enqueue();
    averageWait_ = averageWait;
}

bool ArenaQueueWindow::popUpContentChange(float seconds, int, std::string& content, std::string&) {
    waitElapsed_ = std::min(waitElapsed_ + seconds, kLongestWait);
    const std::string waited = kWaited.format(arena::getTime(static_cast<int>(waitElapsed_)));
    // An average of 0 means it is not known and shows a text in place of a time. After 90 seconds
    // the waited part reads 01:30.
    const std::string expected = averageWait_ != 0 ? arena::getWaitTime(averageWait_) : kUnknownWait.text();
    content = kWaitedAndExpected.format(waited, expected);
    return true;
}

void ArenaQueueWindow::timeOver(int) {
    PopUpUI2* notice = PopUpUI2::createPopUpUI(kTimeOverAction.text(), kTimeOverNotice.text(), this, nullptr, 0);
    if (const int icon = timeOverIcon(); icon != 0) {
        notice->setOkIcon(icon);
    }
    notice->enqueue();
    // From here messageAction sends no request to leave when the expired dialog is closed.
    waitTimedOut_ = true;
    MainController::userData->setIsQueueMode(false);
}

void ArenaQueueWindow::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    if ((action == kCancelWait || action == "close") && !waitTimedOut_) {
        NewSendHandler::sendNetMsg(quitRequest());
        MainController::userData->setIsQueueMode(false);
    }
}

}  // namespace velora
