/*
 * Lets the player feed items from the mercenary bag into one piece of equipment to raise its
 * level. Each touched material changes a running count and sum of experience, from which the
 * level, effect and gauge previews are drawn. Sending empties the selection and blocks the smelt
 * button; the reply then updates the piece, and the button works again once the gauge has finished
 * moving. Two flags steer this: one tells that the piece is at its top level, the other that the
 * current selection would bring it there.
 */
#include "Classes/mercenaries/equipment/MercenarySmeltMainUI.h"

#include "Classes/app/MainController.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/widgets/Progress.h"
#include "Classes/items/ItemShow.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "Classes/mercenaries/equipment/MercenaryEquipUI.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/actions/Actions.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

namespace act = engine::act;

using mercenary::equipText;

constexpr const char* kLayout = "yongbing/ui_yongbing_ronglian.gui.xml";
constexpr const char* kSmeltAction = "sendSmelt";
constexpr int kWindowTag = 251;
constexpr int kCellTag = 998;
constexpr int kNameTag = 997;
constexpr int kEffectTag = 996;
constexpr int kLevelTag = 995;
constexpr float kGaugeSeconds = 0.3f;
constexpr float kCelebrationSeconds = 3;

constexpr TextId kSelectedCount = equipText(1);
constexpr MarkupTextId kLevelPreview{TextTable::MercenarySmelt, 4};
constexpr TextId kEffectChange = equipText(5);
constexpr TextId kSelectedExp = equipText(6);
constexpr TextId kAtTopQuestion = equipText(7);
constexpr TextId kStrongerQuestion = equipText(8);
constexpr TextId kNothingSelected = equipText(20);
constexpr TextId kTopLevel = equipText(21);

// How far selecting a page goes: kUntilTop is ended by updatePreviewExp once the selection
// suffices, while nothing in that method ends kWholePage.
enum AutoSelect : uint8_t { kStopped = 0, kUntilTop = 1, kWholePage = 2 };

std::string written(float value) {
    // Whole numbers are written without a decimal, others with one: 2 gives "2" and 2.5 gives
    // "2.5". The clamp matters because casting a float beyond the range of int is undefined.
    const int whole = vl::clampTo<int>(value);
    return value != static_cast<float>(whole) ? vl::stringFormat("{0%.1f}", value) : std::to_string(whole);
}

}  // namespace

bool MercenarySmeltMainUI::init(ItemDetailTempNetMsg* target, uint64_t mercenaryId, tEPacksackFrom from) {
    target_ = target;
    mercenaryId_ = mercenaryId;
    from_ = from;
    setTag(kWindowTag);
    // The tests run from left to right, so the item is only looked at once the target and its
    // detail data are known to exist. An item without mercenary equipment data can't be smelted
    // and opens no window.
    if (!target || !target->getDetailData() || !item().mercenaryEquip || !loadLayout(kLayout)) {
        return false;
    }
    // May be null, when there is no record for this piece; initExp then treats the piece as being
    // at its top.
    topRecord_ = MercenarySmeltData::getInstance()->getLastSmeltItem(piece().getSearchId());
    growFromTouch();
    // updateInfo also makes the bag grid, which the selecting, sending and closing code uses
    // without a check.
    updateInfo();
    initExp();
    setCelebrating(false);
    return true;
}

// Draws the piece as it is now, the null previews meaning that nothing is selected. The experience
// gauges are left out on purpose: after a smelt they are still moving, and initExp sets them when
// they stop.
void MercenarySmeltMainUI::updateInfo() {
    initItemShow();
    initItemName();
    updatePreviewLvAndPower(nullptr);
    updateShowItemEffect(nullptr);
    initbag();
}

void MercenarySmeltMainUI::initItemShow() const {
    engine::Node* holder = getUENode("xha1");
    if (!holder) {
        return;
    }
    ItemShow* cell = ItemShow::inHolder(*holder, kCellTag);
    cell->updateItem(item().icon, 1, static_cast<int8_t>(item().quality));
    cell->setSmeltLv(vl::clampTo<int16_t>(piece().getCurLv()));  // 32 bits without a sign, of a cell that shows 15
}

