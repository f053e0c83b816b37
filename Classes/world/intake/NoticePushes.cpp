/*
 * Turns pushes about tips, badges, mail, friends, fees and rewards into changes of the player's
 * record, of the HUD and of the dialog queue. The world makes a short-lived handler object for a
 * single message, and that object passes the message on to the method that takes its type. What
 * must last is written to the user record or the world, since the object is gone once the call
 * returns. Badge counts from every source meet in one setter, which keeps them in range.
 */
#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/PopUpNodeWithLink.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/MainUIShortcutBar.h"
#include "Classes/gameui/text/SpanMarkup.h"
#include "Classes/net/notices/FeeMessages.h"
#include "Classes/net/notices/PromptMessages.h"
#include "Classes/net/notices/RewardMessages.h"
#include "Classes/net/role/ProgressMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/AwardMessages.h"
#include "Classes/quests/rewards/MainUIRewardIcons.h"
#include "Classes/shop/records/FirstRechargeMessages.h"
#include "Classes/shop/records/RechargeMessages.h"
#include "Classes/social/records/ChatMessages.h"
#include "Classes/social/records/FriendMessages.h"
#include "Classes/social/records/MailMessages.h"
#include "Classes/world/GameWorld.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr SpanTextId kFriendInvitation{TextTable::Friend, 71};
constexpr Sound kNewMail{66};
constexpr int kInvitationPriority = 1;

// These values are compared with the count type read from the message, so they cannot be
// renumbered on this side alone.
enum BadgeChange : uint8_t { kSetBadge = 0, kRaiseBadge = 1, kLowerBadge = 2 };
// These three badges get their counts from messages of their own, besides any change that names
// their id in onBadge.
constexpr uint32_t kFriendBadge = 40;
constexpr uint32_t kMailBadge = 41;
constexpr uint32_t kAchievementBadge = 104;

}  // namespace

/// Tips, badges, mail, friends, fees and the icons of rewards.
class GameWorld::NoticePushes {
public:
    explicit NoticePushes(GameWorld& world) : world_(world) {}

    // The result is checked before the dispatch, so no handler below has to check it again. A new
    // handler runs only once it is listed here.
    bool receive(NormalNetMsg& message) {
        using Self = NoticePushes;
        return message.succeeded() &&
               message.dispatchTo(
                   this, &Self::onTip, &Self::onBroadcast, &Self::onBadge, &Self::onAchievements, &Self::onMailCount,
                   &Self::onMailPrice, &Self::onFriendRequests, &Self::onFriendInvitation, &Self::onFriendReply,
                   &Self::onInvitedFriend, &Self::onRecharged, &Self::onFee, &Self::onPrompt, &Self::onTimeReward,
                   &Self::onTimeRewardTaken, &Self::onDailyButton, &Self::onLoginReward, &Self::onFirstRecharge);
    }

private:
    void onTip(TipMessageNetMsg& tip) {
        if (!tip.getContentTxt().empty()) {
            warn(tip.getContentTxt());
        }
    }

    void onBroadcast(MsgBoardCastNetMsg& broadcast) {
        if (GameScene* scene = GameScene::getInstance(); scene && !broadcast.getText().empty()) {
            scene->postMessage(broadcast.getText(), false, 0);
        }
    }

    // Badges

    void onBadge(CornerInfoNetMsg& change) {
        const uint32_t id = change.getCornerId();
        // Wide enough for any count and change: a sum beyond a badge's count holds at its most, and one below at none.
        const int64_t before = record_.getCornerInfo(id);
        // With 3 on the badge, a raise by 2 passes on 5, and a lowering by 5 passes on -2, which
        // setBadge stores as 0.
        switch (change.getCountType()) {
            case kSetBadge:
                return setBadge(id, change.getCount());
            case kRaiseBadge:
                return setBadge(id, before + change.getCount());
            case kLowerBadge:
                return setBadge(id, before - change.getCount());
            // An unknown kind of change leaves the badge as it was.
            default:
                return;
        }
    }

    // Callers may pass a raw sum or difference. It is first narrowed to 32 bits, so that
    // 3000000000 becomes 2147483647 rather than wrapping to a negative number, and then raised to
    // 0 if it is below.
    void setBadge(uint32_t id, int64_t count) {
        record_.setCornerInfo(id, std::max(vl::clampTo<int32_t>(count), 0), true);
    }

    void onAchievements(GetAchieveNetMsg& count) {
        record_.setAchieveNum(vl::clampTo<int32_t>(count.getAchieveNum()));
        // The count goes in as it came, since setBadge does its own clamping.
        setBadge(kAchievementBadge, count.getAchieveNum());
    }

    // Mail and friends

    void onMailPrice(MailSendPriceNetMsg& reply) { record_.setMailPrice(vl::clampTo<int32_t>(reply.getPrice())); }
    // The server's word on the player's own answer (a friend made, or an invitation declined) went as he asked: it is
    // told in the yellow of good news rather than in the red that it was meant to be told in, which reads as a failure.
    void onFriendReply(FriendReplyNetMsg& reply) { tellGoodNews(reply.getWarningText()); }
    /// The world hears only the invitations that its own dialogs asked for: the server's word that it went.
    void onInvitedFriend(FriendInviteNetMsg& invitation) { tellGoodNews(invitation.getWarningText()); }

    void onMailCount(NewMailNetMsg& mail) {
        const uint16_t unread = mail.getNum();
        // This must be asked before the new count is stored, or the count would be compared with
        // itself and the sound never play. Going from 2 unread to 5 plays it; going from 5 to 1,
        // or getting the same count again, is silent.
        if (unread > record_.getNewMailNum() && !record_.getDemoStory()) {
            playSound(kNewMail);
        }
        record_.setNewMailNum(unread);
        setBadge(kMailBadge, mail.getNum());
        world_.updateSuperscript();
    }

