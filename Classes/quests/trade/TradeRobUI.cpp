/*
 * Runs both ends of a robbery: the window that offers caravans, and the result shown afterwards.
 * The first window asks for an offer as soon as it is created, builds its layout when that offer
 * arrives and refills it with each later one, keeping the ids that a robbery request then sends.
 * The friend picker reports back to it and only changes who is sent along. The result window
 * waits, plays its effect and, when that ends, sends the exit message. A shared weak reference to
 * the latest result keeps one that was replaced from sending it too.
 */
#include "Classes/quests/trade/TradeRobUI.h"

#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/records/TradeMessages.h"
#include "Classes/quests/trade/TradeMainUI.h"
#include "Classes/social/friends/SelectFriend.h"
#include "Classes/world/navigation/LeaveMapMessages.h"
#include "platform/engine/actions/Actions.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr const char* kLayout = "paoshang/ui_paoshang3.gui.xml";
constexpr const char* kFriendLabel = "xxc2";
constexpr uint8_t kAskForCaravan = 1;
constexpr float kEscortLineHeight = 26;
constexpr float kResultPause = 2;
constexpr Sound kRobberyWon{44};
constexpr Sound kRobberyLost{45};

constexpr TextId kNoFriend{TextTable::Trade, 14};
constexpr MarkupTextId kEscort{TextTable::Trade, 29};

/// The result of a robbery that is showing, if any.
engine::Weak<TradeRobResult>& showingResult() {
    // Weak, so that it does not keep a closed result alive, and outlives the windows that it names
    // in turn.
    static engine::Weak<TradeRobResult> result;
    return result;
}

// The first escort stands a little below a quarter of the area's height and each further one 26
// higher: in an area 120 high they are at 25, 51 and 77. Lines are only added here, so the caller
// hands over an area already emptied of the previous offer's.
void drawEscorts(vl_uiedit::UEComponent& area, const std::vector<CaravanMinderData>& escorts) {
    float y = area.getContentSize().height / 4 - 5;
    for (const CaravanMinderData& escort : escorts) {
        TextShow* line = TextShow::node(area.getWidth());
        line->setXMLText(GameMarkup::format(kEscort, OutsideText{escort.getName()}, escort.getLv(), escort.getGS()));
        line->setAnchorPoint({0, 0.5f});
        line->setPosition({0, y});
        area.addChild(line);
        y += kEscortLineHeight;
    }
}

}  // namespace

TradeRobUI* TradeRobUI::createTradeRobUI(int /*robTime*/, engine::Point origin) {
    auto* window = engine::make<TradeRobUI>(origin);
    window->nextCaravan();
    return window;
}

TradeRobUI::TradeRobUI(engine::Point origin) : origin_(origin) {}

TradeRobUI::~TradeRobUI() = default;

void TradeRobUI::nextCaravan() {
    quests::requestAnew(caravan_, this, kAskForCaravan);
}

void TradeRobUI::doRob() {
    // The id is -1 until createUI has stored an offer, so nothing is sent before there is a
    // caravan to rob.
    if (roleId_ >= 0) {
        request(new TradeRobNetMsg(taskId_, roleId_, friendId_));
    }
}

void TradeRobUI::openHelpFriendList() {
    addComponent(RobSelectFriendUI::createTradeSelectFriendUI(this));
}

void TradeRobUI::onReceived(NormalNetMsg* message) {
    // Null when the window was opened over something else than the trade page; the offer is then
    // shown without telling a page.
    const auto* page = dynamic_cast<TradeMainUI*>(getParent());
    if (const auto* caravan = message->as<RobTradeCaravanNetMsg>()) {
        // A refused offer leaves the previous one in place, texts and ids alike, and doRob still
        // means that one.
        if (caravan->succeeded()) {
            createUI(*caravan);
        }
        if (page) {
            caravan->succeeded() ? page->inRobSuccess() : page->robFail();
        }
    } else if (message->as<TradeRobNetMsg>() && message->succeeded()) {
        // Closes only once the server has accepted. After a refusal the window stays, so the
        // player can try again or ask for another caravan.
        setClosed();
    }
}

