/*
 * Builds the strip of mercenaries for a page and tells the listener which one is chosen. loadPage
 * stores the record and the listener, loads the layout and has initMercenaryTipLeft set up the
 * strip; RecycledRows then builds entries through makeEntry and fills them through fillEntry. A
 * filled entry's button carries its mercenary as user object, and chosen_ holds the chosen
 * position, or -1. Taps come in through chooseEntry, and both a tap and a new setup report the
 * choice through RoleSelect.
 */
#include "Classes/mercenaries/pages/MercenaryChildUI.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/records/MercenaryRosterMessages.h"
#include "Classes/player/attributes/RoleSheet.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/GameWorld.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {

namespace {

constexpr const char* kEntryTemplate = "ccf";
constexpr float kEntryOverlap = 5;
constexpr int kEntriesInView = 5;

}  // namespace

MercenaryData* MercenaryChildUI::mercenaryOf(engine::Node* button) {
    return button ? dynamic_cast<MercenaryData*>(button->getUserObject()) : nullptr;
}

bool MercenaryChildUI::loadPage(const std::string& layout, MercenaryData* current, MercenaryChildUIListener* listener) {
    // Both are stored before the strip is set up, because the setup may call the listener at once
    // with the chosen entry.
    current_ = current;
    listener_ = listener;
    if (!loadLayout(layout)) {
        return false;
    }
    sheet::letTouchesThrough(*getSurface());
    initMercenaryTipLeft(current);
    return true;
}

MercenaryChildUI::MercenaryChildUI() = default;
// Defined here, where RecycledRows is a complete type, as destroying entries_ needs.
MercenaryChildUI::~MercenaryChildUI() = default;

vl::UIScrollView* MercenaryChildUI::strip() const {
    ui::UEPScrollPan* pane = getUEScrollPan("ggfk");
    return pane ? pane->getUIScrollView() : nullptr;
}

// Null for -1, the value of chosen_ when nothing is chosen, and before the strip is set up.
engine::Node* MercenaryChildUI::entryAt(int position) const {
    return entries_ && position >= 0 ? entries_->rowAt(position) : nullptr;
}

ui::UEPToggleButton* MercenaryChildUI::getBtnByCanvas(engine::Node* entry) {
    return ui::Descendants(entry).getUEToggleButton("txbq");
}

ui::UEPToggleButton* MercenaryChildUI::addBtnByCanvas(engine::Node* head, engine::Node* frame, engine::Node* entry) {
    engine::Node* holder = ui::Descendants(entry).getUENode("xtxx");
    mercenary::addCentred(holder, head);
    mercenary::addCentred(holder, frame);
    return getBtnByCanvas(entry);
}

engine::Node* MercenaryChildUI::makeEntry(int tag) {
    auto* entry = dynamic_cast<vl_uiedit::UEComponent*>(copyTemplate(kEntryTemplate, tag));
    ui::UEPToggleButton* button = getBtnByCanvas(entry);
    if (!button) {
        return entry;
    }
    // Entries follow each other every button's height less the overlap.
    entry->setContentSize({entry->getContentSize().width, button->getContentSize().height - kEntryOverlap});
    // The strip's buttons are one group: a tap checks one and unchecks the others, and a tap on the checked one does
    // nothing.
    std::erase_if(buttons_, [](const auto& made) { return !made; });
    buttons_.emplace_back(button);
    // The group is given anew with every button still held, because it has to include the one just
    // made.
    std::vector<ui::UEPToggleButton*> group;
    for (const auto& made : buttons_) {
        group.push_back(made.get());
    }
    ui::UEPToggleButton::mutexCheckedState(group, this, &MercenaryChildUI::chooseEntry);
    return entry;
}

void MercenaryChildUI::fillEntry(engine::Node& entry, int position) {
    const MercenaryList& roster = *MercenaryList::getInstance();
    MercenaryData* data = position < roster.getListNum() ? roster.getItemData(position) : nullptr;
    if (!data) {
        return;
    }
    const MercenaryBaseInfo& info = *data->getBaseInfo();
    // A reused entry showed another mercenary's portrait.
    mercenary::clear(ui::Descendants(&entry).getUENode("xtxx"));
    ui::UEPToggleButton* button =
        addBtnByCanvas(mercenary::headPicture(info.getHeadId()),
                       mercenary::framePicture(mercenary::tierOf(static_cast<int>(info.getQualityLV()))), &entry);
    if (button) {
        // mercenaryOf reads this back, so a reused entry has to get its new record here; the check
        // mark is set again for the same reason, by position.
        button->setUserObject(data);
        button->setChecked(position == chosen_);
    }
    entry.setVisible(true);
    resetMercenaryUnlockCornerByCanvas(&entry, MainController::userData->getMercenaryUnlockCornerInfo(info.getUId()));
}

void MercenaryChildUI::chooseEntry(engine::Node* button) {
    // The tag is taken as the entry's position, which is what fillEntry compares chosen_ with.
    chosen_ = button ? button->getTag() : -1;
    RoleSelect(button);
}

