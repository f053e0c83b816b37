/*
 * Shows the roster in rows and turns a tap into one pick for the listener. A tap goes from
 * onTouchFromUEComp to selectItem, which finishes at once, asks in a pop-up whose answer returns
 * through messageAction, or asks the server, whose reply returns through onReceived. finishWith is
 * the common end: it reports the entry, or null for no choice, and then closes. Derived pickers
 * build on open, fillRow and entryAt and replace steps in between.
 */
#include "Classes/mercenaries/pickers/SelectMercenary.h"

#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "Classes/mercenaries/records/MercenaryCareMessages.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/attributes/RoleSheet.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"

namespace velora {

namespace {

constexpr const char* kLayout = "yongbing/ui_yongbing_kuang_fujian1.gui.xml";
constexpr const char* kPickAction = "selsect";
constexpr const char* kCallBackAction = "busyFinish";
constexpr TextId kLeaveBattleQuestion = mercenary::text(50);
constexpr TextId kDeadNotice = mercenary::text(82);
constexpr int kRowsInView = 5;

}  // namespace

bool SelectMercenary::init(SelectMercenaryListener* listener, bool checkStates) {
    checkStates_ = checkStates;
    return open(kLayout, listener);
}

bool SelectMercenary::open(const std::string& layout, SelectMercenaryListener* listener) {
    // Set before createUI, so that the listener is in place for whatever runs while the UI is
    // built.
    listener_ = listener;
    return createUI(layout, kBackdrop, "xznk", "1");
}

SelectItemList* SelectMercenary::getSelectItemList() {
    return MercenaryList::getInstance();
}

MercenaryData* SelectMercenary::entryAt(uint32_t index) {
    // The index counts within the list this picker offers, which a derived class may narrow. A tag
    // of -1 turns into 4294967295 as an unsigned index, fails the bound and gives null, like an
    // entry that is no mercenary.
    const std::vector<SelectItemData*> entries = getVItemList();
    return index < entries.size() ? dynamic_cast<MercenaryData*>(entries[index]) : nullptr;
}

const MercenaryBaseInfo* SelectMercenary::fillRow(const ui::NamedComponents& row, SelectItemData* entry) {
    const auto* data = dynamic_cast<MercenaryData*>(entry);
    row.setShown("dj1", false);
    row.setShown("dj", data != nullptr);
    row.setEnabled("tx", false);
    if (!data) {
        return nullptr;
    }
    const MercenaryBaseInfo* base = data->getBaseInfo();
    row.setText("dj", mercenary::kLevelText.format(base->getLevel()));
    row.setText("mz1", base->getName());
    engine::Node* holder = row.getUENode("tx");
    // A row is filled more than once, so the old pictures go first; otherwise frames and portraits
    // would pile up.
    mercenary::clear(holder);
    mercenary::addCentred(holder, mercenary::framePicture(MercenaryList::getMercenaryFrameIcon(base->getLevel())));
    addPortrait(holder, *base);
    return base;
}

void SelectMercenary::addPortrait(engine::Node* holder, const MercenaryBaseInfo& base) {
    mercenary::addCentred(holder, engine::Sprite::create(UtilExt::getMercenayIconInList(base.getHeadId())));
}

void SelectMercenary::createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) {
    if (const MercenaryBaseInfo* base = fillRow(*row, entry)) {
        mercenary::showState(*row, "mz", *base, UtilExt::kTextRed);
    }
}

void SelectMercenary::rowShown(ui::UEPFileNode& row, int) {
    showChoice(row);
}

void SelectMercenary::rowMade(ui::UEPFileNode& row) {
    if (ui::UEPToggleButton* toggle = row.getUEToggleButton(kRowButton)) {
        toggles_.emplace_back(toggle);
        // Once the group exists, a row made later has the group built anew with its toggle in it.
        if (grouped_) {
            groupToggles();
        }
    }
}

void SelectMercenary::groupToggles() {
    grouped_ = true;
    std::vector<ui::UEPToggleButton*> group;
    // The toggles are held weakly, so those destroyed since are null and are left out.
    for (const auto& member : toggles_) {
        if (member) {
            group.push_back(member.get());
        }
    }
    ui::UEPToggleButton::mutexCheckedState(group);
}

void SelectMercenary::showChoice(const ui::UEPFileNode& row) const {
    if (ui::UEPToggleButton* toggle = row.getUEToggleButton(kRowButton)) {
        toggle->setChecked(row.getTag() == chosen_);
    }
}

void SelectMercenary::report(MercenaryData* entry) const {
    // Without a listener, or once it has been destroyed, the pick goes unreported, but finishWith
    // still closes the picker.
    if (listener_) {
        listener_->mercenarySelected(entry);
    }
}

void SelectMercenary::finishWith(MercenaryData* entry) {
    report(entry);
    setClosed();
}