bool TradeRobUI::buildFrame() {
    if (!loadLayout(kLayout)) {
        return false;
    }
    growFrom(origin_);
    updateFriendHelpButton("");
    if (ui::UEPLabel* label = getUELabel(kFriendLabel)) {
        label->setUnderLine(vl::COLOR_WHITE);
        label->setEnable(true);
    }
    return true;
}

void TradeRobUI::createUI(const RobTradeCaravanNetMsg& caravan) {
    // Only the first offer builds the frame; later ones find the surface there and just replace
    // its contents. If the layout cannot be loaded, the window closes before any id is stored.
    if (!getSurface() && !buildFrame()) {
        setClosed();
        return;
    }
    setText("xbtmz", caravan.getCaravanName());
    setText("sz", Money{caravan.getRobMoney()});
    if (auto* area = quests::emptied(*this, "nnk")) {
        drawEscorts(*area, caravan.getMinderList());
    }
    setText("hfs", caravan.getNextTradeCaravan());
    // The ids change together with the texts, so that what doRob sends is the caravan on show.
    taskId_ = caravan.getTaskId();
    roleId_ = static_cast<int32_t>(caravan.getRoleId());
}

void TradeRobUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == "bt1") {
        doRob();
    } else if (name == "fh") {
        nextCaravan();
    } else if (name == kFriendLabel) {
        openHelpFriendList();
    }
}

void TradeRobUI::friendSelected(SelectFriendData* chosen) {
    // No choice is stored as 0, which the label shows as its "no friend" text and which doRob
    // sends as it is.
    friendId_ = chosen ? static_cast<int32_t>(chosen->getId()) : 0;
    updateFriendHelpButton(chosen ? chosen->getName() : "");
}

void TradeRobUI::updateFriendHelpButton(const std::string& name) const {
    setText(kFriendLabel, friendId_ == 0 ? kNoFriend.text() : name);
}

TradeRobResult* TradeRobResult::createTradeRobResultUI(const TradeRobResultNetMsg* result) {
    namespace act = engine::act;
    // A robbery ends once: a later result takes the place of one still showing, which then asks nothing of the server,
    // rather than each playing its effect on top of the others.
    if (TradeRobResult* earlier = showingResult().get()) {
        // Drops the doWinEffect of an earlier result still in its pause. If its effect is already
        // playing, the check in PlayEffectFinish keeps it from sending the exit.
        earlier->stopAllActions();
        earlier->setClosed();
    }
    auto* window = engine::make<TradeRobResult>();
    showingResult() = window;
    // Limited to the range rather than cut to 32 bits: a huge sum that wrapped to a negative one
    // would be played as a defeat.
    window->money_ = vl::clampTo<int32_t>(result->getMoney());
    window->runAction(act::sequence(act::delay(kResultPause), act::call([window] { window->doWinEffect(); })));
    return window;
}

void TradeRobResult::doWinEffect() {
    setContentSize(ui::UEEditDecode::getRealUsedScreenSize());
    setPosition(ui::UEEditDecode::getRealZeroPositon());
    setEnable(true);
    // The outcome is read from the money alone, so a result that brings 0 counts as lost.
    const bool won = money_ > 0;
    playSound(won ? kRobberyWon : kRobberyLost);
    PlayEffectData* effect = PlayEffectData::create(won ? kEffectWin : kEffectLose);
    effect->setListener(this);
    effect->playEffect(this);
}

void TradeRobResult::PlayEffectFinish(PlayEffectData*) {
    setEnable(false);
    // False for a window that a later result has replaced: the reference names the later one,
    // which sends the exit when its own effect ends.
    if (showingResult().get() == this) {
        robExit();
    }
    setClosed();
}

void TradeRobResult::robExit() {
    NewSendHandler::sendNetMsg(new TradeRobExitNetMsg);
}

}  // namespace velora
