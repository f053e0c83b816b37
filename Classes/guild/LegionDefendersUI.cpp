/*
 * Lists the guilds of the fortress battles and lets the player join the chosen one's. `init` asks
 * for the list, and the first successful reply is kept and builds the window; later ones only
 * refresh the two head counts. `initList` lays recycled rows over the entries, and a row's toggle
 * carries an index in its tag that leads through `changeSelect` to `choose`. The chosen record
 * sets `remaining_` and `timeFix_`, from which `update` runs the countdown and `updateButton`
 * picks the one button to show.
 */
#include "Classes/guild/LegionDefendersUI.h"

#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/net/NewSendHandler.h"
#include "platform/engine/base/Clock.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_yaosai.gui.xml";
constexpr const char* kPane = "nrk";
constexpr const char* kRow = "1";
constexpr const char* kAttack = "titleshow";
constexpr const char* kAttackWaiting = "titleshow2";
constexpr const char* kDefend = "titleshow1";
constexpr const char* kDefendWaiting = "titleshow3";
constexpr const char* kCountdown = "djs";
constexpr const char* kRowToggle = "an";
/// The template lies in the pane where the first row goes, hidden, with a tag that no row has.
constexpr int kTemplateTag = -1;
constexpr int kColourArguments[] = {194, 160};

constexpr TextId kOwnStatus{TextTable::LegionDefenders, 1};
constexpr TextId kOpponentCount{TextTable::LegionDefenders, 2};
constexpr TextId kSideCount{TextTable::LegionDefenders, 3};
constexpr TextId kOpponentStatus{TextTable::LegionDefenders, 4};
constexpr TextId kAllyStatus{TextTable::LegionDefenders, 5};
constexpr TextId kClosed{TextTable::LegionDefenders, 6};
constexpr TextId kLevel{TextTable::LegionDefenders, 12};
constexpr TextId kNotStarted{TextTable::LegionDefenders, 20};

const NativeScreen kRoute({590}, [](const ScreenRequest&) { return LegionDefendersUI::create(); });

std::string coloured(const std::string& colour, const std::string& text) {
    return vl::stringFormat("<a color = \"{0%s}\">{1%s}</a>", colour, text);
}

/// Shows markup over a label, centred or from its left edge.
void showMarkup(ui::UEPLabel* label, const std::string& markup, bool centred) {
    if (!label) {
        return;
    }
    // Recycled rows are filled again and again, so the earlier text has to go or it would show
    // beneath the new one.
    label->removeAllChildren();
    TextShow* shown = TextShow::node(static_cast<int>(label->getContentSize().width), 0, vl::COLOR_BLACK);
    shown->setUntrustedText("<f>" + markup + "</f>", centred ? vl::TextAnchor::Center : vl::TextAnchor::Left);
    const engine::Size size = label->getContentSize();
    // The anchor and the position go together: middle on middle when centred, otherwise the middle
    // of the left edge on the label's left edge.
    shown->setAnchorPoint(centred ? engine::Point(0.5f, 0.5f) : engine::Point(0, 0.5f));
    shown->setPosition(centred ? size.center() : engine::Point(0, size.height / 2));
    label->addChild(shown);
}

}  // namespace

LegionDefendersUI* LegionDefendersUI::create() {
    return engine::initialised(new LegionDefendersUI, &LegionDefendersUI::init);
}

LegionDefendersUI::~LegionDefendersUI() {
    unscheduleUpdate();
}

bool LegionDefendersUI::init() {
    // Nothing is on screen yet. The window is built when the reply arrives.
    request(new LegionBattleListNetMsg);
    return true;
}

SelectItemList* LegionDefendersUI::getSelectItemList() {
    return listMessage_ ? listMessage_->getLegionBattleList() : nullptr;
}

std::string LegionDefendersUI::getBattleNum(uint32_t present, uint32_t total) {
    // Equality alone makes the count yellow: 5/5 is yellow and 3/5 white, and 0/0 counts as full
    // too.
    return vl::stringFormat("<f color = \"{0%s}\">{1%s}</f>", present == total ? "ffffff00" : "ffffffff",
                            vl::stringFormat("{0%d}/{1%d}", present, total));
}

void LegionDefendersUI::onReceived(NormalNetMsg* message) {
    auto* list = message->as<LegionBattleListNetMsg>();
    if (!list) {
        return;
    }
    if (!list->succeeded()) {
        // A failed reply closes the window even if an earlier one has already built it.
        setClosed();
        return;
    }
    // Only the first reply is kept. `entries_` holds plain pointers to its records, so exchanging
    // the message beneath them could leave them dangling.
    if (!listMessage_) {
        // Set before the window is built, because `getSelectItemList` returns null until then.
        listMessage_ = list;
        createUI(kLayout, "", kPane, kRow);
        if (getSurface()) {
            growFromTouch();
        }
    }
    if (getSurface()) {
        setText("ddt1", vl::stringFormat("{0%d}", list->getOpponetPopNum()));
        setText("tmt1", vl::stringFormat("{0%d}", list->getSelfPopNum()));
    }
}

