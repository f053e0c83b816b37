/*
 * Shows the trade window from the last good reply of the server, kept in data_: a list of tasks to
 * choose from while idle, otherwise the current run with its log of robberies. Replies come in
 * through onReceived, and createUI loads the layout at the first one and refills it at later ones.
 * When a run finishes, an award has been shown or the clock runs out, the window asks for new data
 * with netGetData rather than working out the next state itself. The row callbacks read data_ when
 * they are called, so it has to be replaced before the lists are counted anew.
 */
#include "Classes/quests/trade/TradeMainUI.h"

#include <algorithm>
#include <cmath>

#include "Classes/app/config/Money.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/records/TradeMessages.h"
#include "Classes/quests/trade/TradeRobUI.h"
#include "Classes/quests/trade/TradeTransportDetailUI.h"
#include "Classes/shop/recharge/RechargeNode.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/input/TouchRouter.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "paoshang/ui_paoshang.gui.xml";
constexpr const char* kRow = "1";
constexpr const char* kRowButton = "bt1";
constexpr int kTemplateTag = -1;
constexpr const char* kStateLabel = "hsts1";
constexpr const char* kCollectButton = "lqhj";
constexpr const char* kLog = "nk1";
constexpr const char* kSeparator = "xian";
constexpr const char* kRobButton = "fh";
constexpr const char* kNoRobButton = "fh1";
constexpr const char* kAwardStage = "dw";
constexpr const char* kRechargeAction = "openrecharge";
constexpr const char* kSunshine = "vista2d/effect/effect_sunshine/output/effect.xml.bin";
constexpr int kSunshineTag = 100;
constexpr int kDetailTag = 1050;
constexpr int kPayWithDiamonds = 2;
constexpr uint16_t kRobCaption = 66;
constexpr uint16_t kNoRobCaption = 3;
constexpr float kAwardSeconds = 3;
constexpr float kLineHeight = 35;
/// A line with a coin in it is taller, and starts that much higher.
constexpr float kCoinRise = 8;
// The rich texts take their font size as the first value.
constexpr int kLogFont = 20;
// A log line holds its two texts under these tags, which no entry's index takes; the arrival's lines follow the rows in
// one node of their own.
constexpr int kLeftText = -2;
constexpr int kRightText = -3;
constexpr int kSummaryTag = -4;
constexpr int kPlainLine = 0;
constexpr int kLineWithCoin = 1;
constexpr int kDomainFont = 22;

constexpr TextId kTravelTime{TextTable::Trade, 4};
constexpr MarkupTextId kRobbed{TextTable::Trade, 23};
constexpr MarkupTextId kRobberBeaten{TextTable::Trade, 24};
constexpr TextId kNoRunsLeft{TextTable::Trade, 30};
constexpr TextId kNoRobberiesLeft{TextTable::Trade, 34};
constexpr MarkupTextId kSetOut{TextTable::Trade, 41};
constexpr MarkupTextId kCameIn{TextTable::Trade, 42};
constexpr MarkupTextId kLostInAll{TextTable::Trade, 43};
constexpr MarkupTextId kEarned{TextTable::Trade, 44};
constexpr MarkupTextId kDomainBonus{TextTable::Trade, 111};
constexpr MarkupTextId kNoDomain{TextTable::Trade, 112};
constexpr MarkupTextId kLogTime{TextTable::Trade, 120};
constexpr TextId kEscorting{TextTable::Trade, 121};
constexpr TextId kArrivesIn{TextTable::Trade, 122};
constexpr TextId kArrived{TextTable::Trade, 123};

// The sum is clamped, so that taking one from an empty count or adding to a full one does not wrap
// round.
void changeBadge(int change) {
    UserData& record = quests::record();
    record.setCornerInfo(kCornerTypeTrade, vl::addClamped(record.getCornerInfo(kCornerTypeTrade), change), true);
}

