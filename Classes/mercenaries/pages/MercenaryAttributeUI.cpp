/*
 * Runs the page that shows one mercenary and sends its commands. resetMercenaryData stores the
 * record and asks the server for the details, and the reply, taken in onReceived, fills values_
 * and redraws the page. Touches and dialog answers become requests, and the battle state and
 * attack mode change on the answer, not on the touch. update runs the revive countdown of a dead
 * mercenary and copies HP and MP from the world's unit for a living one. While current_ is null,
 * touches, updates and messages are ignored.
 */
#include "Classes/mercenaries/pages/MercenaryAttributeUI.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "Classes/mercenaries/pages/MercenaryAttributeDetailUI.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/records/MercenaryUnitMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/attributes/RoleSheet.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/base/Clock.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/text/TextLayer.h"

namespace velora {

namespace {

constexpr const char* kLayout = "yongbing/ui_yongbing.gui.xml";
constexpr const char* kBattleToggle = "zd";  // checked while the mercenary rests
constexpr const char* kNoSummonButton = "zdds1";
constexpr const char* kRestAction = "rest";
constexpr const char* kReviveAction = "relive";
constexpr MarkupTextId kReviveQuestion{TextTable::Mercenary, 60};
constexpr TextId kCannotSummonHere = mercenary::text(83);
constexpr TextId kRestQuestion = mercenary::text(84);
constexpr float kRefreshSeconds = 10;
constexpr int kModeLineSpace = 10;

struct AttackMode {
    uint8_t id;
    const char* button;  ///< switches to it
    TextId name;
    MarkupTextId description;
};
constexpr AttackMode kAttackModes[] = {{4, "jnk", mercenary::text(13), MarkupTextId{TextTable::Mercenary, 20}},
                                       {5, "jnk1", mercenary::text(14), MarkupTextId{TextTable::Mercenary, 21}}};

// Null for an id outside the table, so callers must test the result before reading it.
const AttackMode* findMode(uint8_t id) {
    const auto* mode = std::ranges::find(kAttackModes, id, &AttackMode::id);
    return mode == std::end(kAttackModes) ? nullptr : mode;
}

}  // namespace

bool MercenaryAttributeUI::init(MercenaryData* current, MercenaryChildUIListener* listener) {
    // These two messages arrive without a request from this page, so it has to subscribe to them.
    NewSendHandler::listenTo<MercenaryStateUpdateNetMsg>(this);
    NewSendHandler::listenTo<MercenaryReliveNoticeNetMsg>(this);
    scheduleUpdate();
    return loadPage(kLayout, current, listener);
}

bool MercenaryAttributeUI::canSummer() {
    return !MainController::userData->getCanPK();
}

void MercenaryAttributeUI::resetMercenaryData(MercenaryData* data) {
    current_ = data;
    // The page is not redrawn here: what it showed stays until the detail reply comes. With null,
    // nothing is asked and later events are ignored.
    if (data) {
        request(new MercenaryDetailNetMsg(base().getUId()));
    }
}

void MercenaryAttributeUI::refreshAttibuteData() {
    // Needs values_, which onReceived sets just before calling this.
    mercenary::showIdentity(*this, base(), *values_);
    sheet::showAttributes(*this, *values_);
    mercenary::showElement(*this, values_->getElementType(), elementHome_);
    resetDieOrAlive();
    mercenary::showExperience(*this, *values_);
    // Any state but kAlive shows 0 HP, whatever the values hold.
    const bool isAlive = base().getDeathState() == MercenaryBaseInfo::kAlive;
    sheet::showHp(*this, isAlive ? values_->getHP() : 0, values_->getMaxHP());
    mercenary::showFigure(*this, base());
    setState();
    setAttackMode();
    mercenary::showStars(*this, static_cast<int>(base().getQualityLV()));
}

void MercenaryAttributeUI::setState() const {
    mercenary::showState(*this, "zt", base(), vl::COLOR_WHITE);
}

void MercenaryAttributeUI::setAttackMode() const {
    const AttackMode* mode = findMode(base().getActionMode());
    for (const AttackMode& other : kAttackModes) {
        // Only the mode that can be switched to is offered: with mode 4 current, "jnk" is hidden
        // and "jnk1" shown. For an unlisted id, mode is null and both are hidden.
        setShown(other.button, mode && mode != &other);
    }
    TextShow* description = mercenary::emptyTextIn(getUENode("ztms"), mercenary::kTextTag, 1);
    if (mode) {
        setText("gjzt", mode->name);
    }
    if (mode && description) {
        description->getLayer()->setLineSpace(kModeLineSpace);
        description->setXMLText(mode->description.format(), vl::TextAnchor{1});
    }
}

void MercenaryAttributeUI::resetBattleButton() const {
    // Checked means resting. A state of kOccupied or above leaves the toggle as it was, since the
    // toggle stands only for the states below it.
    if (const uint32_t state = base().getMercenaryState(); state < MercenaryBaseInfo::kOccupied) {
        setChecked(kBattleToggle, state == MercenaryBaseInfo::kFree);
    }
}

void MercenaryAttributeUI::resetDieOrAlive() {
    setShown(kNoSummonButton, false);
    if (isDead()) {
        setShown(kBattleToggle, false);
        setShown("an", true);
        resetReliveButton();
        // The countdown starts from the record's time, and lastClock_ is set with it so that the
        // first step subtracts only the seconds passed since now.
        reviveSeconds_ = base().getRebornTimeForLua();
        lastClock_ = engine::Clock::nowSeconds();
    } else if (values_) {
        const uint32_t state = base().getMercenaryState();
        // A free mercenary that may not be summoned gets kNoSummonButton in place of the toggle;
        // one that is already out keeps the toggle, so that it can be sent to rest.
        const bool isBarred = state == MercenaryBaseInfo::kFree && !canSummer();
        setShown("an", false);
        setShown(kNoSummonButton, isBarred);
        setShown(kBattleToggle, !isBarred && state < MercenaryBaseInfo::kOccupied);
        resetBattleButton();
        refreshHPMP();
        setState();
    }
}

void MercenaryAttributeUI::resetReliveButton() const {
    // Price replies lead here as well and may come when the mercenary is no longer dead; then
    // nothing is written.
    if (isDead()) {
        setText("hfs", Money{base().getReliveDiamond()});
    }
}

void MercenaryAttributeUI::refreshHPMP() const {
    const GameWorld* world = GameWorld::current();
    if (!world || !User::getInstance()) {
        return;
    }
    const auto* unit = dynamic_cast<MercenaryUnit*>(world->getSpFromId(User::getInstance()->getMercenaryUnitId()));
    // The world's unit counts only if it stands for the mercenary on this page, as another one may
    // be in battle. The values go into the current record, and nothing is redrawn.
    if (unit && unit->getMercenaryId() == base().getUId()) {
        MercenaryAttribute* kept = current_->getMercenaryInfo()->getMercenaryAttribute();
        kept->setHP(unit->getHP());
        kept->setMP(unit->getMP());
    }
}

bool MercenaryAttributeUI::stepCountdown() {
    const int64_t now = engine::Clock::nowSeconds();
    if (now == lastClock_) {
        return false;
    }
    // Subtracts the whole seconds since the last step, so a long pause is caught up at once, and
    // stops at 1. With 5 left and the clock going from 100 to 103, 2 remain; at 105 the result 0
    // becomes 1. The exchange stores the new clock in the same step.
    reviveSeconds_ = std::max<int64_t>(1, reviveSeconds_ - (now - std::exchange(lastClock_, now)));
    setText("fhsy1", UtilExt::secondToString(vl::clampTo<int>(reviveSeconds_), kTimeUnitSecond, kTimeLanguageChinese,
                                             kTimeUnitDay));
    return true;
}

void MercenaryAttributeUI::update(float seconds) {
    if (!current_ || (isDead() && !stepCountdown())) {
        return;
    }
    sinceRefresh_ += seconds;
    if (sinceRefresh_ < kRefreshSeconds) {
        return;
    }
    sinceRefresh_ = 0;
    if (isDead()) {
        requestQuietly(new MercenaryReliveDiamondNetMsg(base().getUId()));
    } else {
        refreshHPMP();
    }
}

void MercenaryAttributeUI::sendRelease(MercenaryReleaseNetMsg::Type type) {
    NewSendHandler::sendNetMsg(new MercenaryReleaseNetMsg(base().getUId(), type), this, true, false);
}

void MercenaryAttributeUI::toggleBattle() {
    // The touch has already flipped the toggle, so checked here means that the player wants rest.
    // Where summoning is barred, rest is asked about first, because the mercenary could not be
    // summoned again there; the OK answer reaches messageAction as kRestAction.
    const bool wantsRest = isChecked(kBattleToggle);
    if (wantsRest && !canSummer()) {
        PopUpUI* question = confirm(kRestQuestion.text(), kRestAction, "back");
        question->setOkIcon(mercenary::kOkIcon);
        question->setCancelIcon(mercenary::kCancelIcon);
    } else {
        sendRelease(wantsRest ? MercenaryReleaseNetMsg::kRest : MercenaryReleaseNetMsg::kSummon);
    }
    setChecked(kBattleToggle, !wantsRest);  // only the server's answer changes it
}

void MercenaryAttributeUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (!current_) {
        return;
    }
    // Summoning may have become allowed since the button was shown, so the condition is tested
    // again.
    if (name == kNoSummonButton && !canSummer()) {
        warn(kCannotSummonHere);
    } else if (name == kBattleToggle) {
        toggleBattle();
    } else if (name == "sxxq" && values_) {
        addComponent(MercenaryAttributeDetailUI::createAttributeDetailUI(sheet::touchedPoint(*touched), values_));
    } else if (name == "fh") {
        const GameMarkup price =
            UtilExt::priceForText(UtilExt::getDiamondIconForText(), Money{base().getReliveDiamond()});
        confirm(kReviveQuestion.format(price).text(), kReviveAction, "cancel");
    }
    // This only sends a request: the buttons swap when the reply confirms the mode.
    for (const AttackMode& mode : kAttackModes) {
        if (name == mode.button) {
            request(new MercenaryActioModeNetMsg(base().getUId(), mode.id));
        }
    }
}

