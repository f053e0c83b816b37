/*
 * Drives the exploration slots and the dialog that starts an exploration. The reply held in list_
 * is the state of the screen: touches, replies and the tick of each second change it in place, and
 * the rows are redrawn from it. A touch first records its row in currentRow_, then opens a window
 * or sends a request, and the handlers of the replies work on that row. A mercenary picked in the
 * selection window comes back through mercenarySelected. The duration dialog sends the start
 * request itself and hands the reply to its parent screen through resetNodeData.
 */
#include "Classes/territory/TerritoryExploring.h"

#include "Classes/app/MainController.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/pickers/FeaturePickers.h"
#include "Classes/mercenaries/records/MercenaryData.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/player/records/UserData.h"
#include "Classes/territory/TerritoryAwardUI.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using vl::Color;

constexpr const char* kLayout = "lingdi/ui_ld_tanxian.gui.xml";
constexpr const char* kDurationLayout = "lingdi/ui_ld_tanxian5.gui.xml";
constexpr const char* kPane = "hdk";
constexpr const char* kRow = "1";
constexpr const char* kChooseButton = "bt";
constexpr const char* kPortrait = "yyb";
constexpr const char* kDurationButton = "titleshow";
constexpr const char* kFinishButton = "fh";
constexpr const char* kClaimButton = "titleshow1";
constexpr const char* kOpenButton = "fh1";
// Bears the same name as kFinishButton but belongs to the duration layout, and each window handles
// its own touches.
constexpr const char* kStartButton = "fh";
constexpr const char* kOpenAction = "open";
constexpr float kRowGap = 5;
constexpr int kTemplateTag = -1;

constexpr MarkupTextId kOpenQuestion{TextTable::Territory, 1006};
constexpr TextId kWaiting = territoryText(1201);
constexpr TextId kExploring = territoryText(1202);
constexpr TextId kReturned = territoryText(1203);
constexpr TextId kDuration = territoryText(1204);
constexpr TextId kExplorationsLeft = territoryText(1207);

// Follows the pointers unchecked, so the mercenary must have its info and base info.
uint64_t idOf(MercenaryData& mercenary) {
    return mercenary.getMercenaryInfo()->getMercenaryBaseInfo()->getUId();
}

}  // namespace

TerritoryExploring::TerritoryExploring() = default;

TerritoryExploring::~TerritoryExploring() = default;

// Nothing is drawn from the list until onList receives the reply; until then list_ is null and
// touches other than close are ignored.
bool TerritoryExploring::init() {
    if (!openAtCentre(kLayout)) {
        return false;
    }
    request(new NetMsgTEExploreList);
    return true;
}

// Leaves list_ alone, so the screen keeps working with the slots it has until onList takes the new
// ones.
std::vector<NormalNetMsg*> TerritoryExploring::askAgainAfterLoss() {
    auto* list = new NetMsgTEExploreList;
    request(list, false);
    return {list};
}

// The null past the last open slot is also what ends the loops over the slots. With three open and
// two locked, rows 0 to 2 give a slot, and 3, 4 and -1 give null. The pointer leads into list_ and
// must not be kept once onList has replaced that.
TerritoryExploring::Slot* TerritoryExploring::slotAt(int row) const {
    return list_ && row >= 0 && row < std::ssize(list_->levels) ? &list_->levels[row] : nullptr;
}

// Wraps null as long as refreshExploreList has not built rows_.
ui::Descendants TerritoryExploring::rowView(int row) const {
    return ui::Descendants(rows_ ? rows_->rowAt(row) : nullptr);
}

// Runs for every list received, but builds rows_ just once; later calls set the new count. list_
// must be set before, since drawCount reads it.
void TerritoryExploring::refreshExploreList() {
    drawCount();
    vl::UIScrollView* rows = scrollView(kPane);
    if (!rows) {
        return;
    }
    rows->setEnableScrollH(false);
    setShown(kRow, false);
    if (!rows_) {
        vl_uiedit::UEComponent* pattern = getUENode(kRow);
        if (!pattern) {
            return;
        }
        // The template stays hidden where it lies, under a tag that no row has; the slots lie side by side from it.
        pattern->setTag(kTemplateTag);
        rows_ = std::make_unique<ui::RecycledRows>(
            rows, pattern->getPosition(), [this](int tag) -> engine::Node* { return copyTemplate(kRow, tag); },
            [this](engine::Node& row, int index) { drawRow(ui::Descendants(&row), index); });
        rows_->setPages(1, pattern->getContentSize().width + kRowGap);
    }
    rows_->setCount(vl::clampTo<int>(list_->levels.size() + list_->lockedLevels.size()));
    // The interval of one second is what lets update take 1 from the seconds at each call.
    schedule(&TerritoryExploring::update, 1);
}