// The tag lets setAwardShown find the animation on the stage again, so it is made once and then
// reused.
ui::SimpleAnimat* addSunshine(engine::Node* stage) {
    auto* sunshine = ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(), kSunshine, "sunshine");
    if (sunshine) {
        sunshine->setAnimateWithIndex(0);
        sunshine->setEnableCyc(true);
        sunshine->setTag(kSunshineTag);
        quests::addCentred(stage, sunshine);
    }
    return sunshine;
}

}  // namespace

TradeMainUI* TradeMainUI::createTradeMainUI() {
    auto* window = engine::make<TradeMainUI>();
    window->netGetData();
    return window;
}

TradeMainUI::TradeMainUI() = default;
TradeMainUI::~TradeMainUI() = default;

void TradeMainUI::netGetData() {
    quests::requestAnew(pending_, this);
    refreshWatch_.watch(pending_.get());
}

std::vector<NormalNetMsg*> TradeMainUI::askAgainAfterLoss() {
    // Without a wait of its own: one lost again is asked again by the door on the next link.
    pending_ = engine::makeRef<TradeDataNetMsg>();
    pending_->setAutoRelease(false);
    request(pending_.get(), false);
    refreshWatch_.watch(pending_.get());
    return {pending_.get()};
}

// The old clock is taken off first, since each reply comes through here: two clocks would take two
// seconds off for every one that passes. Only a run under way gets a new one.
void TradeMainUI::runClock() {
    unschedule(&TradeMainUI::countDown);
    if (data_ && data_->getTradeState() == TradeDataNetMsg::kUnderWay) {
        schedule(&TradeMainUI::countDown, 1.0f);
    }
}

// A failed request for the data closes the window, as there is nothing to show. A failed finish or
// award changes nothing here, so what stands on the screen stays.
void TradeMainUI::onReceived(NormalNetMsg* message) {
    if (auto* state = message->as<TradeDataNetMsg>()) {
        if (state->succeeded()) {
            data_ = state;
            createUI();
        } else {
            setClosed();
        }
    } else if (message->succeeded() && message->as<TradeTaskFinishNetMsg>()) {
        // The clock stops while the new data is on its way, or it could run out in the meantime
        // and ask a second time.
        unschedule(&TradeMainUI::countDown);
        netGetData();
        changeBadge(1);
    } else if (message->succeeded() && message->as<TradeTaskAwardNetMsg>()) {
        // The amount is read from the data still held, which showAwardAnimat writes out before
        // actionCallBack asks for the new data.
        showAwardAnimat(data_->getLeftCoin());
        changeBadge(-1);
    }
}

void TradeMainUI::createUI() {
    if (!getSurface()) {
        if (!loadLayout(kLayout)) {
            setClosed();
            return;
        }
        quests::makePage(*getSurface());
        setEnabled("totalcontainers", false);
        taskList_ = quests::scrollView(*this, "nk");
    }
    // A run under way and one that has arrived share the second panel; createTradeCurTast tells
    // them apart.
    const bool idle = data_->getTradeState() == TradeDataNetMsg::kIdle;
    setShown("ffd1", idle);
    setShown("ffd2", !idle);
    if (idle) {
        setTaskNum();
        setDomainInfo();
        createTradeTaskList();
    } else {
        createTradeCurTast();
    }
    // Comes after data_ has been replaced, because the new state decides whether there is anything
    // to count down.
    runClock();
    updateRobInfo();
}

void TradeMainUI::updateRobInfo() const {
    if (!data_) {
        return;
    }
    // Widened before the subtraction: with 5 robberies made of 3 allowed this gives -2, which bars
    // the button, where an unsigned result would be a huge number that allows it.
    const int64_t left = int64_t{data_->getMaxRobCount()} - data_->getRobCount();
    const bool mayRob = left > 0;
    setText("myts2", quests::fraction(left, data_->getMaxRobCount()));
    quests::addCentredPicture(quests::emptied(*this, "fhan"), UtilExt::getMoneyIconForPic());
    setText("hfs", Money{data_->getRobMoney()});
    UtilExt::setTextInfoByPic(getUENode(mayRob ? kRobButton : kNoRobButton), mayRob ? kRobCaption : kNoRobCaption,
                              quests::kCaptions);
    // One of the two buttons shows at a time. The one for no robberies left stays open to touch,
    // and onTouchFromUEComp answers it with a warning.
    setShown(kRobButton, mayRob);
    setShown(kNoRobButton, !mayRob);
    setEnabled("an", mayRob);
}