void MercenarySmeltMainUI::initItemName() const {
    if (ui::UEPLabel* label = getUELabel("xha2")) {
        const int fontSize = static_cast<int>(label->getLabel()->getFontSize());
        // The name is drawn as rich text inside the label, in the label's own font size.
        mercenary::emptyTextIn(label, kNameTag, 0)
            ->setUntrustedText(mercenary::inQualityColor(OutsideText{item().name}, fontSize, item().quality).text());
    }
}

void MercenarySmeltMainUI::initbag() {
    Pack* materials = MainController::userData->getMercenaryPacksack();
    // The grid is made once, while the marks and the pack are renewed on every call, which
    // includes the one after each smelt.
    if (!bag_) {
        bag_ = engine::makeRef<PacksackSmelt>(getSurface(), this, this, target_->uId);
        bag_->setPacksackFrom(kPacksackFromSmelting);
        bag_->setAutoDetailAlign(true);
    }
    if (!materials) {
        return;
    }
    // A mark that an earlier window left behind would be smelted without being counted.
    for (const auto& [slot, entry] : materials->getItems()) {
        if (PropItemData* material = entry ? entry->getPropItem() : nullptr) {
            material->smeltSelected = false;
        }
    }
    bag_->setPackData(materials, 0);
    bag_->setAllItemLockClear();
}

void MercenarySmeltMainUI::initExp() {
    // A piece with no top record counts as finished. atTop_ is only raised, never lowered here,
    // whereas reachesTop_ is worked out afresh and can later change with the selection.
    reachesTop_ = !topRecord_ || topRecord_->getLevel() == piece().getCurLv();
    atTop_ = atTop_ || reachesTop_;
    setText("xha3",
            reachesTop_ ? kTopLevel.text() : vl::stringFormat("{0%d}/{1%d}", piece().getCurExp(), piece().getMaxExp()));
    for (const char* gauge : {"exp", "exp1"}) {
        // At the top both gauges are filled as 1 of 1, so they don't depend on the piece's
        // experience figures.
        setGauge(gauge, reachesTop_ ? 1 : piece().getCurExp(), reachesTop_ ? 1 : piece().getMaxExp());
    }
    selectedCount_ = 0;
    selectedExp_ = 0;
    // A null preview leaves reachesTop_ and the gauges just set alone, and only clears the texts
    // about gained experience.
    updatePreviewExp(nullptr);
    updateSelectLabel();
}

void MercenarySmeltMainUI::updateSelectLabel() const {
    setText("xbb1", selectedCount_ != 0 ? kSelectedCount.format(selectedCount_) : std::string());
}

void MercenarySmeltMainUI::didItemShowTouched(Packsack*, ItemShow*, ItemDataAndItemDetail* material) {
    const PropItemData* changed = material ? material->getPropItem() : nullptr;
    if (!changed) {
        return;
    }
    // The mark already holds the new state when this is called: a material now marked is added,
    // one now unmarked is taken off. Marking 50 and then 30 gives a count of 2 and a sum of 80;
    // unmarking the first leaves 1 and 30.
    selectedCount_ += changed->smeltSelected ? 1 : -1;
    selectedExp_ = changed->smeltSelected ? selectedExp_ + changed->smeltExp : selectedExp_ - changed->smeltExp;
    const SmeltItemDetail* preview = MercenarySmeltData::getInstance()->getPreviewSmeltItem(
        piece().getSearchId(), piece().getCurLv(), piece().getCurExp(), vl::clampTo<uint32_t>(selectedExp_));
    // Without a preview record for this sum the top record stands in. If that is null too, the
    // three updates fall back to showing the piece as it is.
    preview = preview ? preview : topRecord_;
    updatePreviewLvAndPower(preview);
    updatePreviewExp(preview);
    updateSelectLabel();
    updateShowItemEffect(preview);
}

