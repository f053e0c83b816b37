// The training panel of the mount page: four attributes with their bars, the gains of the last training, what the two
// kinds of training cost, and the second attributes.

#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/HorseKit.h"
#include "Classes/mounts/HorseUI.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/actions/Actions.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

using namespace horsekit;
namespace act = engine::act;

// The price is filled in by confirmHighTraining(), as a Money value taken from the stored training
// data.
constexpr TextId kHighTrainingQuestion = horseText(9);
// Names the agreeing answer of the confirmation; messageAction() compares against this same
// constant, so the question and its handler cannot drift apart.
constexpr const char* kUseDiamonds = "useMoney";
constexpr float kNetworkWaitSeconds = 0.5f;
constexpr float kCriticalWaitSeconds = 2.0f;
constexpr const char* kSecondAttributeLabels[] = {"sm1", "gj1", "zm1", "jz1", "fy1", "rx1", "sb1"};
// These two second attributes share the one label gj1, as the low and high end of a range.
constexpr int kAttackLow = 4;
constexpr int kAttackHigh = 5;

// Rows are counted from 0 in the code but from 1 in the layout: row 0 is "jindu1" and row 3 is
// "jindu4".
std::string rowName(size_t row) {
    return vl::stringFormat("jindu{0%d}", static_cast<int>(row + 1));
}

HorseData& store() {
    return *HorseController::getInstance()->getHorseData();
}

}  // namespace

// The lock is set before sending and is released by time alone, half a second later, whether or
// not a reply has come. isTouchLocked() reports it meanwhile.
void HorseUI::train(uint8_t kind) {
    networkWait_ = true;
    scheduleOnce(&HorseUI::resetNetWait, kNetworkWaitSeconds);
    HorseController::getInstance()->getHorseMsg()->sendHorseData(new HorseTrainedNetMsg(kind), false, this);
}

// Sends nothing itself: the training request goes out from messageAction() once the player has
// agreed to the price.
void HorseUI::confirmHighTraining() {
    const _HORSE_DATA data = store().getAllData();
    confirm(kHighTrainingQuestion.format(Money{data.traAtt.highNeedDiamond}), kUseDiamonds, "cancel");
}

void HorseUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kUseDiamonds) {
        HorseController::getInstance()->getHorseMsg()->sendHorseData(new HorseTrainedNetMsg(HorseTrainedNetMsg::kHigh),
                                                                     true, this);
    }
}

// Relies on allFull_, so updateTrainedUI() must have settled that flag first. The training
// controls go away both for a mount that is not owned and for one whose rows are full, but "yl"
// appears only for the former.
void HorseUI::setTrainBtnsState(bool hide) {
    if (hide || allFull_) {
        setShown("nk3", false);
        setShown("yl", hide);
        return;
    }
    setShown("nk3", true);
    updateCornerInfo(kCornerTypeRiderTrain, 0);
    const _HORSE_TRA_ATT trained = store().getAllData().traAtt;
    // The controls come in pairs, one for usable and one for not, so exactly one of each pair is
    // shown. The counts below are chosen by the same flags and must stay in step with them.
    setShown("an3", !trained.canUseCommon);
    setShown("an1", trained.canUseCommon);
    setShown("an2", !trained.canUseHigh);
    setShown("an", trained.canUseHigh);
    setShown("yl", false);
    setText(trained.canUseCommon ? "hfs1" : "hfs3", vl::stringFormat("{0%d}", trained.commonCount));
    setText(trained.canUseHigh ? "hfs" : "hfs2", vl::stringFormat("{0%d}", trained.highCount));
}

// Sets only the width and keeps the bar's height. The fraction is cut off, not rounded: 1 of 3 at
// a full width of 200 gives 66.
void HorseUI::drawAttExpBar(const std::string& row, const std::string& canvas, int value, int max, float fullWidth) {
    const ui::UEPFileNode* line = getUEFileNode(row);
    ui::UEPCanvas* bar = line ? line->getUECanvas(canvas) : nullptr;
    if (!bar) {
        return;
    }
    // A maximum of 0 leaves nothing to fill.
    const float width = max == 0 ? 0 : static_cast<float>(value) * fullWidth / static_cast<float>(max);
    bar->setSize(static_cast<uint16_t>(width), bar->getHeigh());
}