LegionDefendersUI::LegionDefendersUI() : SelectItemBaseUI(false) {}

bool LegionDefendersUI::initList(const std::string& paneName, const std::string& rowName) {
    ui::UEPFileNode* first = getUEFileNode(rowName);
    auto* pane = getUEScrollPan(paneName);
    if (!first || !pane) {
        return false;
    }
    pane->setVisible(true);
    // Filled before `setCount`, since `fillRow` looks its records up here and leaves a row
    // untouched when the index is out of range.
    entries_ = getVItemList();
    first->setVisible(false);
    first->setTag(kTemplateTag);
    // Only the entries in view have a row: a full frame of guilds would otherwise build thousands.
    rows_ = std::make_unique<ui::RecycledRows>(
        pane->getUIScrollView(), first->getPosition(), [this, rowName](int tag) { return makeRow(rowName, tag); },
        [this](engine::Node& row, int index) { fillRow(row, index); });
    rows_->setCount(static_cast<int>(entries_.size()));
    // Comes after `setCount`, so that the first row can already exist when it is to be checked.
    runUIAppear();
    return true;
}

engine::Node* LegionDefendersUI::makeRow(const std::string& rowName, int tag) {
    auto* row = dynamic_cast<ui::UEPFileNode*>(copyTemplate(rowName, tag));
    if (!row) {
        return nullptr;
    }
    // The toggle has to carry the tag as well as the row, because `changeSelect` reads it back as
    // the index of the entry.
    guild::tagAll(row, tag);
    // The rows' toggles are one group, so that checking one unchecks the others in view.
    if (auto* toggle = ui::Descendants(row).getUEToggleButton(kRowToggle)) {
        // The whole grown list is registered again for each new row, which puts the new toggle
        // into one group with the earlier ones.
        toggles_.push_back(toggle);
        ui::UEPToggleButton::mutexCheckedState(toggles_, this, &LegionDefendersUI::changeSelect);
    }
    return row;
}

void LegionDefendersUI::fillRow(engine::Node& row, int index) {
    auto* node = dynamic_cast<ui::UEPFileNode*>(&row);
    if (!node || index < 0 || index >= std::ssize(entries_)) {
        return;
    }
    const ui::Descendants parts(node);
    parts.setEnabled("nk", false);
    parts.setEnabled(kRowToggle, true);
    createSelectItem(node, entries_[index]);
    // A row shown before for another entry may hold that entry's check.
    parts.setChecked(kRowToggle, index == chosen_);
}

void LegionDefendersUI::createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) {
    // An entry of another type leaves the row as it is.
    const auto* record = dynamic_cast<const LegionBattleData*>(entry);
    if (!row || !record) {
        return;
    }
    const ui::Descendants parts(row);
    parts.setPicture("tuanhui", UtilExt::getSmallCorpsFlag(record->getLegionIcon()));
    const vl::Color colour = record->getIsSelf() == 1 ? vl::COLOR_YELLOW : vl::COLOR_WHITE;
    parts.setText("1", record->getLegionName(), colour);
    parts.setText("2", kLevel.format(int{record->getLegionLv()}), colour);
    std::string status;
    // A state not listed here leaves the status empty, and `showMarkup` then clears whatever the
    // recycled row showed before.
    switch (record->getDiplomacyState()) {
        case LegionBattleData::kOpponent:
            status = coloured(UtilExt::kTextRed.markup(), kOpponentStatus.text());
            break;
        case LegionBattleData::kAlly:
            status = coloured("ffffff00", kAllyStatus.text());
            break;
        case LegionBattleData::kOwn:
            status = kOwnStatus.format(kColourArguments[0], kColourArguments[1],
                                       getBattleNum(record->getInvadePopNum(), record->getInvadeTotalNum()));
            break;
        default:
            break;
    }
    showMarkup(parts.getUELabel("3"), status, true);
    std::string count;
    // A battle in state 1 shows the closed text in place of any count. Otherwise an opponent's row
    // counts the attackers and every other row the defenders.
    if (record->getLegionBattleState() == 1) {
        count = coloured(UtilExt::kTextRed.markup(), kClosed.text());
    } else if (record->getDiplomacyState() == LegionBattleData::kOpponent) {
        count = kOpponentCount.format(kColourArguments[0], kColourArguments[1],
                                      getBattleNum(record->getAtkPopNum(), record->getAtkTotalNum()));
    } else {
        count = kSideCount.format(kColourArguments[0], kColourArguments[1],
                                  getBattleNum(record->getDefPopNum(), record->getDefTotalNum()));
    }
    showMarkup(parts.getUELabel("4"), count, false);
}

