/*
 * Runs a training from the button to the bars that show its result. A touch sends the request;
 * runActionExpBar draws the result held by the store and, after a delay, update hands over to
 * updateAttExpBar, which moves the stored values step by step towards the new ones. When the rows
 * have arrived, initUiData redraws the window and clears the gains for the next result. The store
 * is the shared state: the count reads its progress there and writes it back at each step, so
 * replacing the training data meanwhile changes where the bars go on from.
 */
#include "Classes/mounts/HorseTrained.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/NotificationMsg.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/HorseKit.h"
#include "Classes/mounts/HorseUI.h"
#include "Classes/mounts/HorseUpgrade.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

using namespace horsekit;

constexpr const char* kLayout = "zuoqi/ui_zuoqi2.gui.xml";
constexpr const char* kFinishPart = "finish";
constexpr int kTag = 152;
constexpr int kRows = 4;
constexpr float kCountingDelay = 2.0f;
constexpr int kRechargeWindow = 2000;
constexpr TextId kHighTrainingWarning = horseText(8);
constexpr TextId kHighTrainingQuestion = horseText(9);
constexpr const char* kUseDiamonds = "useMoney";

// Rows count from 0 in the code and from 1 in the layout: row 0 is "jindu1".
std::string rowName(size_t row) {
    return vl::stringFormat("jindu{0%d}", static_cast<int>(row + 1));
}

HorseData& store() {
    return *HorseController::getInstance()->getHorseData();
}

// A value that went down gained nothing.
uint32_t gainOf(uint32_t before, uint32_t after) {
    return after > before ? after - before : 0;
}

}  // namespace

HorseTrained* HorseTrained::create() {
    return engine::create<HorseTrained>();
}

HorseTrained::HorseTrained() {
    setTag(kTag);
}

HorseTrained::~HorseTrained() {
    if (HorseController::hasInstance()) {
        HorseController::getInstance()->setHorseTrainedNULL();
    }
    stopObservingNotifications(this);
}

bool HorseTrained::init() {
    if (!loadLayout(kLayout)) {
        return false;
    }
    // The advance's finish pop-up shares the layout; its part is not this window's.
    setShown(kFinishPart, false);
    // The full width has to be read before initUiData, because drawAttExpBar resizes this very
    // bar; read later, it would be the width of the last value drawn. A layout without the bar
    // leaves 0, and so empty bars.
    const ui::UEPFileNode* firstRow = getUEFileNode(rowName(0));
    const ui::UEPCanvas* bar = firstRow ? firstRow->getUECanvas("lan") : nullptr;
    fullWidth_ = bar ? bar->getWidth() : 0;
    updateCornerInfo(kCornerTypeRiderTrain, MainController::userData->getCornerInfo(kCornerTypeRiderTrain));
    observeNotifications(this, &HorseTrained::onNotificated);
    initUiData();
    return true;
}

void HorseTrained::initUiData() {
    const _HORSE_DATA data = store().getAllData();
    diamondCost_ = data.traAtt.highNeedDiamond;
    for (const char* hidden : {"fhk", "fhk1", "ms5"}) {
        setShown(hidden, false);
    }
    // An emptied lastNew_ makes setUpdateVal measure the next gains from the stored values again.
    gains_.clear();
    lastNew_.clear();
    drawRoleMoney();
    drawUseMoney(data);
    updatePropBar(data.traAtt);
    drawPropValue();
}

// A second number of 0 means that there is no limit to show: 12 and 0 give "12", 12 and 50 give
// "12/50".
void HorseTrained::drawUeLabel(const std::string& name, int64_t value, int64_t second, const vl::Color& colour) {
    if (getUELabel(name)) {
        setText(name, second != 0 ? vl::stringFormat("{0%d}/{1%d}", value, second) : std::to_string(value), colour);
    }
}

void HorseTrained::drawRoleMoney() {
    setText("sz", Money{MainController::userData->getDiamond()}, vl::COLOR_WHITE);
}

void HorseTrained::drawUseMoney(const _HORSE_DATA& data) {
    const _HORSE_TRA_ATT& trained = data.traAtt;
    drawUeLabel("sz0", trained.commonMetalCount, 0, vl::COLOR_WHITE);
    drawUeLabel("sq1", trained.highMetalCount, 0, vl::COLOR_WHITE);
    drawUeLabel("hfs1", trained.commonCount, 0, vl::COLOR_WHITE);
    // The four groups are hidden first, so that a redraw after the counts change does not leave
    // the usable and the unusable look of a button on screen together.
    for (const char* group : {"an3", "an", "an2", "an1"}) {
        setShown(group, false);
    }
    if (trained.canUseCommon) {
        setShown("an1", true);
        drawUeLabel("hfs1", trained.commonCount, 0, vl::COLOR_WHITE);
    } else {
        setShown("an3", true);
        if (ui::UEPCanvas* group = getUECanvas("an3")) {
            group->setEnable(true, -128, true);
        }
        drawUeLabel("hfs3", trained.commonCount, 0, vl::COLOR_WHITE);
    }
    if (trained.canUseHigh) {
        drawUeLabel("hfs", trained.highCount, 0, vl::COLOR_WHITE);
        setShown("an", true);
    } else {
        drawUeLabel("hfs2", trained.highCount, 0, vl::COLOR_WHITE);
        setShown("an2", true);
    }
}