    // As with mail, the count and its badge are both stored before the world updates its
    // superscript.
    void onFriendRequests(FriendInfoNumNetMsg& requests) {
        record_.setFriendInfoNum(requests.getInfoNum());
        setBadge(kFriendBadge, requests.getInfoNum());
        world_.updateSuperscript();
    }

    void onFriendInvitation(FriendInvitePopupNetMsg& message) {
        // The dialog is answered after this call has returned, so the message itself is handed on
        // through one Ref, shared by both answers and the link.
        const engine::Ref<FriendInvitePopupNetMsg> invitation = &message;
        PopUpNodeWithLink* dialog = PopUpNodeWithLink::createPopUpUI(
            "friendInvite", "friendInviteBack", formatSpans(kFriendInvitation, OutsideText{message.getName()}), &world_,
            &world_);
        dialog->setOKActionData(invitation);
        dialog->setCancelActionData(invitation);
        dialog->setLinkData(invitation);
        dialog->enqueue(DialogFrom::player, kInvitationPriority);
    }

    // Money

    void onRecharged(RechargeResultNetMsg& result) {
        // No target is passed here, unlike the other dialogs of this class, which give the world:
        // this one only reports.
        PopUpUI::createPopUpUI("recharge_result", "", result.getResultInfo(), nullptr)->enqueue();
    }

    void onFee(FeeNoticeNetMsg& notice) {
        record_.setFeeInfo(notice.takeFeeInfo());
        // The fee is read back from the record, where it has just been put; if there is none, no
        // dialog opens.
        if (const FeeInfo* fee = record_.getFeeInfo()) {
            PopUpUI::createPopUpUI("feeok", "feeback", fee->getInfo(), &world_)->enqueue();
        }
    }

    /// Offers a screen, or the run to the NPC who has it.
    void onPrompt(OpenRechargeNetMsg& prompt) {
        const bool runs = prompt.getHasPos() == 1;
        // Either a text or an icon on the right button is enough to offer a refusal.
        const bool canCancel = !prompt.getBtnRightText().empty() || prompt.getBtnRightIcon() != 0;
        // The screen's number travels inside the action's name: 594 gives "autoRun594" for a run
        // and "gotoUI594" otherwise.
        PopUpUI* dialog = PopUpUI::createPopUpUI((runs ? "autoRun" : "gotoUI") + std::to_string(prompt.getGoToUI()),
                                                 canCancel ? "cancel" : "", prompt.getInfo(), &world_);
        dialog->setOkIcon(static_cast<int>(prompt.getBtnLeftIcon()));
        dialog->setCancelIcon(static_cast<int>(prompt.getBtnRightIcon()));
        dialog->setOkCancelString(prompt.getBtnLeftText(), prompt.getBtnRightText());
        dialog->enqueue();
        // The action's name has room for the screen only, so the place to run to waits in the
        // world for the player's answer. A prompt without a run leaves that record untouched.
        if (runs) {
            world_.pendingAutoRun_ = PendingAutoRun{.target = static_cast<int32_t>(prompt.getNpc_id()),
                                                    .x = prompt.getPos_x(),
                                                    .y = prompt.getPos_y(),
                                                    .mapId = static_cast<int32_t>(prompt.getMap_id()),
                                                    .uiId = prompt.getGoToUI()};
        }
    }

    // Rewards

    void onTimeReward(TimeRewardInfoNetMsg& next) { keepTimeReward(&next); }
    void onTimeRewardTaken(TimeRewardGetNetMsg& reply) { keepTimeReward(reply.getTimeRewardInfo()); }

    // Serves both the announcement of a gift and the reply to taking one; the latter may bring
    // null, which clears the record.
    void keepTimeReward(TimeRewardInfoNetMsg* next) {
        // A gift that is no more leaves no record, whether or not a HUD shows it.
        record_.setTimeRewardInfo(next && next->getRewardState() != TimeRewardInfoNetMsg::kNoGift ? next : nullptr);
        // The icon is given no reward as an argument, so the record is written first. A null
        // reward leaves the icon alone.
        if (MainUIRewardIcons* icons = hudPart(&MainUI::getRewardIcons); icons && next) {
            icons->showTimeGiftIcon();
        }
    }

    void onFirstRecharge(FirstRechargeNetMsg& offer) {
        // Without a HUD part to show it, the flag is dropped, as this handler stores nothing.
        if (MainUIRewardIcons* icons = hudPart(&MainUI::getRewardIcons)) {
            icons->showFirstRechargeIcon(offer.showsIcon);
        }
    }

    void onLoginReward(DailyAwardNetMsgNew& reward) { record_.setLoginRewardNum(reward.loginRewardNum); }

    // The arrival of the push is itself the signal: none of its fields is read, and the button is
    // shown.
    void onDailyButton(DayDayButtonMsg&) {
        if (MainUIShortcutBar* bar = hudPart(&MainUI::getShortCutBar)) {
            bar->showCutBar(MainUIShortcutBar::kDailyGiftFunction, true);
        }
    }

    GameWorld& world_;
    // Bound anew for each message, so the user data must exist before a push is handled.
    UserData& record_ = *MainController::userData;
};

// True tells onReceived that the message is taken. This group is the last it tries, so after false
// nobody else is asked.
bool GameWorld::receiveNoticePush(NormalNetMsg& message) {
    return NoticePushes(*this).receive(message);
}

}  // namespace velora