void SelectMercenary::selectItem(uint32_t index) {
    MercenaryData* entry = entryAt(index);
    if (!entry) {
        return;
    }
    const MercenaryBaseInfo& base = *entry->getBaseInfo();
    // Tested before checkStates_, so a dead mercenary is turned down here even when states are not
    // checked. Neither answer to the notice has a branch in messageAction.
    if (base.getDeathState() == MercenaryBaseInfo::kDead) {
        confirm(kDeadNotice.text(), "deadok", "back");
    } else if (!checkStates_ || base.getMercenaryState() == MercenaryBaseInfo::kFree) {
        finishWith(entry);
    } else if (base.getMercenaryState() == MercenaryBaseInfo::kInBattle) {
        // The entry travels with the question, held by a reference until the answer, and
        // messageAction takes it from there.
        confirm(kLeaveBattleQuestion.text(), kPickAction, "back")->setOKActionData(engine::Ref<MercenaryData>(entry));
    } else {
        // Reached for a state that is neither free nor in battle. The reply brings the prompt that
        // onReceived shows.
        NewSendHandler::sendNetMsg(new MercenaryBusyNetMsg(base.getUId()), this, true, false);
    }
}

void SelectMercenary::removeSelectItemCallBack(uint32_t index) {
    sheet::letTouchesThrough(*getSurface());
    // The rows are counted as they stood: after an entry was taken out, the pick stays at its place, and reports what
    // the list now holds there, if anything.
    const auto rows = static_cast<uint32_t>(getShownEntries().size());
    // The row template tells whether this layout has toggles; without them the list is refreshed
    // and nothing is picked.
    const ui::UEPFileNode* pattern = getRowTemplate();
    const bool toggles = pattern && pattern->getUEToggleButton(kRowButton);
    if (toggles) {
        groupToggles();
        // With five rows, index 2 stays 2 and index 7 becomes 4. The test for zero comes first, as
        // rows - 1 would wrap around for an empty list.
        chosen_ = rows != 0 ? static_cast<int>(std::min(index, rows - 1)) : -1;
    }
    refreshALL();
    if (toggles && rows != 0) {
        // Follows the refresh. If the last of five entries was taken out, the index is still 4,
        // entryAt finds nothing there and this class's selectItem returns.
        selectItem(static_cast<uint32_t>(chosen_));
    }
}

void SelectMercenary::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == kBackdrop || name == getReturnBtnName()) {
        finishWith(nullptr);
    } else if (name == kRowButton) {
        // Until the toggles are one group, a tap on a checked toggle clears it, and the tap still picks the row.
        if (const auto* toggle = dynamic_cast<ui::UEPToggleButton*>(touched)) {
            // With 2 chosen, a tap that checks 3 makes it 3; a tap that then clears 3 makes it -1;
            // clearing a toggle other than the chosen one changes nothing.
            chosen_ = toggle->getIsChecked() ? toggle->getTag() : (chosen_ == toggle->getTag() ? -1 : chosen_);
        }
        selectItem(touched->getTag());
    }
}

void SelectMercenary::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kPickAction) {
        // The cast is unchecked and must match the data attached under this action name: the entry
        // here, an id for the call-back.
        finishWith(static_cast<MercenaryData*>(event->action->getActionData()));
    } else if (actionName(event) == kCallBackAction) {
        request(new MercenaryBusyFinishNetMsg(*static_cast<uint64_t*>(event->action->getActionData())));
    }
}

void SelectMercenary::onReceived(NormalNetMsg* message) {
    // A failed reply asks nothing and leaves the list as it is.
    if (!message->succeeded()) {
        return;
    }
    if (const auto* busy = message->as<MercenaryBusyNetMsg>()) {
        PopUpUI* question = confirm(busy->getPrompt(), kCallBackAction, "cancel");
        question->setOkIcon(mercenary::kOkIcon);
        question->setCancelIcon(mercenary::kCancelIcon);
        // Carries the id instead of the entry, so the mercenary is looked up afresh once the
        // server has confirmed.
        question->setOKActionData(std::make_unique<uint64_t>(busy->getMercenaryId()));
    } else if (const auto* freed = message->as<MercenaryBusyFinishNetMsg>()) {
        onCalledBack(MercenaryList::getInstance()->getMercenaryDataByID(freed->getMercenaryId()));
    }
}

// The lookup by id may have found nothing, hence the null test; the list is refreshed either way
// and the picker stays open for a new tap.
void SelectMercenary::onCalledBack(MercenaryData* entry) {
    if (entry) {
        entry->getBaseInfo()->setMercenaryState(MercenaryBaseInfo::kFree);
    }
    refreshALL();
}

engine::Node* SelectMercenary::getPlayerHelpNode(const std::string&) {
    // Looks at indices 0 to 4 only. An entry counts if it is free and its row exists and is
    // visible, and the first match wins.
    for (int index = 0; index < kRowsInView; ++index) {
        const MercenaryData* entry = entryAt(index);
        const ui::UEPFileNode* row = getRow(index);
        if (entry && entry->getBaseInfo()->getMercenaryState() == MercenaryBaseInfo::kFree && row && row->isVisible()) {
            return row->getUENode(kRowButton);
        }
    }
    return nullptr;
}

}  // namespace velora
