/*
 * Offers a dead hero the choice between reviving on the spot and at the revive point, and chooses
 * the latter when the time runs out. The constructor registers the dialog and its listeners, then
 * build shows the layout, at once or after the defeat effect. Buttons and the count-down send a
 * choice through reborn, and a successful reply closes the dialog. The weak instance, the revival
 * mark and the chat button's touch priority are shared by successive dialogs, so the destructor
 * resets them only when no newer dialog has taken over.
 */
#include "Classes/battle/panels/UserDeathUI.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/contests/RaidMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/social/chat/TouchChat.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/MapType.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/input/TouchRouter.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

namespace act = engine::act;
using hud::record;

constexpr const char* kLayout = "fuben/ui_fuhuo.gui.xml";
constexpr const char* kChatLayout = "liaotian/ui_liaotian_kuang.gui.xml";
constexpr const char* kPaidPanel = "ksnk";
constexpr const char* kPaidPanelAlone = "ksnk1";
constexpr const char* kPayButton = "ksfb";
constexpr const char* kFreeButton = "close";
constexpr const char* kFreeButtonAlone = "close1";
constexpr const char* kCountdown = "ms";
constexpr const char* kKiller = "ms2";
constexpr const char* kKillerCaption = "ms3";
constexpr const char* kPriceIcon = "tltb1";
constexpr const char* kPrice = "tlsl1";

constexpr TextId kRevivesAt{TextTable::Battlefield, 100};
constexpr TextId kRevives{TextTable::Battlefield, 101};
constexpr TextId kRevivesInRaid{TextTable::Battlefield, 102};

constexpr float kDefeatSeconds = 2;
constexpr uint8_t kPayOrWait = 1;

bool isOn(std::initializer_list<uint8_t> mapTypes) {
    return std::ranges::count(mapTypes, record().getMapType()) > 0;
}

void setChatButtonOnTop(bool onTop) {
    engine::Node* button = TouchChat::getInstance()->getChatButton();
    if (onTop) {
        engine::TouchRouter::instance().addPriorityTouchNode(button);
    } else {
        engine::TouchRouter::instance().removePriorityTouchNode(button);
    }
}

// Weak, so it empties by itself when the dialog goes, and a newer dialog simply replaces it.
engine::Weak<UserDeathUI> instance;

}  // namespace

UserDeathUI* UserDeathUI::getInstance() {
    return instance;
}

// False as soon as closing starts, although the instance may still exist until the dialog is
// destroyed.
bool UserDeathUI::offersChoice() {
    return instance && !instance->closing_;
}

UserDeathUI::UserDeathUI(UserReliveData data) : data_(std::move(data)) {
    instance = this;
    record().setRebon(true);
    NewSendHandler::listenTo<UserRebornSelectNetMsg>(this);
    ui::UEEditDecode::getInstance()->addGlobalListener(this);
    doLoseEffect();
}

UserDeathUI::~UserDeathUI() {
    // A dialog that closed as its choice was refused may go after the one that offers the choice again, which is then
    // the instance (this one's own watch has ended already): the revival mark and the chat on top are that one's.
    ui::UEEditDecode::getInstance()->removeGlobalListener(this);
    if (instance) {
        return;
    }
    if (MainController::userData) {
        record().setRebon(false);
    }
    setChatButtonOnTop(false);
}

// On the undercity map the dialog appears only after the defeat effect has had its two seconds;
// elsewhere it is built within the constructor.
void UserDeathUI::doLoseEffect() {
    if (!isOn({kMapTypeUndercity})) {
        build();
        return;
    }
    runAction(act::sequence(act::delay(kDefeatSeconds), act::call(this, &UserDeathUI::build)));
    PlayEffectData::create(kEffectLose)->playEffect(this);
    playSound(Sound::StageLose);
}

void UserDeathUI::build() {
    loadLayout(kLayout);  // without it, the count-down still revives
    // Must come before arrangeButtons, which may shorten it.
    timeLeft_ = static_cast<float>(data_.getTime());
    arrangeButtons();
    setText(kKiller, data_.getKillerName());
    setShown(kKiller, !data_.getKillerName().empty());
    setShown(kKillerCaption, !data_.getKillerName().empty());
    setShown("ms1", false);
    setShown(kCountdown, true);
    initUIWithData();
    schedule(&UserDeathUI::updateTime, 0.5f);
    if (!isOn({kMapTypeArena, kMapTypeBattlefield, kMapTypeBravehalls, kMapTypeLegionhold, kMapTypeLegionDefender})) {
        record().setDeathFlag(true);
    }
    setChatButtonOnTop(true);
    setEnable(true);
    setEnableChildren(false);
    growFrom(ui::UEEditDecode::getRealZeroPositon() + getContentSize().center());
}

