/*
 * Shows the rewards for time spent online and counts the time on between replies. A reply replaces
 * the rewards and both times and sets elapsed_ back to 0; the one-second timer then adds to
 * elapsed_ and derives both clocks from it. When the countdown has run out, or a claim has
 * succeeded, the whole state is requested again instead of being changed locally. While such a
 * request is open, waiting_ holds the clocks still.
 */
#include "Classes/quests/rewards/OnlineRewardMainUI.h"

#include "Classes/app/GameScene.h"
#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/records/AwardMessages.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "lingjiang/ui_zaixianlingjiang.gui.xml";
constexpr const char* kCell = "1";
constexpr const char* kTotalTime = "ljzx1";
constexpr const char* kTimeLeft = "sysj1";
constexpr const char* kClaimButton = "getbt1";
constexpr int kFunction = 4630;
constexpr uint8_t kShade = 220;
/// Lets the server's clock run out too.
constexpr float kGraceSeconds = 1;

// Any other status shows neither the check mark nor the claimed mark in its cell.
enum Status : uint8_t { kClaimed = 1, kClaimable = 2 };

const NativeScreen kRoute({kFunction}, [](const ScreenRequest&) { return OnlineRewardMainUI::create(); });

}  // namespace

// Both are defined here because the header only declares RecycledRows, and destroying the
// unique_ptr to it needs the complete type.
OnlineRewardMainUI::OnlineRewardMainUI() = default;
OnlineRewardMainUI::~OnlineRewardMainUI() = default;

bool OnlineRewardMainUI::init() {
    WindowShade::layUnder(*this, kShade);
    if (!loadLayout(kLayout)) {
        return false;
    }
    setTag(kFunction);
    NewSendHandler::listenTo<OnlineRewardInfoNetMsg, OnlineRewardGetNetMsg>(this);
    growFromTouch();
    UIUtils::setEnableUENode(getSurface(), "waink", false, true);
    // Until the first reply there is nothing to claim, so the window opens with the claim button
    // hidden.
    setGetBtnStatus(false);
    setShown(kCell, false);
    reqRereshRewardList();
    schedule(&OnlineRewardMainUI::updateViewTime, 1.0f);
    return true;
}

// The request is also handed to the watch, which clears waiting_ if no answer comes; without that
// the clocks would stand still for good.
NormalNetMsg* OnlineRewardMainUI::reqRereshRewardList(bool wait) {
    auto* refresh = new OnlineRewardInfoNetMsg;
    request(refresh, wait);
    refreshWatch_.watch(refresh);
    waiting_ = true;
    return refresh;
}

void OnlineRewardMainUI::onReceived(NormalNetMsg* message) {
    if (const auto* state = message->as<OnlineRewardInfoNetMsg>()) {
        // Cleared for a refused reply too. The old figures then stay and the clocks go on from
        // them, so an overdue countdown asks again at the next tick.
        waiting_ = false;
        if (state->succeeded()) {
            totalOnline_ = static_cast<float>(state->getTotalOnlineTime());
            timeLeft_ = static_cast<float>(state->getLeftTime());
            elapsed_ = 0;
            setRewardItemList(state->getRewardItemArr());
            refreshUI();
        }
    } else if (message->as<OnlineRewardGetNetMsg>() && message->succeeded()) {
        reqRereshRewardList();
    }
}

// Runs after the rewards and times are stored, since it reads only those. It is const, yet builds
// the cells on first use, which is why cells_ is mutable.
void OnlineRewardMainUI::refreshUI() const {
    setText(kTotalTime, UIUtils::standardTimeWithSeccons(totalOnline_));
    setText(kTimeLeft, UIUtils::standardTimeWithSeccons(timeLeft_));
    setShown(kTimeLeft, timeLeft_ > 0);
    setShown("sysj", timeLeft_ > 0);
    setGetBtnStatus(false);

    vl::UIScrollView* row = quests::scrollView(*this, "hd");
    engine::Node* pattern = getUENode(kCell);
    if (!row || !pattern) {
        return;
    }
    // The cells lie side by side, each as wide as the first; only those in view are built. Every cell is a copy: the
    // template stays hidden and answers to no index.
    if (!cells_) {
        pattern->setTag(engine::Node::kNoTag);
        cells_ = std::make_unique<ui::RecycledRows>(
            row, engine::Point(),
            [this](int tag) -> engine::Node* {
                return ui::UEEditDecode::getInstance()->copyWithSurface(getSurface(), kCell, tag);
            },
            [this](engine::Node& cell, int index) {
                // An index past the end of the list leaves the cell as it is.
                if (index < std::ssize(rewards_)) {
                    setRewardListItem(ui::Descendants(&cell), rewards_[static_cast<size_t>(index)]);
                }
            });
        cells_->setPages(1, 0);
    }
    cells_->setCount(static_cast<int>(rewards_.size()));
    const bool claimable =
        std::ranges::any_of(rewards_, [](const auto& reward) { return reward.getStatus() == kClaimable; });
    // A claimable reward is not enough: with 40 seconds left the claim button stays hidden, and it
    // appears only once the server reports 0.
    setGetBtnStatus(claimable && timeLeft_ == 0);
}

void OnlineRewardMainUI::setRewardListItem(const ui::NamedComponents& cell, const OnlineRewardItem& reward) const {
    cell.setChecked("bt1", reward.getStatus() == kClaimable);
    cell.setEnabled("bt1", false);
    cell.setText("tx1", reward.getName());
    cell.setEnabled("wp", false);
    // Cells are reused for other rewards, so the item shown before is removed first. The count is
    // clamped because the item display takes an int.
    quests::addCentred(
        quests::emptied(cell, "wp"),
        ItemShow::createFor(reward.getIconId(), vl::clampTo<int>(reward.getCount()), reward.getQuality()));
    cell.setText("tx2", reward.getTimeStr());
    cell.setShown("lq", reward.getStatus() == kClaimed);
}

void OnlineRewardMainUI::setGetBtnStatus(bool claimable) const {
    setShown(kClaimButton, claimable);
    setShown("getbt2", !claimable);
}

// With 10 seconds left and ticks of exactly one second, the countdown shows 0 at the tenth tick.
// The eleventh gives -1, which is still within the grace, and the twelfth gives -2 and sends the
// request.
void OnlineRewardMainUI::updateViewTime(float seconds) {
    if (waiting_) {
        return;
    }
    elapsed_ += seconds;
    setText(kTotalTime, UIUtils::standardTimeWithSeccons(totalOnline_ + elapsed_));
    // Zero means that no countdown runs, so only the total goes on.
    if (timeLeft_ == 0) {
        return;
    }
    if (const float remaining = timeLeft_ - elapsed_; remaining >= 0) {
        setText(kTimeLeft, UIUtils::standardTimeWithSeccons(remaining));
    } else if (remaining < -kGraceSeconds) {
        reqRereshRewardList();
    }
}

void OnlineRewardMainUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (name == kClaimButton) {
        // Nothing changes on screen yet; the successful reply leads to a refresh, which redraws
        // the cells.
        request(new OnlineRewardGetNetMsg);
    } else if (const size_t index = component->getTag(); name == "nk" && index < rewards_.size()) {
        // The tag serves as the index into the rewards. As a size_t, a negative tag becomes a huge
        // number and fails the range check above.
        openWindow(
            ItemDetail::create(new ItemDetailAchieve(rewards_[index].getId(), rewards_[index].getIsBind()), this));
    }
}

}  // namespace velora