void MercenarySmeltMainUI::updatePreviewExp(const SmeltItemDetail* preview) {
    if (preview) {
        // Counts from the start of the piece's present level: 80 held and 50 selected make 130.
        // This is compared with the total needed from the present level to the previewed one.
        const auto reached = vl::clampTo<uint32_t>(piece().getCurExp() + selectedExp_);
        reachesTop_ = reached >= MercenarySmeltData::getInstance()->getTotalSmeltItemExp(
                                     piece().getSearchId(), piece().getCurLv(), preview->getLevel());
        // This ends the selection that selectPage began in the kUntilTop state, so that no more
        // materials are spent than needed. A whole-page selection isn't stopped.
        if (reachesTop_ && bag_->getAutoSelectState() == kUntilTop) {
            bag_->setAutoSelectState(kStopped);
        }
        // Only the gauge "exp1" follows the selection, so "exp" keeps showing what the piece
        // really has.
        setGauge("exp1", static_cast<float>(reached), static_cast<float>(piece().getMaxExp()));
    }
    const std::string gain = selectedExp_ != 0 ? kSelectedExp.format(selectedExp_) : std::string();
    setShown("xbb2", selectedExp_ != 0);
    setShown("ex1", selectedExp_ != 0);
    setText("xbb3", gain);
    // Red warns that the selection already reaches the top.
    setText("xha4", gain, reachesTop_ ? UtilExt::kTextRed : vl::COLOR_YELLOW);
}

void MercenarySmeltMainUI::updatePreviewLvAndPower(const SmeltItemDetail* preview) const {
    constexpr int kLabelWidths = 3;
    TextShow* text = mercenary::emptyTextIn(getUENode("wsxz2"), kLevelTag, 0, kLabelWidths);
    const uint32_t level = piece().getCurLv();
    // A preview at the same level is shown like no preview, as the plain level. From 5 to 7 the
    // text gets both levels and a change of 2.
    if (text && preview && preview->getLevel() != level) {
        // Both levels are the server's: a preview below the piece's level, past the end of its table, is a loss,
        // not a difference wrapped to some four billion.
        const int change = vl::clampTo<int>(int64_t{preview->getLevel()} - int64_t{level});
        text->setXMLText(kLevelPreview.format(OutsideText{std::to_string(level) + "  "},
                                              OutsideText{std::to_string(preview->getLevel()) + "  "}, change));
    } else if (text) {
        text->setXMLText(GameMarkup(vl::stringFormat("<f color = \"ffffff\" size = 22>{0%d}</f>", level)));
    }
}

void MercenarySmeltMainUI::updateShowItemEffect(const SmeltItemDetail* preview) const {
    const std::string& content = piece().getItemEffectContent();
    // The comparison is used only when the level would change; otherwise the current values are
    // shown alone.
    const std::string& values = piece().getItemEffectValue();
    const std::string effect = preview && preview->getLevel() != piece().getCurLv()
                                   ? UtilExt::getSmeltItemEffectByVector(
                                         content, getItemEffectCompareStr(values, preview->getItemEffectValue()))
                                   : UtilExt::getSmeltItemEffect(content, values);
    if (ui::UEPScrollPan* pane = getUEScrollPan("wsxz6")) {
        // The text may be longer than the pane, so it can be scrolled up and down but not
        // sideways.
        pane->getUIScrollView()->setEnableScrollH(false);
        pane->getUIScrollView()->setEnableScrollV(true);
        mercenary::showScrolledMarkup(pane, kEffectTag, mercenary::kTextBorder, effectMarkup(effect));
    }
}

std::string MercenarySmeltMainUI::effectMarkup(const std::string& effect) {
    // Both elements opened are closed: an element left open at the end, "<f>" where the outer one's "</f>" belongs,
    // laid out the same only because the reader closes what is left open.
    return "<f><f size = 22>" + effect + "</f></f>";
}