void UserDeathUI::arrangeButtons() {
    if (isOn({kMapTypeUndercity, kMapTypeUndercityHero})) {
        setShown(kFreeButtonAlone, true);
        setShown(kFreeButton, false);
        setShown(kPaidPanel, false);
        // The defeat effect has used up part of the time: of 10 seconds given, 8 remain to count.
        timeLeft_ -= kDefeatSeconds;
    } else if (isMassBattleMap(record().getMapType()) || isOn({kMapTypeUnderTemple}) || data_.getType() == kPayOrWait) {
        // No free button here: the player pays or waits for the count-down. The paid panel moves
        // to the place that the layout marks for it when it stands alone.
        setShown(kFreeButtonAlone, false);
        setShown(kFreeButton, false);
        setShown(kPaidPanel, true);
        setShown(kPaidPanelAlone, false);
        if (const Node* place = getUECanvas(kPaidPanelAlone); place && getUECanvas(kPaidPanel)) {
            getUECanvas(kPaidPanel)->setPosition(place->getPosition());
        }
    }
}

void UserDeathUI::initUIWithData() {
    // Type 0 shows no price icon; an icon number of 0 falls back to the diamond picture.
    if (ui::UEPImageBox* box = data_.getType() != 0 ? getUEImageBox(kPriceIcon) : nullptr) {
        box->setLayerRect(nullptr);
        hud::showPicture(box,
                         data_.getIcon() == 0 ? UtilExt::getDiamondIconForPic()
                                              : vl::stringFormat("item/{0%d}.png", data_.getIcon()),
                         100);
    }
    setText(kPrice, Money{data_.getCost()});
    // With no time and no map name there is nothing to announce, except in a legion raid, which
    // has its own text.
    if (data_.getTime() == 0 && data_.getMap().empty() && !isOn({kMapTypeLegionRaid})) {
        setText(kCountdown, "");
    } else {
        showCountdown(vl::clampTo<int>(data_.getTime()));
    }
}

void UserDeathUI::showCountdown(int seconds) {
    // The raid text takes precedence; otherwise the wording depends on whether the data names a
    // map to revive on.
    const TextId text = isOn({kMapTypeLegionRaid}) ? kRevivesInRaid : data_.getMap().empty() ? kRevives : kRevivesAt;
    setText(kCountdown, text.format(seconds, data_.getMap()));
}

void UserDeathUI::updateTime(float seconds) {
    // A count-down that begins at 0 or below never revives by itself: the dialog then waits for a
    // button or a reply.
    if (timeLeft_ <= 0) {
        return;
    }
    timeLeft_ = std::max(timeLeft_ - seconds, 0.0f);
    showCountdown(vl::clampTo<int>(timeLeft_));
    // The choice goes out before setClosed, which therefore does not send a second one.
    if (timeLeft_ == 0) {
        reborn(UserRebornSelectNetMsg::kAtRevivePoint);
    }
    if (timeLeft_ == 0 || (hud::hero() && hud::hero()->getHP() > 0)) {
        setClosed();
    }
}

void UserDeathUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == kPayButton) {
        // The dialog stays open after this choice until a successful reply arrives, so a refusal
        // leaves the buttons in reach.
        reborn(UserRebornSelectNetMsg::kOnTheSpot);
    } else if (name == kFreeButton || name == kFreeButtonAlone) {
        if (isOn({kMapTypeLegionRaid})) {
            requestAndLeave(new LegionRaidExitMsg, false);
        } else {
            reborn(UserRebornSelectNetMsg::kAtRevivePoint);
        }
        setClosed();
    }
}

std::vector<std::string> UserDeathUI::closeControls() const {
    return {kFreeButton, kFreeButtonAlone};
}

void UserDeathUI::reborn(uint8_t choice) {
    // The world's asker outlives the dialog, which may close as it sends, and a change of map: the world shown then
    // offers the choice again if no reply comes or the server refuses it.
    GameWorld::ask(new UserRebornSelectNetMsg(choice));
    // Tells setClosed that a choice is on its way; it is not reset when the server refuses.
    choiceSent_ = true;
}

// Closing without having chosen counts as choosing the revive point, so a dead hero is not left
// without a request.
void UserDeathUI::setClosed() {
    if (!choiceSent_) {
        reborn(UserRebornSelectNetMsg::kAtRevivePoint);
    }
    closing_ = true;
    MenuController::setClosed();
}

void UserDeathUI::onReceived(NormalNetMsg* message) {
    const auto* reply = message->as<UserRebornSelectNetMsg>();
    // Other messages and refusals leave the dialog as it is.
    if (!reply || !reply->succeeded()) {
        return;
    }
    // Only a revival on the spot clears the death flag here; one at the revive point leaves it
    // set.
    if (reply->getType() == UserRebornSelectNetMsg::kOnTheSpot) {
        record().setDeathFlag(false);
    }
    // Set here as well, so that offersChoice turns false at once on this way out too.
    closing_ = true;
    setClosedNoAppear();
}

// As a global listener this hears of other windows too, hence the check of the layout name. While
// the chat window is open its button gives up the touch priority, and onDestorySurface gives it
// back.
void UserDeathUI::onCreateSurface(ui::UESurfaceNode* surface) {
    if (surface->getConfigXmlName() == kChatLayout) {
        setChatButtonOnTop(false);
    }
}

void UserDeathUI::onDestorySurface(ui::UESurfaceNode* surface) {
    if (surface->getConfigXmlName() == kChatLayout) {
        setChatButtonOnTop(true);
    }
}

}  // namespace velora