// The index counts on from the open slots into the locked ones: with three open, index 4 is locked
// slot 4 - 3 = 1. An index past both draws nothing.
void TerritoryExploring::drawRow(const ui::NamedComponents& row, int index) const {
    if (const Slot* slot = slotAt(index)) {
        refreshExploreNode(row, *slot);
    } else if (const size_t locked = index - list_->levels.size(); locked < list_->lockedLevels.size()) {
        drawLockedSlot(row, list_->lockedLevels[locked]);
    }
}

void TerritoryExploring::drawCount() const {
    setText("cs1", kExplorationsLeft.format(list_->exploreCount),
            list_->exploreCount != 0 ? vl::COLOR_WHITE : UtilExt::kTextRed);
}

void TerritoryExploring::drawLockedSlot(const ui::NamedComponents& row, const STerritoryExploreLevelLocked& slot) {
    row.setShown("nk", false);
    row.setShown("nk1", true);
    // Reaching the level is enough: for a slot of level 30 the notice shows at 29 and is gone at
    // 30.
    const bool isTooEarly = MainController::userData->getLevel() < slot.roleLevel;
    row.setText("rolelevel1", slot.roleLevel);
    row.setShown("xcz2", isTooEarly);
    row.setShown("rolelevel", isTooEarly);
    row.setText("hfs1", Money{slot.openCost});
}

// Rows are reused for other slots, so each state sets what is hidden as well as what is shown; a
// component left out here would keep the look of the slot before.
void TerritoryExploring::refreshExploreNode(const ui::NamedComponents& row, const Slot& slot) {
    row.setShown("nk", true);
    row.setShown("nk1", false);
    // Relies on kEmpty being the lowest and kMercenaryChosen the highest of the states; a state
    // added outside that range would show a bare row.
    if (slot.state < Slot::kEmpty || slot.state > Slot::kMercenaryChosen) {
        // A row shown before for another slot keeps nothing of it.
        for (const char* name :
             {"ms1", "ms2", kChooseButton, kPortrait, kDurationButton, kClaimButton, "ms3", "ms4", "an"}) {
            row.setShown(name, false);
        }
        return;
    }
    const bool isEmpty = slot.state == Slot::kEmpty;
    const bool isExploring = slot.state == Slot::kExploring;
    row.setShown("ms1", true);
    row.setShown("ms2", true);
    row.setShown(kChooseButton, isEmpty);
    row.setShown(kPortrait, !isEmpty);
    // The portrait doubles as a button for changing the mercenary, which is possible until the
    // exploration starts.
    row.setEnabled(kPortrait, slot.state == Slot::kMercenaryChosen);
    row.setShown(kDurationButton, slot.state == Slot::kMercenaryChosen);
    row.setShown(kClaimButton, slot.state == Slot::kFinished);
    for (const char* name : {"ms3", "ms4", "an"}) {
        row.setShown(name, isExploring);
    }

    if (isExploring) {
        row.setText("ms2", kExploring.text(), vl::COLOR_GREEN);
        row.setText("ms4", getTime(slot.seconds));
        row.setText("hfs", Money{slot.finishCost});
    } else if (slot.state == Slot::kFinished) {
        row.setText("ms2", kReturned.text(), vl::COLOR_YELLOW);
    } else {
        row.setText("ms2", kWaiting.text(), Color::fromARGB(0xFFD0C05E));
    }
    // An emptied slot keeps its old mercenaryId, so the id counts only together with the state.
    if (!isEmpty) {
        drawMercenaryIcon(row, slot.mercenaryId);
    }
}

void TerritoryExploring::drawMercenaryIcon(const ui::NamedComponents& row, uint64_t mercenaryId) {
    if (auto* portrait = row.getUENode(kPortrait)) {
        // Pictures are added to the portrait, so the former ones must go first or they would pile
        // up. A mercenary not found in the list leaves the portrait bare.
        portrait->removeAllChildren();
    }
    MercenaryData* mercenary = MercenaryList::getInstance()->getMercenaryDataByID(mercenaryId);
    if (const auto* base = mercenary ? mercenary->getMercenaryInfo()->getMercenaryBaseInfo() : nullptr) {
        const int frame = MercenaryList::getMercenaryFrameIcon(base->getLevel());
        addPicture(row, kPortrait, vl::stringFormat("ui_edit/res/big_picture/bui/pz{0%d}.png", frame));
        addPicture(row, kPortrait, UtilExt::getMercenayIconInSmith(static_cast<int>(base->getHeadId())));
    }
}