// Shows the runs that are left, not those made: 2 made of 5 gives 3 and 5.
void TradeMainUI::setTaskNum() const {
    setText("bt4", quests::fraction(int64_t{data_->getMaxTaskNum()} - data_->getTaskNum(), data_->getMaxTaskNum()));
}

void TradeMainUI::setDomainInfo() const {
    if (auto* area = quests::emptied(*this, "xts")) {
        TextShow* line = TextShow::node(area->getWidth());
        line->setXMLText(data_->getDomainCount() == 0
                             ? kNoDomain.format(kDomainFont)
                             : kDomainBonus.format(kDomainFont, data_->getDomainCount(), data_->getDomainAddition()));
        // Anchored at its left edge and half its height, the line stays centred in the area
        // however tall the text turns out: in an area 40 high it is placed at 20.
        line->setAnchorPoint({0, 0.5f});
        line->setPosition({0, area->getContentSize().height / 2});
        area->addChild(line);
    }
}

// The rows are set up at the first call; later calls give the new count. Without a template the
// rows begin at the origin.
void TradeMainUI::createTradeTaskList() const {
    if (!taskList_) {
        return;
    }
    if (!rows_) {
        // The template is the list's first row: it stays hidden where it lies, under a tag that no row has.
        engine::Node* pattern = taskList_->getComponentByTag(0);
        const engine::Point first = pattern ? pattern->getPosition() : engine::Point();
        if (pattern) {
            pattern->setVisible(false);
            pattern->setTag(kTemplateTag);
        }
        rows_ = std::make_unique<ui::RecycledRows>(
            taskList_, first, [this](int tag) -> engine::Node* { return copyTemplate(kRow, tag); },
            [this](engine::Node& row, int index) {
                // Guards against a row that is filled when the data has gone or its list has
                // become shorter than the index.
                if (data_ && index < std::ssize(data_->getTaskList())) {
                    createTradeTaskData(ui::Descendants(&row), data_->getTaskList()[static_cast<size_t>(index)]);
                }
            });
    }
    rows_->setCount(static_cast<int>(data_->getTaskList().size()));
}

void TradeMainUI::createTradeTaskData(const ui::NamedComponents& row, const TradeTaskData& task) {
    row.setText("mz", task.getTitleName());
    row.setText("sj", kTravelTime.format(TradeTransportDetailUI::travelTimeOf(task)));
    row.setText("wcbc3", Money{task.getAwardMoney()});
    row.setShown("new", task.getIsNew());
}

// The index comes from the tag of the touched button. A negative tag turns into a very large
// size_t, so the one test against the size turns it away too.
void TradeMainUI::selectTask(size_t index, engine::Point point) {
    if (index >= data_->getTaskList().size()) {
        return;
    }
    // With no runs left the player is offered a recharge instead; the answer comes back through
    // messageAction under the action named here.
    if (data_->getMaxTaskNum() == data_->getTaskNum()) {
        confirm(kNoRunsLeft.text(), kRechargeAction, "cancel");
        return;
    }
    const TradeTaskData& task = data_->getTaskList()[index];
    if (task.getIsNew()) {
        // Changes the entry in place and leaves the list as it is, so the reference to the task
        // still holds for the detail window below.
        removeTradeTaskNewFlag(index);
    }
    if (auto* detail = TradeTransportDetailUI::createTradeTransportDetailUI(task, point)) {
        addComponent(detail, 0, kDetailTag, false);
    }
}