std::vector<std::string> MercenarySmeltMainUI::getItemEffectCompareStr(const std::string& current,
                                                                       const std::string& previewed) {
    const std::vector<std::string> before = vl::stringSplit(current, "|");
    const std::vector<std::string> after = vl::stringSplit(previewed, "|");
    std::vector<std::string> entries;
    // The current values set the number of entries. With "10|2.5" now and "12" previewed, the
    // first entry gets 12 and a change of 2; the second has no counterpart, so it keeps 2.5 with a
    // change of 0. Surplus previewed values are dropped.
    for (size_t index = 0; index < before.size(); ++index) {
        const float old = vl::stringToFloat(before[index]);
        const float next = index < after.size() ? vl::stringToFloat(after[index]) : old;
        entries.push_back(kEffectChange.format(written(next), written(next - old)));
    }
    return entries;
}

void MercenarySmeltMainUI::selectPage() {
    if (bag_->getAutoSelectState() == kStopped) {
        // The mode is chosen only when none is running. A piece at its top takes the whole page,
        // since there is no point at which to stop; a selection that already suffices stays
        // stopped; anything else selects until the top is reached.
        bag_->setAutoSelectState(atTop_ ? kWholePage : reachesTop_ ? kStopped : kUntilTop);
    }
    bag_->setAllCurPageItemLock(true, true);
}

void MercenarySmeltMainUI::offerToSmelt() {
    // The order of the tests decides what the player sees: at the top the question comes first,
    // even with nothing selected. Below it an empty selection only warns, and one holding stronger
    // items asks before it sends.
    if (atTop_) {
        confirm(kAtTopQuestion.text(), kSmeltAction, "cancel");
    } else if (bag_->getAllLockItem().empty()) {
        warn(kNothingSelected);
    } else if (bag_->isHaveHighLockItem(static_cast<int>(piece().getCurLv()), item().quality)) {
        confirm(kStrongerQuestion.text(), kSmeltAction, "cancel");
    } else {
        sendSmeltNetMsg();
    }
}

void MercenarySmeltMainUI::sendSmeltNetMsg() {
    // The list is taken before the marks are cleared, because afterwards it would be empty.
    std::vector<uint64_t> materials = bag_->getAllLockItem();
    bag_->setAllItemLockClear();
    // Blocks the smelt button, so that a second touch can't send another request while this one is
    // pending. becomeReady lifts it.
    ready_ = false;
    selectedCount_ = 0;
    // The third value is false for a piece that the mercenary wears and true for one from anywhere
    // else.
    request(new MercenarySmeltNetMessage(mercenaryId_, target_->uId, from_ != kPacksackFromMercenaryWorn,
                                         std::move(materials)));
}

void MercenarySmeltMainUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        // The marks sit on the bag's items, which outlive this window, so they are cleared before
        // it closes.
        bag_->setAllItemLockClear();
        setClosed();
    } else if (name == "ksxz") {
        selectPage();
    } else if (name == "an1" && ready_) {
        offerToSmelt();
    }
}

void MercenarySmeltMainUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    // Both questions of offerToSmelt lead here when confirmed. Cancelling has another action name
    // and leaves the selection as it was.
    if (actionName(event) == kSmeltAction) {
        sendSmeltNetMsg();
    }
}

void MercenarySmeltMainUI::onReceived(NormalNetMsg* message) {
    // A refusal leaves the window as it is, the smelt button included, which stays dead until the window is opened
    // again; "close" still works.
    if (const auto* reply = message->as<MercenarySmeltNetMessage>(); reply && reply->succeeded()) {
        onSmelted(*reply);
    }
}