// The row must be that of an open slot, as the pointer is not checked. Values that the row prints,
// such as seconds and finishCost, have to be set before the call, because the redraw happens here.
void TerritoryExploring::changeState(int row, uint8_t state) {
    slotAt(row)->state = state;
    refreshExploreNode(rowView(row), *slotAt(row));
}

void TerritoryExploring::update(float) {
    for (int row = 0; Slot* slot = slotAt(row); ++row) {
        if (slot->state != Slot::kExploring) {
            continue;
        }
        // Counts down slots out of view too, since the time lives in the list. From 2 seconds, the
        // first tick shows 1 and the second finishes the slot; stopping at 1 also keeps the number
        // from going below zero.
        if (slot->seconds > 1) {
            rowView(row).setText("ms4", getTime(--slot->seconds));
        } else {
            slot->seconds = 0;
            changeBadge(1);
            changeState(row, Slot::kFinished);
        }
    }
}

void TerritoryExploring::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == "close") {
        setClosed();
        return;
    }
    const engine::Node* row = ui::UEEditDecode::getParentFileNode(touched);
    if (!row || !list_) {
        return;
    }
    // The tag of a row is its index. It is recorded before acting because mercenarySelected, the
    // replies and offerToOpenSlot all start from it.
    currentRow_ = row->getTag();
    if (const Slot* slot = slotAt(currentRow_)) {
        actOnSlot(name, *slot);
    } else if (name == kOpenButton) {
        offerToOpenSlot();
    }
}

void TerritoryExploring::actOnSlot(const std::string& button, const Slot& slot) {
    if (button == kChooseButton || button == kPortrait) {
        // The selection window receives this screen as its listener and answers through
        // mercenarySelected.
        showChild(ExploreSelectMercenaryUI::createExploreSelectMercenaryUI(this));
    } else if (button == kDurationButton) {
        if (auto* durations = ExploringSelectTime::create()) {
            durations->refreshList(slot.levelId, slot.mercenaryId, list_);
            showChild(durations);
        }
    } else if (button == kFinishButton) {
        // The reply ends in onFinished, which turns the slot to kFinished; the award still has to
        // be claimed.
        request(new NetMsgExploreTimeSyn(slot.levelId));
    } else if (button == kClaimButton) {
        request(new NetMsgTEClaimExploreAward(slot.levelId));
    }
}

void TerritoryExploring::offerToOpenSlot() {
    // The subtraction is unsigned, so a row of -1 wraps to a huge index and fails the comparison.
    // With three open slots, row 3 gives locked slot 0.
    if (const size_t index = currentRow_ - list_->levels.size(); index < list_->lockedLevels.size()) {
        const STerritoryExploreLevelLocked& slot = list_->lockedLevels[index];
        confirm(kOpenQuestion.format(UtilExt::getDiamondIconForText(), Money{slot.openCost}).text(), kOpenAction,
                "cancel")
            ->setOKActionData(std::make_unique<uint8_t>(slot.levelId));
    }
}

void TerritoryExploring::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kOpenAction) {
        request(new TerritoryOpenNetMsg(kTerritoryExploration, *static_cast<uint8_t*>(event->action->getActionData())));
    }
}

// The choice is kept in list_ alone; nothing goes to the server until a duration is picked.
void TerritoryExploring::mercenarySelected(MercenaryData* mercenary) {
    Slot* chosen = slotAt(currentRow_);
    if (!mercenary || !chosen) {
        return;
    }
    chosen->mercenaryId = idOf(*mercenary);
    changeState(currentRow_, Slot::kMercenaryChosen);
    // A mercenary can wait in one slot at a time. If it was chosen in row 0 and is now chosen in
    // row 2, row 0 becomes empty. The state is compared as well as the id because emptied slots
    // keep their old id.
    for (int row = 0; const Slot* slot = slotAt(row); ++row) {
        if (slot != chosen && slot->state == Slot::kMercenaryChosen && slot->mercenaryId == chosen->mercenaryId) {
            changeState(row, Slot::kEmpty);
        }
    }
}

void TerritoryExploring::mercenaryStatusChange(MercenaryData* mercenary) {
    // A null mercenary ends the loop before its first pass, so idOf is not reached with it.
    for (int row = 0; const Slot* slot = mercenary ? slotAt(row) : nullptr; ++row) {
        if (slot->state == Slot::kExploring && slot->mercenaryId == idOf(*mercenary)) {
            changeState(row, Slot::kFinished);
        }
    }
}

void TerritoryExploring::onReceived(NormalNetMsg* message) {
    // A refused request changes neither the list nor the rows.
    if (message->succeeded()) {
        message->dispatchTo(this, &TerritoryExploring::onList, &TerritoryExploring::onClaimed,
                            &TerritoryExploring::onFinished, &TerritoryExploring::onOpened);
    }
}