// The width is the value's share of the full bar, rounded down: 30 of 120 on a bar 200 wide gives
// 50. Multiplying before dividing keeps the fraction, which would otherwise be cut to 0, and 64
// bits give the product room.
void HorseTrained::drawAttExpBar(const std::string& row, const std::string& canvas, int64_t value, int64_t max) {
    const ui::UEPFileNode* line = getUEFileNode(row);
    ui::UEPCanvas* bar = line ? line->getUECanvas(canvas) : nullptr;
    if (bar) {
        // A maximum of 0 leaves nothing to fill.
        const int64_t width = max == 0 ? 0 : value * fullWidth_ / max;
        bar->setSize(static_cast<uint16_t>(width), bar->getHeigh());
    }
}

// Works on its own copy, in which new values replace the current ones, and hands that copy to the
// store. A row without a new value keeps its current one and a gain of 0.
void HorseTrained::updatePropBar(_HORSE_TRA_ATT att) {
    const auto max = static_cast<int64_t>(att.maxValue);
    size_t fullCount = 0;
    for (size_t row = 0; row < att.attCount && row < att.attValues.size(); ++row) {
        auto value = static_cast<int64_t>(att.attValues[row]);
        int64_t gain = 0;
        if (row < att.newValues.size()) {
            // Signed arithmetic, so that a value that fell gives a negative gain: 45 to 42 is -3.
            gain = static_cast<int64_t>(att.newValues[row]) - value;
            value = att.newValues[row];
            att.attValues[row] = att.newValues[row];
        }
        for (const char* bar : {"huang", "lan"}) {
            drawAttExpBar(rowName(row), bar, value, max);
        }
        if (drawRowGain(*this, static_cast<int>(row + 1), value, max, gain, false)) {
            ++fullCount;
        }
    }
    store().setTraUiData(att);
    const bool everyRowFull = fullCount >= att.attCount;
    // Exactly one of the three is shown: ms5 at the highest quality, otherwise fhk1 when every row
    // is full and fhk while one still has room. With 3 of 4 rows full, that is fhk.
    setShown("fhk", !att.isMaxQuality && !everyRowFull);
    setShown("fhk1", !att.isMaxQuality && everyRowFull);
    setShown("ms5", att.isMaxQuality);
}

// The new value is preferred where there is one, so the numbers show the result at once while the
// bars are still counting towards it.
void HorseTrained::drawPropValue() {
    const _HORSE_TRA_ATT trained = store().getAllData().traAtt;
    for (size_t row = 0; row < trained.attValues.size(); ++row) {
        const uint32_t value = row < trained.newValues.size() ? trained.newValues[row] : trained.attValues[row];
        setText(vl::stringFormat("sz{0%d}", static_cast<int>(row + 1)),
                vl::stringFormat("{0%d}/{1%d}", value, trained.maxValue));
    }
}

void HorseTrained::runActionExpBar() {
    const _HORSE_DATA data = store().getAllData();
    const _HORSE_TRA_ATT& trained = data.traAtt;
    if (trained.newValues.empty()) {
        return;
    }
    for (size_t row = 0; row < kRows && row < trained.newValues.size(); ++row) {
        for (const char* bar : {"huang", "lan"}) {
            drawAttExpBar(rowName(row), bar, trained.newValues[row], trained.maxValue);
        }
    }
    // This comes before drawUpdateAtt, which shows the gains worked out here.
    setUpdateVal(data);
    drawPropValue();
    drawUpdateAtt(true);
    // The interval serves as the delay; update unschedules itself when first called, so it does
    // not repeat.
    schedule(&HorseTrained::update, kCountingDelay);
}

// The first result is measured from the stored values, later ones from the result before them,
// since the stored values may still be counting. With 40 stored, a result of 45 gains 5; if 52
// follows while the bar stands at 42, the gain is 7, not 10.
void HorseTrained::setUpdateVal(const _HORSE_DATA& data) {
    const _HORSE_TRA_ATT& trained = data.traAtt;
    const size_t rows = std::min(trained.newValues.size(), trained.attValues.size());
    if (lastNew_.size() < trained.attCount) {
        // A result that names fewer rows than there are keeps this branch; the gains stay one per row all the same.
        gains_.clear();
        lastNew_.clear();
        for (size_t row = 0; row < rows; ++row) {
            gains_.push_back(gainOf(trained.attValues[row], trained.newValues[row]));
            lastNew_.push_back(trained.newValues[row]);
        }
        return;
    }
    gains_.assign(rows, 0);
    for (size_t row = 0; row < rows && row < lastNew_.size(); ++row) {
        gains_[row] = gainOf(lastNew_[row], trained.newValues[row]);
    }
    lastNew_.assign(trained.newValues.begin(), trained.newValues.end());
}