void LegionDefendersUI::runUIAppear() {
    if (entries_.empty()) {
        return;
    }
    // The first row may be missing, in which case only the check mark is skipped; `choose` is
    // called directly, so the selection does not depend on a toggle.
    if (engine::Node* row = rows_ ? rows_->rowAt(0) : nullptr) {
        ui::Descendants(row).setChecked(kRowToggle, true);
    }
    choose(0);
}

void LegionDefendersUI::changeSelect(ui::UEPToggleButton* toggle) {
    if (toggle) {
        choose(toggle->getTag());
    }
}

void LegionDefendersUI::choose(int index) {
    if (index < 0 || index >= std::ssize(entries_)) {
        return;
    }
    // Remembered apart from the toggles, so that `fillRow` can restore the check when the chosen
    // entry scrolls back into view.
    chosen_ = index;
    selected_ = dynamic_cast<LegionBattleData*>(entries_[index]);
    if (!selected_) {
        return;
    }
    if (selected_->getStartTime() != 0) {
        // The start time is a number of seconds that was left at the moment `timeFix_`, not a time
        // of day. The record's own pair is taken afresh on each choice, so returning to a row
        // midway still deducts all the time passed since then.
        remaining_ = static_cast<float>(selected_->getStartTime());
        timeFix_ = selected_->getTimeFix();
        // Stopped before it is started, so that choosing one row after another does not stack
        // schedules.
        unscheduleUpdate();
        scheduleUpdate();
    } else {
        // If the former row's countdown is still scheduled, the next `update` finds nothing left,
        // hides the countdown and stops itself.
        remaining_ = 0;
        timeFix_ = 0;
    }
    updateButton(*selected_);
}

float LegionDefendersUI::secondsLeft() const {
    // Subtracted as whole seconds: a float holds a wall-clock second only to the nearest 128.
    const int64_t elapsed = engine::Clock::nowSeconds() - static_cast<int64_t>(timeFix_);
    // With 90 seconds left at second 1000, the result is 60 at second 1030. At second 1100 it
    // would be -10 and is raised to 0.
    return std::max(remaining_ - static_cast<float>(elapsed), 0.0f);
}

void LegionDefendersUI::updateButton(const LegionBattleData& record) {
    // All four are hidden first, so whichever row was chosen before, only one of them is visible
    // afterwards.
    for (const char* name : {kAttack, kAttackWaiting, kDefend, kDefendWaiting}) {
        setShown(name, false);
    }
    const float left = secondsLeft();
    // Button state 0 means joining as an attacker, and the attackers' places decide whether the
    // battle is full. Any other state uses the defenders' button and places.
    const bool attack = record.getBtnState() == 0;
    const bool full =
        attack ? record.getAtkPopNum() == record.getAtkTotalNum() : record.getDefPopNum() == record.getDefTotalNum();
    const char* waiting = attack ? kAttackWaiting : kDefendWaiting;
    // Tested before the countdown: a full or closed battle shows the disabled waiting button even
    // when its start time has passed.
    if (full || record.getLegionBattleState() == 1) {
        setShown(waiting, true);
        setEnabled(waiting, false);
    } else if (left > 0) {
        setShown(waiting, true);
    } else {
        setShown(attack ? kAttack : kDefend, true);
    }
}

void LegionDefendersUI::update(float) {
    const auto now = static_cast<uint64_t>(engine::Clock::nowSeconds());
    // Acts only once a whole second has passed, and also keeps the unsigned subtraction below from
    // wrapping if the clock was set back.
    if (now >= timeFix_ + 1) {
        remaining_ = std::max(remaining_ - static_cast<float>(now - timeFix_), 0.0f);
        // Moved together with `remaining_`, or the same seconds would be deducted twice. From 90
        // left at second 1000, an update at 1003 gives 87 left at 1003, and `secondsLeft` agrees
        // with both pairs.
        timeFix_ = now;
    }
    if (remaining_ <= 0 && selected_) {
        // Zero is written back into the record, so choosing this row again goes straight to the
        // join button instead of starting the old countdown once more.
        selected_->setStartTime(0);
        selected_->setTimeFix(0);
        updateButton(*selected_);
        unscheduleUpdate();
    }
    // Runs after the branch that stops the updates as well, so the last update also hides the
    // countdown.
    setShown(kCountdown, remaining_ > 0);
    if (remaining_ > 0) {
        setText(kCountdown, UIUtils::standardTimeWithSeccons(remaining_));
    }
}

void LegionDefendersUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == "bt1") {
        LuaCodeExecutor::runFunction("legionAndJudianInfo.showUIForm", 0);
    } else if (name == kAttackWaiting || name == kDefendWaiting) {
        // The waiting button also stands for a full or closed battle. The notice that it has not
        // started is given only while time is left.
        if (remaining_ > 0) {
            warn(kNotStarted);
        }
    } else if ((name == kAttack || name == kDefend) && selected_) {
        request(new LegionBattleEnterNetMsg(selected_->getLegionID()));
    }
}

}  // namespace velora