void TerritoryExploring::onList(NetMsgTEExploreList& reply) {
    list_ = &reply;
    refreshExploreList();
}

void TerritoryExploring::onClaimed(NetMsgTEClaimExploreAward& reply) {
    // Takes back the badge count that was added when the exploration finished, and frees the slot
    // for another mercenary.
    endCurrentSlot(Slot::kEmpty, -1);
    showChild(TerritoryAwardListUI::create(&reply));
    if (!reply.message.empty()) {
        warn(reply.message);
    }
}

void TerritoryExploring::endCurrentSlot(uint8_t state, int badgeChange) {
    changeBadge(badgeChange);
    if (Slot* slot = slotAt(currentRow_)) {
        slot->seconds = 0;
        changeState(currentRow_, state);
    }
}

// Finds the slot by its level id instead of currentRow_, as the dialog knows just the id. Time and
// price go in before changeState, which prints them.
void TerritoryExploring::resetNodeData(uint8_t levelId, const NetMsgTEStartExplore* reply) {
    if (!list_) {
        return;
    }
    for (int row = 0; Slot* slot = slotAt(row); ++row) {
        if (slot->levelId == levelId) {
            slot->seconds = reply->seconds;
            slot->finishCost = reply->finishCost;
            changeState(row, Slot::kExploring);
        }
    }
    list_->exploreCount = reply->exploreCount;
    drawCount();
}

bool ExploringSelectTime::init() {
    return openAtCentre(kDurationLayout);
}

ExploringSelectTime::ExploringSelectTime() = default;

ExploringSelectTime::~ExploringSelectTime() = default;

// To be called by whoever opens the dialog, for init fills in nothing. The slot and mercenary are
// kept for the start request.
void ExploringSelectTime::refreshList(uint8_t levelId, uint64_t mercenaryId, const NetMsgTEExploreList* list) {
    vl::UIScrollView* rows = scrollView("hd");
    if (!list || !rows) {
        return;
    }
    levelId_ = levelId;
    mercenaryId_ = mercenaryId;
    // Copied because rows are filled later too, as the player scrolls, when the screen may hold
    // another list.
    durations_ = list->timeTypes;
    setShown(kRow, false);
    if (!rows_) {
        vl_uiedit::UEComponent* pattern = getUENode(kRow);
        if (!pattern) {
            return;
        }
        const engine::Point first = pattern->getPosition();
        // The template stays hidden where it lies, under a tag that no row has.
        pattern->setTag(kTemplateTag);
        rows_ = std::make_unique<ui::RecycledRows>(
            rows, first, [this](int tag) -> engine::Node* { return copyTemplate(kRow, tag); },
            [this](engine::Node& row, int index) {
                if (index < std::ssize(durations_)) {
                    refreshNode(ui::Descendants(&row), durations_[index]);
                }
            });
    }
    rows_->setCount(static_cast<int>(durations_.size()));
}

void ExploringSelectTime::refreshNode(const ui::NamedComponents& row, const STerritoryExploreTimeType& duration) {
    if (auto* start = row.getUENode(kStartButton)) {
        // The button carries its duration type as a tag, and the touch handler reads it back from
        // there: a row of type 3 sends 3.
        start->setTag(duration.timeType);
    }
    // A row shown again for another duration shows that duration's item alone.
    removeItemCells(row.getUENode("k"));
    addItemCell(row.getUENode("k"), duration.item);
    const std::string hours =
        UtilExt::secondToString(vl::clampTo<int>(duration.seconds), kTimeUnitHour, kTimeLanguageChinese, kTimeUnitDay);
    row.setText("ms", kDuration.format(hours), vl::COLOR_YELLOW);
    row.setText("hfs", Money{duration.cost});
}

void ExploringSelectTime::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == "close") {
        setClosed();
    } else if (name == kStartButton) {
        request(new NetMsgTEStartExplore(levelId_, mercenaryId_, static_cast<uint8_t>(touched->getTag())));
    }
}

void ExploringSelectTime::onReceived(NormalNetMsg* message) {
    const auto* started = message->as<NetMsgTEStartExplore>();
    if (!started) {
        return;
    }
    // The parent is looked up before the dialog closes. If it is not the exploration screen, or
    // the start was refused, the slot stays as it was.
    if (auto* screen = dynamic_cast<TerritoryExploring*>(getParent()); screen && started->succeeded()) {
        screen->resetNodeData(levelId_, started);
    }
    // Closes after any reply to the start request, so a refused one has to be begun again from the
    // slot.
    setClosed();
}

}  // namespace velora