void HorseTrained::drawUpdateAtt(bool show) {
    for (size_t row = 0; row < gains_.size(); ++row) {
        const std::string label = vl::stringFormat("jia{0%d}", static_cast<int>(row + 1));
        if (!getUELabel(label)) {
            continue;
        }
        const uint32_t gain = gains_[row];
        setText(label, gain == 0 ? std::string() : vl::stringFormat("+{0%d}", gain), vl::COLOR_YELLOW);
        setShown(label, show);
        if (engine::Label* text = getUELabel(label)->getLabel()) {
            // A fade from an earlier result would otherwise go on alongside the new one.
            text->stopAllActions();
        }
        fadeGain(*this, label);
    }
}

void HorseTrained::update(float) {
    schedule(&HorseTrained::updateAttExpBar);
    unschedule(&HorseTrained::update);
}

void HorseTrained::updateAttExpBar(float) {
    _HORSE_DATA data = store().getAllData();
    _HORSE_TRA_ATT& trained = data.traAtt;
    for (size_t row = 0; row < trained.attValues.size() && row < trained.newValues.size(); ++row) {
        uint32_t& value = trained.attValues[row];
        if (value == trained.newValues[row]) {
            continue;
        }
        // The bar counts up; a value that went down is shown at once.
        value = value > trained.newValues[row] ? trained.newValues[row] : value + 1;
        drawAttExpBar(rowName(row), "lan", value, trained.maxValue);
    }
    // The step is written back because the next call starts from the store; without it the bars
    // would not get past the first step. From 40 to 45 takes five calls, and rows with less to
    // gain stop earlier.
    store().initData(data);
    if (isDrawValVoer(trained)) {
        unschedule(&HorseTrained::updateAttExpBar);
        // The store is settled before either screen redraws from it.
        store().updateAttData();
        if (HorseUI* main = HorseUI::getInstance()) {
            main->updateUiData();
        }
        initUiData();
    }
}

bool HorseTrained::isDrawValVoer(const _HORSE_TRA_ATT& att) {
    // With nothing to compare, the count is taken as finished, so that its schedule ends rather
    // than running on.
    if (att.attValues.empty() || att.newValues.empty()) {
        return true;
    }
    // Every row that the result names has arrived, whatever the number of rows.
    for (size_t row = 0; row < att.attCount && row < att.attValues.size() && row < att.newValues.size(); ++row) {
        if (att.attValues[row] != att.newValues[row]) {
            return false;
        }
    }
    return true;
}

void HorseTrained::playSoundOk() {
    SoundController::getInstance()->playOggEffectEffectByIndex(kTrainingSound);
}

void HorseTrained::onExit() {
    // Both are stopped, since the window can leave during the delay or during the count.
    unschedule(&HorseTrained::updateAttExpBar);
    unschedule(&HorseTrained::update);
    MenuController::onExit();
}

void HorseTrained::send(uint8_t kind, bool wait) {
    // Remembered until the window closes, which then asks for the mount data again.
    changed_ = true;
    HorseController::getInstance()->getHorseMsg()->sendHorseData(new HorseTrainedNetMsg(kind), wait, this);
}

void HorseTrained::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        if (changed_) {
            // The main screen is passed along for the answer, as this window is about to close.
            HorseController::getInstance()->getHorseMsg()->sendHorseData(new HorseDataNetMsg, true,
                                                                         HorseController::getInstance()->getHorseUI());
        }
        setClosed();
    } else if (name == "fh1") {
        send(HorseTrainedNetMsg::kCommon, false);
    } else if (name == "fh") {
        send(HorseTrainedNetMsg::kHigh, false);
    } else if (name == "fh2") {
        // Nothing is sent yet: messageAction sends the high training once the answer carries
        // kUseDiamonds.
        confirm(kHighTrainingQuestion.format(Money{diamondCost_}), kUseDiamonds, "cancel");
    } else if (name == "fh3") {
        warn(kHighTrainingWarning);
    } else if (name == "jh") {
        changed_ = true;
        if (HorseUpgrade* advance = HorseUpgrade::create(true)) {
            addComponent(advance, false);
        }
    }
}

void HorseTrained::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    if (action == "goRecharge") {
        MainController::userData->setAutoOpenUiId(kRechargeWindow);
    } else if (action == kUseDiamonds) {
        send(HorseTrainedNetMsg::kHigh, true);
    }
}

void HorseTrained::updateCornerInfo(int counter, int) {
    if (isBadgeCounter(counter)) {
        drawBadge(*this, "xbt1", "jb2");
    }
}

void HorseTrained::onNotificated(NotificationCornerInfoUpdated& notification) {
    updateCornerInfo(notification.cornerType, notification.value);
}

}  // namespace velora