void MercenaryAttributeUI::messageAction(ui::UIComponent* source, ui::ActionEvent* event) {
    // The base handles its own "autoRun" action first; the two actions below are the names that
    // were given to confirm.
    MercenaryChildUI::messageAction(source, event);
    if (actionName(event) == kReviveAction) {
        request(new MercenaryReliveNetMsg(base().getUId()));
    } else if (actionName(event) == kRestAction) {
        sendRelease(MercenaryReleaseNetMsg::kRest);
    }
}

void MercenaryAttributeUI::onReleased(const MercenaryReleaseNetMsg& reply) {
    if (!reply.succeeded()) {
        // The toggle goes back to what the state says, even before a detail reply has come.
        if (const uint32_t state = base().getMercenaryState(); state <= MercenaryBaseInfo::kOccupied) {
            setShown(kBattleToggle, state != MercenaryBaseInfo::kOccupied);
            resetBattleButton();
        }
        resetDieOrAlive();
        return;
    }
    // The reply may concern a mercenary other than the one shown, so the record is looked up by
    // the reply's id and its state is changed even then. Only the page's own mercenary is redrawn.
    MercenaryData* released = MercenaryList::getInstance()->getMercenaryDataByID(reply.getMercenaryId());
    if (released && reply.getType() <= MercenaryReleaseNetMsg::kRest) {
        const bool fights = reply.getType() == MercenaryReleaseNetMsg::kSummon;
        released->getBaseInfo()->setMercenaryState(fights ? MercenaryBaseInfo::kInBattle : MercenaryBaseInfo::kFree);
    }
    if (reply.getMercenaryId() == base().getUId()) {
        current_ = released ? released : current_.get();  // the roster may have been replaced meanwhile
        setState();
        resetBattleButton();
    }
}

void MercenaryAttributeUI::onReceived(NormalNetMsg* message) {
    if (!current_) {
        return;
    }
    if (const auto* detail = message->as<MercenaryDetailNetMsg>(); detail && detail->succeeded()) {
        values_ = detail->getMercenaryAttribute();
        refreshAttibuteData();
    } else if (const auto* mode = message->as<MercenaryActioModeNetMsg>(); mode && mode->succeeded()) {
        base().setActionMode(mode->getModeType());
        setAttackMode();
        if (!findMode(mode->getModeType())) {
            setShown(kAttackModes[1].button, true);  // any other confirmed mode offers the second one
        }
    } else if (const auto* release = message->as<MercenaryReleaseNetMsg>()) {
        onReleased(*release);
    } else if (message->as<MercenaryStateUpdateNetMsg>()) {
        // Nothing is read from the message itself; the state is taken from the record again.
        resetDieOrAlive();
    } else if (message->as<MercenaryReliveDiamondNetMsg>() || message->as<MercenaryReliveNoticeNetMsg>()) {
        resetReliveButton();
    }
}

}  // namespace velora