void HorseUI::updateTrainedUI(bool playSound) {
    if (playSound) {
        SoundController::getInstance()->playOggEffectEffectByIndex(kTrainingSound);
    }
    // A copy taken before the store is written further down, so the number labels at the end still
    // see the values as they were on entry.
    const _HORSE_DATA data = store().getAllData();
    setText("sz", Money{MainController::userData->getDiamond()});
    setText("sz0", vl::stringFormat("{0%d}", data.traAtt.commonMetalCount));
    setText("sq1", vl::stringFormat("{0%d}", data.traAtt.highMetalCount));

    // A second, changeable copy. The loop moves the new values into attValues, and the result is
    // handed to the store afterwards.
    _HORSE_TRA_ATT att = data.traAtt;
    const ui::UEPFileNode* firstRow = getUEFileNode(rowName(0));
    // The first row's frame sets the full width for every row's bars; without it the bars are
    // drawn with width 0.
    const ui::UEPCanvas* frame = firstRow ? firstRow->getUECanvas("kuang1") : nullptr;
    const float fullWidth = frame ? static_cast<float>(frame->getWidth()) : 0;
    // Signed arithmetic lets a training lower a value: going from 40 to 35 gives a gain of -5
    // instead of wrapping round to a huge number.
    const auto max = static_cast<int64_t>(att.maxValue);
    size_t fullCount = 0;
    for (size_t row = 0; row < att.attCount && row < att.attValues.size(); ++row) {
        const std::string name = rowName(row);
        auto value = static_cast<int64_t>(att.attValues[row]);
        int64_t gain = 0;
        // A row that the last training reply did not name keeps its value.
        if (row < att.newValues.size()) {
            // The gain has to be taken before value is overwritten by the new one.
            gain = static_cast<int64_t>(att.newValues[row]) - value;
            value = att.newValues[row];
            att.attValues[row] = att.newValues[row];
        }
        const bool critical = row < att.critFlags.size() && att.critFlags[row] == 1;
        // A critical row holds touches back through isTouchLocked() for two seconds, whether or
        // not its flash is played.
        if (critical) {
            criticalWait_ = true;
            scheduleOnce(&HorseUI::resetCriWait, kCriticalWaitSeconds);
        }
        const ui::UEPFileNode* line = getUEFileNode(name);
        if (ui::UEPImageBox* flash = line ? line->getUEImageBox("fgg") : nullptr) {
            if (critical && value < max && gain > 0) {
                flash->setEnableTransForm(true);
                // The previous flash ended in a fade-out, so the opacity must be restored or a
                // second flash would stay invisible.
                flash->setOpacity(255);
                flash->setVisible(true);
                flash->stopAllActions();
                flash->runAction(act::sequence(act::blink(0.3f, 1), act::fadeOut(0.2f)));
            } else {
                flash->setVisible(false);
            }
        }
        for (const char* bar : {"huang", "lan"}) {
            drawAttExpBar(name, bar, static_cast<int>(value), static_cast<int>(max), fullWidth);
        }
        if (drawRowGain(*this, static_cast<int>(row + 1), value, max, gain, critical)) {
            ++fullCount;
        }
    }
    store().setTraUiData(att);

    // Compared with attCount and not with the rows drawn: with 4 attributes and only 3 full rows,
    // or only 3 values to draw, the mount does not count as full.
    const bool everyRowFull = fullCount >= att.attCount;
    if (att.isMaxQuality) {
        setShown("fhk", false);
        setShown("jh", false);
    } else {
        setShown("jh", everyRowFull);
        setShown("fhk", !everyRowFull);
    }
    // Must be set before the next call, which reads it to choose between hiding and showing the
    // training controls.
    allFull_ = everyRowFull;
    setTrainBtnsState(false);
    setShown("nk3", !everyRowFull);
    setShown("ms5", att.isMaxQuality);

    const _HORSE_TRA_ATT& shown = data.traAtt;
    for (size_t row = 0; row < shown.attValues.size(); ++row) {
        // This reads the copy from before the write-back, so it has to prefer the new value
        // itself, as the loop above did.
        const uint32_t value = row < shown.newValues.size() ? shown.newValues[row] : shown.attValues[row];
        setText(vl::stringFormat("sz{0%d}", static_cast<int>(row + 1)),
                vl::stringFormat("{0%d}/{1%d}", value, shown.maxValue));
    }
    drawSecondAttributes(data);
}

void HorseUI::drawSecondAttributes(const _HORSE_DATA& data) const {
    // The data may hold only some of the attributes, so the labels are cleared first; otherwise
    // one would keep the value of the mount shown before.
    for (const char* label : kSecondAttributeLabels) {
        setText(label, "0");
    }
    // Both ends are collected first and joined after the loop, so their order in the data does not
    // matter: 12 and 18 give "12 - 18".
    std::string low;
    std::string high;
    for (const _HORSE_SECOND_ATT& att : data.secondAtts) {
        const std::string value = vl::stringFormat("{0%d}", att.value);
        if (att.type == kAttackLow) {
            low = value;
        } else if (att.type == kAttackHigh) {
            high = value;
        } else if (const std::string label = horseatt::labelOf(att.type); !label.empty()) {
            setText(label, value);
        }
    }
    setText("gj1", low + " - " + high);
}

}  // namespace velora