// The flag is cleared here at once and the server is told without waiting for an answer. The list
// is then gone through again, so that the row loses its mark.
void TradeMainUI::removeTradeTaskNewFlag(size_t index) {
    TradeTaskData& task = data_->getTaskList()[index];
    task.setIsNew(false);
    NewSendHandler::sendNetMsg(new TradeNewFlagNetMsg(task.getTaskId()));
    createTradeTaskList();
}

// Fills the panel of the current run, both on the way and after arrival. The labels are written
// anew at each reply, while the rows of the log are set up once and then recounted.
void TradeMainUI::createTradeCurTast() const {
    const bool underWay = data_->getTradeState() == TradeDataNetMsg::kUnderWay;
    setText("tx1", data_->getTaskName());
    setText("hsts", kEscorting.format(data_->getTaskName()));
    underWay ? drawTimeLeft() : setText(kStateLabel, kArrived.text(), vl::COLOR_YELLOW);
    setShown(kCollectButton, !underWay);
    setShown("an3", underWay);
    setText("hfs3", Money{data_->getDiamondNeed()});
    setText("wcbc", quests::fraction(Money{data_->getLeftCoin()}, Money{data_->getTotleCoin()}));
    // The separator in the layout serves as a pattern: makeSummary copies it and makes the copy
    // visible.
    setShown(kSeparator, false);

    vl::UIScrollView* log = quests::scrollView(*this, kLog);
    if (!log) {
        return;
    }
    // Line 0 sets out, and robbery i stands on line i + 1; only the lines in view are built.
    if (!logRows_) {
        log->removeAllComponent();
        logRows_ = std::make_unique<ui::RecycledRows>(
            log, engine::Point(),
            [log](int tag, int kind) -> engine::Node* {
                const bool coin = kind == kLineWithCoin;
                // A line with a coin is made 27 high instead of 35, and its left text stands at
                // -8. Both are fixed here, as fillLogLine changes the words alone, so the two
                // kinds of line must not stand in for each other.
                ui::UIComponent* line = ui::UIComponent::create(
                    log->getWidth(), static_cast<uint16_t>(kLineHeight - (coin ? kCoinRise : 0)));
                line->setTag(tag);
                addLineTexts(*line, coin ? kCoinRise : 0);
                return line;
            },
            [this](engine::Node& line, int index) { fillLogLine(line, index); },
            [this](int index) {
                const RobInfoData* robbery = robberyOnLine(index);
                return robbery && robbery->getLostMoney() != 0 ? kLineWithCoin : kPlainLine;
            });
        // A line with a coin shows its top before the line itself comes into view from below.
        logRows_->setReach(kCoinRise);
    }
    // The summary of an earlier reply goes first, or a second one would be laid over it. The log
    // may also have grown, which moves the place where it belongs.
    log->removeComponentByTag(kSummaryTag);
    const bool arrived = data_->getTradeState() == TradeDataNetMsg::kArrived && data_->getLeftTime() == 0;
    // The reference keeps the summary alive until the log takes it in. An empty one means that the
    // run has not arrived, and the log then ends with its last line.
    engine::Ref<engine::Node> summary = arrived ? makeSummary(*log) : nullptr;
    // Room for the summary is reserved beneath the rows before they are counted and its place is
    // asked for.
    logRows_->setTail(summary ? summary->getContentSize().height : 0);
    const int lines = 1 + static_cast<int>(data_->getRobInfoList().size());
    logRows_->setCount(lines);
    if (summary) {
        summary->setPosition(logRows_->placeOf(lines));
        log->addComponent(summary);
        log->lookAt(0, std::trunc(log->getLocalBounds().height), false);
    }
}

const RobInfoData* TradeMainUI::robberyOnLine(int line) const {
    return data_ && line >= 1 && line <= std::ssize(data_->getRobInfoList())
               ? &data_->getRobInfoList()[static_cast<size_t>(line - 1)]
               : nullptr;
}