void MercenaryChildUI::initMercenaryTipLeft(const MercenaryData* current) {
    vl::UIScrollView* view = strip();
    engine::Node* pattern = getUENode(kEntryTemplate);
    if (!view || !pattern) {
        return;
    }
    const MercenaryList& roster = *MercenaryList::getInstance();
    const auto* button = getBtnByCanvas(pattern);
    // The distance from one entry to the next: a button 100 high gives 95, the same height that
    // makeEntry gives an entry.
    const float pitch = (button ? button->getContentSize().height : pattern->getContentSize().height) - kEntryOverlap;
    if (!entries_) {
        // Only the entries in view are built; every entry is a copy, and the template answers to no position.
        pattern->setVisible(false);
        pattern->setTag(engine::Node::kNoTag);
        // An entry from makeEntry may later show other positions, so whatever depends on the
        // mercenary belongs in fillEntry. The rows are made once; later calls only set their count
        // again.
        entries_ = std::make_unique<ui::RecycledRows>(
            view, engine::Point(pattern->getPositionX(), std::trunc(pattern->getPositionY())),
            [this](int tag) { return makeEntry(tag); },
            [this](engine::Node& entry, int position) { fillEntry(entry, position); });
        entries_->setMoved([this](vl::UIScrollView* moved) { updateArrowState(moved); });
        // The last entry is whole, overlap included.
        entries_->setTail(kEntryOverlap);
    }
    view->setShowItemNum(0, static_cast<uint32_t>(pitch));
    view->setEnableScrollV(roster.getListNum() > kEntriesInView);

    // Without a mercenary given, the one that the roster shows first; with one, that one if it is still there.
    const MercenaryData* wanted = current ? current : roster.getFirstShown();
    chosen_ = -1;
    // Compared by id, not by pointer, so a record from a replaced roster still finds its place. No
    // match leaves -1, and then nothing is checked or announced.
    for (int position = 0; wanted && position < roster.getListNum(); ++position) {
        if (roster.getItemData(position)->getBaseInfo()->getUId() == wanted->getBaseInfo()->getUId()) {
            chosen_ = position;
            break;
        }
    }
    if (!view->isEnableScrollV()) {
        // A strip that no longer scrolls shows its first entry at the top.
        view->lookAt(0, 0, false);
    }
    entries_->setCount(roster.getListNum());
    if (chosen_ >= 0 && view->isEnableScrollV()) {
        // The chosen entry's top in the middle of the strip, as far as the strip goes.
        view->cancelInertiaMoving(true, false);
        // With the chosen entry at 570 and a strip 400 high, the strip is moved to 370, which
        // leaves 200 above the entry.
        view->lookAt(0, entries_->placeOf(chosen_).y - view->getViewPortRect().height / 2, false);
        entries_->setCount(roster.getListNum());
    }
    if (ui::UEPToggleButton* chosen = getBtnByCanvas(entryAt(chosen_))) {
        chosen->setChecked(true);
        RoleSelect(chosen);
    }
}

void MercenaryChildUI::delSelectByIndex(uint32_t index) {
    const MercenaryList& roster = *MercenaryList::getInstance();
    // The roster must be shortened before this call: the entry that moved up into index is chosen,
    // or else the last one. With index 3 and three left, position 2 is taken; with none left,
    // position is -1 and null is passed.
    const int position = std::min(static_cast<int>(index), roster.getListNum() - 1);
    initMercenaryTipLeft(position >= 0 ? roster.getItemData(position) : nullptr);
}

void MercenaryChildUI::RoleSelect(engine::Node* button) {
    if (listener_ && dynamic_cast<ui::UEPToggleButton*>(button)) {
        listener_->changeRoleSelect(button);
    }
}

void MercenaryChildUI::updateArrowState(vl::UIScrollView* strip) const {
    // Each arrow shows while more of the strip lies beyond its edge; a strip that does not scroll
    // shows neither.
    setShown("jt1", strip->isEnableScrollV() && strip->getEdgeOfTop() > 0);
    setShown("jt2", strip->isEnableScrollV() && strip->getEdgeOfBottom() > 0);
}

void MercenaryChildUI::resetMercenaryUnlockCorner(uint64_t mercenaryId, uint32_t count) const {
    const int entries = entries_ ? entries_->getCount() : 0;
    for (int position = 0; position < entries; ++position) {
        engine::Node* entry = entryAt(position);
        if (const MercenaryData* shown = mercenaryOf(getBtnByCanvas(entry));
            shown && shown->getBaseInfo()->getUId() == mercenaryId) {
            resetMercenaryUnlockCornerByCanvas(entry, count);
        }
    }
}

void MercenaryChildUI::resetMercenaryUnlockCornerByCanvas(engine::Node* entry, uint32_t count) {
    // The count is unsigned; clamping keeps one above the int range from turning negative.
    mercenary::showBadge(ui::Descendants(entry), "xbt1", "jb2", vl::clampTo<int>(count));
}

void MercenaryChildUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const MsgAutoRun* run = MercenaryList::getInstance()->getMsgAutoRun();
    // The place to go to comes from the roster, not from the event; without it or without a world
    // the action is dropped.
    if (GameWorld* world = GameWorld::current(); world && run && actionName(event) == "autoRun") {
        world->AutoRunByPopUp(run->mapId, run->x, run->y, run->callbackData, run->windowId);
    }
}

engine::Node* MercenaryChildUI::getPlayerHelpNode(const std::string& name) {
    // The name is a position written as a number: "2" asks for the button of the third entry.
    return getBtnByCanvas(entryAt(vl::stringToInt(name)));
}

}  // namespace velora