void MercenarySmeltMainUI::onSmelted(const MercenarySmeltNetMessage& reply) {
    // Has to come before the piece takes the new level. The flag is raised only if the piece was
    // at the top already, so the smelt that first brings it there still plays its animation.
    atTop_ = atTop_ || (topRecord_ && topRecord_->getLevel() == reply.level && reply.level == piece().getCurLv());
    // The levels are unsigned, so the smaller one is subtracted: from 5 to 7 gives 2, and a reply
    // of 4 for a piece at 5 gives 4 - 4 = 0 instead of wrapping.
    playExpAction(reply.level - std::min(reply.level, piece().getCurLv()), reply.curExp, reply.maxExp);
    piece().setCurExp(reply.curExp);
    piece().setCurLv(reply.level);
    piece().setMaxExp(reply.maxExp);
    const SmeltItemDetail* record =
        MercenarySmeltData::getInstance()->getSmeltItemDetail(piece().getSearchId(), reply.level);
    // Power and effect change only when the reply asks for it and the table knows the new level;
    // otherwise the old ones stay beside the new level and experience.
    if (reply.refresh != 0 && record) {
        piece().setCurBattlePower(record->getPower());
        piece().setItemEffectContent(record->getItemEffectContent());
        piece().setItemEffectValue(record->getItemEffectValue());
    }
    updateInfo();
}

void MercenarySmeltMainUI::playExpAction(uint32_t levelsGained, uint32_t exp, uint32_t maxExp) {
    ui::UEPGauge* gauge = getUEGauge("exp");
    // At the top, or without the gauge, there is nothing to animate, and the button must still be
    // released at once.
    if (atTop_ || !gauge) {
        becomeReady();
        return;
    }
    const auto maximum = static_cast<float>(maxExp);
    // The shown share is carried over to the new maximum: 30 of 60 becomes 100 of 200, so the bar
    // doesn't jump. A gauge whose maximum is 0 starts from 0, which avoids the division.
    const float start = gauge->getMax() > 0 ? gauge->getValue() * maximum / gauge->getMax() : 0;
    // Each level gained adds one full bar: 2 levels at a maximum of 200 with 50 left over end at
    // 450.
    const float end = maximum * static_cast<float>(levelsGained) + static_cast<float>(exp);
    if (ui::UEPGauge* behind = getUEGauge("exp1")) {
        behind->setRange(0, maximum);
        behind->runAction(UEPGaugeBgAction::create(kGaugeSeconds, start, end, maximum));
    }
    gauge->setRange(0, maximum);
    // The button comes back only after the bar has finished, as the last step of the sequence.
    gauge->runAction(act::sequence(UEPGaugeAction::create(kGaugeSeconds, start, end, maximum),
                                   act::call([this] { becomeReady(); })));
    if (engine::Node* light = getUENode("dw"); light && levelsGained != 0) {
        setCelebrating(true);
        // Drops the timer of an earlier celebration, which would otherwise switch this one off too
        // soon.
        light->stopAllActions();
        light->runAction(act::sequence(act::delay(kCelebrationSeconds), act::call([this] { setCelebrating(false); })));
    }
}

void MercenarySmeltMainUI::becomeReady() {
    if (engine::Node* behind = getUENode("exp1")) {
        // The second gauge runs its own action, which could otherwise still move it after initExp
        // has set its value.
        behind->stopAllActions();
    }
    ready_ = true;
    bag_->setAllItemLockClear();  // the count starts again at 0
    initExp();
}

void MercenarySmeltMainUI::setCelebrating(bool on) const {
    setShown("dwkk", on);
    if (ui::SimpleAnimat* light = mercenary::sunshineOn(getUENode("dw"))) {
        // The light is stopped in either case, so that switching on starts it afresh and switching
        // off doesn't leave it running unseen.
        light->stop();
        light->setVisible(on);
        if (on) {
            light->play(false);
        }
    }
}

std::string MercenarySmeltMainUI::ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) {
    return kind == PACKSACK_UE_CONTAINER ? "wk" : PacksackCommonDataSource::ueNameWithNodeType(grid, kind, index);
}

engine::Node* MercenarySmeltMainUI::getPlayerHelpNode(const std::string& name) {
    // The name is read as an item template; finding it also turns the bag to the page that holds
    // it.
    return turnToItem(*bag_, vl::stringToInt(name));
}

}  // namespace velora