// Both texts take the full width of the line, and writeLine anchors one to the left and the other
// to the right. The rise applies to the left one, which holds the coin, so the time on the right
// stays level.
void TradeMainUI::addLineTexts(engine::Node& holder, float leftRise) {
    const int width = static_cast<int>(holder.getContentSize().width);
    for (const int side : {kLeftText, kRightText}) {
        TextShow* text = TextShow::node(width);
        text->setPosition({0, side == kLeftText ? -leftRise : 0});
        holder.addChild(text, 0, side);
    }
}

// The pointers refer to the caller's markups, which may be temporaries: they last until this call
// returns, so nothing here may keep them.
void TradeMainUI::writeLine(const engine::Node& line, const GameMarkup& left, const GameMarkup& right) {
    for (const auto& [side, markup, anchor] :
         {std::tuple{kLeftText, &left, vl::TextAnchor::Left}, std::tuple{kRightText, &right, vl::TextAnchor::Right}}) {
        if (auto* text = line.getChildByTag<TextShow>(side)) {
            // A reused line still carries the words of the entry it showed before. They are
            // cleared even where the new markup is empty, which leaves that side blank.
            text->clearText();
            if (!markup->text().empty()) {
                text->setUntrustedText(markup->text(), anchor);
            }
        }
    }
}

void TradeMainUI::fillLogLine(engine::Node& line, int index) const {
    if (!data_) {
        return;
    }
    const RobInfoData* robbery = robberyOnLine(index);
    if (!robbery) {
        writeLine(line, kSetOut.format(kLogFont), kLogTime.format(kLogFont, OutsideText{data_->getStartTime()}));
    } else if (robbery->getLostMoney() == 0) {
        writeLine(line, kRobberBeaten.format(kLogFont, OutsideText{robbery->getName()}),
                  kLogTime.format(kLogFont, OutsideText{robbery->getTime()}));
    } else {
        writeLine(line,
                  kRobbed.format(kLogFont, OutsideText{robbery->getName()}, UtilExt::getMoneyIconForText(),
                                 Money{robbery->getLostMoney()}),
                  kLogTime.format(kLogFont, OutsideText{robbery->getTime()}));
    }
}

// Lays the parts out from y = 15 downwards and sets the height last, since the caller reserves
// that much room. Without a separator it comes to 15 + 3 * 35 = 120. A separator 10 high moves the
// first line to 15 + 10 + 15 + 20 = 60, and the whole comes to 165.
engine::Ref<engine::Node> TradeMainUI::makeSummary(const vl::UIScrollView& log) const {
    constexpr float kGap = 15;
    const engine::Ref<engine::Node> summary = ui::UIComponent::create(log.getWidth(), 0);
    summary->setTag(kSummaryTag);
    float y = kGap;
    if (auto* separator = copyTemplate(kSeparator, kSummaryTag)) {
        separator->setVisible(true);
        separator->setAnchorPoint({0.5f, 0});
        separator->setPosition({summary->getContentSize().width / 2, y + 5});
        summary->addChild(separator, 0, kSummaryTag);
        y = std::trunc(y + separator->getContentSize().height + kGap + kLogFont);
    }
    const GameMarkup coin = UtilExt::getMoneyIconForText();
    // More left than set out with is nothing lost, not a loss of nearly 2^32.
    const uint32_t lost = data_->getTotleCoin() - std::min(data_->getLeftCoin(), data_->getTotleCoin());
    for (const GameMarkup& words : {kCameIn.format(kLogFont), kLostInAll.format(kLogFont, coin, Money{lost}),
                                    kEarned.format(kLogFont, coin, Money{data_->getLeftCoin()})}) {
        engine::Node* line = ui::UIComponent::create(log.getWidth(), static_cast<uint16_t>(kLineHeight));
        line->setPosition({0, y});
        addLineTexts(*line, 0);
        // The empty markup leaves the right side blank, as these lines carry no time.
        writeLine(*line, words, {});
        summary->addChild(line, 0, kSummaryTag);
        y += kLineHeight;
    }
    summary->setContentSize({summary->getContentSize().width, y});
    return summary;
}

void TradeMainUI::drawTimeLeft() const {
    const std::string left = UtilExt::secondToString(vl::clampTo<int>(data_->getLeftTime()), kTimeUnitSecond,
                                                     kTimeLanguageColon, kTimeUnitHour);
    setText(kStateLabel, kArrivesIn.format(left), vl::COLOR_GREEN);
}

// Draws before it takes a second off, so 0 is seen too: from 2 the ticks draw 2, 1 and 0, and the
// third asks the server. The clock stops at that point, so it asks once, and runClock starts it
// again if the reply still has the run under way.
void TradeMainUI::countDown(float) {
    drawTimeLeft();
    if (data_->getLeftTime() > 0) {
        data_->setLeftTime(data_->getLeftTime() - 1);
    } else {
        unschedule(&TradeMainUI::countDown);
        netGetData();
    }
}

void TradeMainUI::showAwardAnimat(uint32_t amount) {
    setText("sz", Money{amount});
    setAwardShown(true);
    // The action carries a tag so that actionCallBack can stop it when a touch ends the award
    // early. It is the number the animation has on its stage, but one is looked up among actions
    // and the other among children.
    runAction(act::sequence(act::delay(kAwardSeconds), act::call([this] { actionCallBack(); })))->setTag(kSunshineTag);
}

// Reached when the delay is over or by a touch before that. The action is stopped first, or after
// a touch it would still come due and ask for the data a second time.
void TradeMainUI::actionCallBack() {
    stopActionByTag(kSunshineTag);
    setAwardShown(false);
    netGetData();
}

// Switches everything that belongs to the award together: the flag that onTouchFromUEComp goes by,
// the panel, the animation and the log, which takes no input meanwhile.
void TradeMainUI::setAwardShown(bool shown) {
    awardAnimating_ = shown;
    setShown("nk33", shown);
    if (vl::UIScrollView* log = quests::scrollView(*this, kLog)) {
        log->setEnable(!shown);
    }
    engine::Node* stage = getUENode(kAwardStage);
    auto* sunshine = stage ? stage->getChildByTag<ui::SimpleAnimat>(kSunshineTag) : nullptr;
    if (stage && !sunshine) {
        sunshine = addSunshine(stage);
    }
    if (sunshine) {
        sunshine->setVisible(shown);
        shown ? sunshine->play(false) : sunshine->stop();
    }
}

engine::Node* TradeMainUI::getPlayerHelpNode(const std::string& name) {
    const int index = quests::numberIn(name);
    // The value -1 is also the tag of the hidden template, so without this test a name that gives
    // no row would lead to the template's button.
    return index == -1 || !taskList_ ? nullptr
                                     : ui::Descendants(taskList_->getComponentByTag(index)).getUEButton(kRowButton);
}

void TradeMainUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    const engine::Point point = engine::TouchRouter::instance().getTouchingPoint();
    // While the award shows, a touch on any control just ends it; what the control does otherwise
    // has to wait for the next touch.
    if (awardAnimating_) {
        actionCallBack();
    } else if (name == kRowButton) {
        selectTask(component->getTag(), point);
    } else if (name == kRobButton) {
        nextCaravanButtonDown(point);
    } else if (name == kNoRobButton) {
        warn(kNoRobberiesLeft);
    } else if (name == "fh3") {
        request(new TradeTaskFinishNetMsg(data_->getTaskId(), kPayWithDiamonds));
    } else if (name == kCollectButton) {
        request(new TradeTaskAwardNetMsg(data_->getTaskId()));
    }
}

void TradeMainUI::nextCaravanButtonDown(engine::Point point) {
    addComponent(TradeRobUI::createTradeRobUI(vl::clampTo<int>(data_->getRobTime()), point));
}

void TradeMainUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    // The other answers, such as the cancel of the question in selectTask, need nothing done.
    if (actionName(event) == kRechargeAction) {
        if (RechargeOfficial* recharge = RechargeNode::create(0)) {
            addComponent(recharge);
        }
    }
}

}  // namespace velora
