/*
 * Asks the server for the state of the finals, keeps the latest reply in finalMsg_ and draws from
 * it a scrolling list of finalists or the matches of one stage. onOverview drives this: the layout
 * comes first, then the list, then the stage the reply names. Touches come back by component name
 * and switch the stage, pick a finalist or join the queue. parseBattleList must run before a stage
 * is drawn, since the brackets and the last stage's pairs read what it stored. A countdown of one
 * tick a second asks for a fresh reply when it reaches zero.
 */
#include "Classes/arena/ArenaFinals.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/arena/ArenaFinalsFour.h"
#include "Classes/arena/ArenaRematchRank.h"
#include "Classes/arena/ArenaRematchSupport.h"
#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/inspect/ViewOtherRoleMainMenu.h"
#include "Classes/shop/npcstore/NpcTrade.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"

namespace velora {
namespace {

constexpr const char* kLayout = "jingjichang/ui_jjc_js1.gui.xml";
constexpr const char* kInfo = "fujian2";
constexpr const char* kRow = "fujian1";
constexpr const char* kList = "hdk";
constexpr const char* kChat = "dw2";
/// What the link to the speaker of a chat line sets: a size smaller than the line's own.
constexpr int kChatLinkSize = 16;
constexpr uint64_t kFinalsStore = 3;  ///< the NPC whose store the finals have
constexpr const char* kListView = "js1";
constexpr const char* kLastStageView = "js3";
constexpr const char* kPick = "btn";
constexpr const char* kToList = "jsxs";
constexpr const char* kLastStageTab = "d5";
// A toggle's tag is this plus the record's index, so the toggle of record 3 carries 5003 and
// choose gets 3 back by subtraction.
constexpr int kFirstPickTag = 5000;
constexpr int kBracketStages = 4;
constexpr int kLastStage = 5;
constexpr uint8_t kFinalBout = 6;
constexpr uint8_t kThirdPlaceBout = 5;
constexpr int kChatRoom = 11;
constexpr int kChatRoomPage = 50;
constexpr engine::Point kChatPosition{10, 10};

// The values of buttonState. 2 and 3 have no name but are handled like 4: the ready phase is over.
enum Phase : uint8_t { kSupporting = 0, kReady = 1, kLastPhase = 4 };

constexpr TextId kLevel = arena::text(2);
constexpr MarkupTextId kMatchBegins{TextTable::Arena, 23};
constexpr TextId kNobodyYet = arena::text(100);
constexpr TextId kNoPlace = arena::text(113);
constexpr TextId kPickFirst = arena::text(121);
constexpr int kWaitingCaption = 122;
constexpr int kReadyCaption = 123;
constexpr int kFightingCaption = 124;
constexpr int kFinalCaption = 133;

const NativeScreen kRoute({ArenaFinals::kFunction}, [](const ScreenRequest&) { return ArenaFinals::create(); });

engine::Weak<ArenaFinals> instance;

std::string tab(int stage) {
    return "d" + std::to_string(stage);
}

/// The one or two result markers of a slot of the last stage.
struct SlotNames {
    const char* holder;
    const char* touchArea;
    const char* touchName;
    const char* server;
    const char* name;
    const char* won;
    const char* lost;
    const char* empty;
    int headTag;
};
// The first index is 0 for the final and 1 for the third place, the second is the slot less one:
// slot 2 of the third-place pair is kSlots[1][1], with touch name info3 and head tag 4.
constexpr SlotNames kSlots[2][2] = {
    {{"hdk1", "wj1", "info", "bbn1", "bba1", "1", "3", nullptr, 1},
     {"hdk2", "wj2", "info1", "bbn2", "bba3", "12", "32", nullptr, 2}},
    {{"hdk1", "wj1", "info2", "bbn1", "bba1", "2", "4", "lk1", 3},
     {"hdk2", "wj2", "info3", "bbn2", "bba3", "22", "42", "lk2", 4}},
};

}  // namespace

ArenaFinals* ArenaFinals::getInstance() {
    return instance;
}

ArenaFinals::ArenaFinals() {
    instance = this;
    NewSendHandler::listenTo<ArenaFinalUINetMsg>(this);
}

// The chat manager holds this window as its listener and must let go of it before the object ends.
// The check allows for a manager that is no longer there.
ArenaFinals::~ArenaFinals() {
    if (ChatManager* chat = ChatManager::getInstance()) {
        chat->delChatListener(this);
    }
    closeStagePanel();
}

bool ArenaFinals::init() {
    reqFinalUI();
    return true;
}

void ArenaFinals::reqFinalUI() {
    request(new ArenaFinalUINetMsg);
}

// Each bracket stage has half the matches of the one before: 16 for 32 players in stage 1, down to
// 2 for 4 players in stage 4. The default also serves the last stage, where it is how many match
// numbers parseBattleList looks for.
int ArenaFinals::getListSize(int stage) {
    switch (stage) {
        case 1:
            return 16;
        case 2:
            return 8;
        case 3:
            return 4;
        default:
            return 2;
    }
}

void ArenaFinals::onReceived(NormalNetMsg* message) {
    if (auto* overview = message->as<ArenaFinalUINetMsg>()) {
        if (overview->succeeded()) {
            onOverview(*overview);
        } else {
            closeIfEmpty();
        }
    } else if (message->succeeded()) {
        message->dispatchTo(this, &ArenaFinals::onQueued);
    }
}

void ArenaFinals::onOverview(ArenaFinalUINetMsg& reply) {
    finalMsg_ = &reply;
    // Added to and not replaced, because toggles and touch areas hold bare pointers to the records
    // of earlier replies until they are filled again.
    keptRows_.insert(keptRows_.end(), reply.rows.begin(), reply.rows.end());
    // A copy to count down. The reply's own time stays as it came, so updateButtonState still sees
    // a timed phase after the ticks have begun.
    countdown_ = reply.time;
    createUI();
    if (!getSurface()) {
        return;
    }
    setTagBtnState(0);
    createPlayerList();
    if (reply.stage >= 1 && reply.stage <= kBracketStages) {
        showStage(reply.stage);
    } else if (reply.stage >= kLastStage) {
        showStage(kLastStage);
    }
}

void ArenaFinals::createUI() {
    if (!getSurface()) {
        if (!loadLayout(kLayout)) {
            return;
        }
        if (engine::Node* canvas = getUECanvas(kChat)) {
            chat_.build(canvas, static_cast<int>(canvas->getContentSize().width), kChatPosition, {0, 0}, kChatLinkSize);
        }
        ChatManager::getInstance()->setChatListener(this);
    }
    const ArenaFinalUINetMsg& reply = *finalMsg_;
    setText("wz3", reply.curChampion.empty() ? kNobodyYet.text() : reply.curChampion);
    const ui::Descendants info(getUEFileNode(kInfo));
    info.setText("xx1", reply.notice2);
    info.setText("xx2", arena::text(getCountDownStr()).text());
    setText("num", reply.number);
    for (int stage = 1; stage <= kLastStage; ++stage) {
        // Tabs up to the stage reached are shown: with reply.stage 3, d1 to d3 appear and d4 and
        // d5 stay hidden.
        setShown(tab(stage), reply.stage > stage - 1);
    }
    arena::showNotice(info, reply.notice);
    if (reply.position < 0) {
        setShown("cck", true);
    }
    updateButtonState();
    info.setShown("xx2", reply.time != 0);
    if (reply.time != 0) {
        schedule(&ArenaFinals::updateTime, 1);
    }
}

// Phase 0 shows zhichi1. Phase 1 shows zhunbei1 if the reply carries a time and zhunbei2
// otherwise, and phases 2 to 4 show zhunbei2. A higher number leaves the buttons as they were.
void ArenaFinals::updateButtonState() {
    const uint8_t phase = finalMsg_->buttonState;
    if (phase > kLastPhase) {
        return;
    }
    const bool timed = finalMsg_->time != 0;
    setShown("zhichi1", phase == kSupporting);
    setShown("zhichi2", false);
    setShown("zhunbei1", phase == kReady && timed);
    setShown("zhunbei2", (phase == kReady && !timed) || phase > kReady);
}

// Gives a number in the arena's text table. Stages 6 and 7 have one caption whatever the phase, 0
// and anything above 7 count as waiting, and in 1 to 5 the phase decides: 0 gives 122, 1 gives
// 123, 2 to 4 give 124.
int ArenaFinals::getCountDownStr() const {
    const uint8_t stage = finalMsg_->stage;
    const uint8_t phase = finalMsg_->buttonState;
    if (stage == 6 || stage == 7) {
        return kFinalCaption;
    }
    if (stage == 0 || stage > 7) {
        return kWaitingCaption;
    }
    if (phase == kReady) {
        return kReadyCaption;
    }
    return phase > kReady && phase <= kLastPhase ? kFightingCaption : kWaitingCaption;
}

void ArenaFinals::updateTime(float) {
    // The counter is unsigned, so a tick at zero would wrap round to over four billion.
    if (countdown_ == 0) {
        return;
    }
    --countdown_;
    ui::Descendants(getUEFileNode(kInfo)).setText("xx3", arena::clock(countdown_));
    if (countdown_ == 0) {
        unschedule(&ArenaFinals::updateTime);
        reqFinalUI();
    }
}

bool ArenaFinals::popUpContentChange(float seconds, int, std::string& content, std::string&) {
    // Counts down from the value set when the queue was asked for, unlike the base class, which
    // counts up. It may fall below zero: getWaitTime shows that as 00:00.
    waitLeft_ -= seconds;
    content = kMatchBegins.format(OutsideText{arena::getWaitTime(waitLeft_)}).text();
    return true;
}

void ArenaFinals::createPlayerList() {
    setPlayerListVisible();
    vl::UIScrollView* list = arena::scrollView(*this, kList);
    engine::Node* pattern = arena::rowTemplate(*this, rowTemplate_, kRow);
    if (!list || !pattern) {
        return;
    }
    // Made once. The callback reads finalMsg_ each time a row is filled, so a new reply needs only
    // a new count.
    if (!rows_) {
        list->removeAllComponent(true);
        rows_ = arena::listRows(*this, list, *pattern, kRow, 0,
                                [this](const ui::NamedComponents& cells, int row) { fillRow(cells, row); });
    }
    rowHeight_ = static_cast<int>(pattern->getContentSize().height);
    list->lookAt(0, 0, false);
    // The record at index 0 gets no row: 33 records give 32 rows. The signed size and the lower
    // bound make an empty reply 0 rows and not a huge count.
    rows_->setCount(static_cast<int>(std::max<std::ptrdiff_t>(std::ssize(finalMsg_->rows) - 1, 0)));
}

void ArenaFinals::fillRow(const ui::NamedComponents& cells, int index) const {
    const auto& rows = finalMsg_->rows;
    const int row = index + 1;
    if (row >= std::ssize(rows)) {
        return;
    }
    _FinalList& entry = *rows[row];
    cells.setText("1", entry.rank);
    arena::showTier(cells, entry.tierId);
    // A row shown before for the player may be filled for another.
    cells.setShown("ziji", entry.isSelf == 1);
    cells.setText("2", entry.name);
    cells.setText("3", kLevel.format(entry.level));
    cells.setText("4", ArenaData::getPro(entry.profession));
    cells.setText("xhsl", entry.flowers);
    cells.setText("jdsl", entry.eggs);
    if (vl_uiedit::UEComponent* pick = cells.getUEToggleButton(kPick)) {
        cells.setChecked(kPick, row == selectedRow_);
        pick->setUserData(&entry);
        pick->setTag(row + kFirstPickTag);
    }
}

// Takes the check off the earlier pick. A pick scrolled out of view may have no copy to change;
// fillRow sets its toggle from selectedRow_ when it is drawn again.
void ArenaFinals::updatePlsyerList() {
    if (engine::Node* row = rows_ ? rows_->rowAt(selectedRow_ - 1) : nullptr) {
        ui::Descendants(row).setChecked(kPick, false);
    }
}

void ArenaFinals::choose(vl::UICompoment* touched) {
    auto* pick = dynamic_cast<ui::UEPToggleButton*>(touched);
    if (!pick) {
        return;
    }
    if (!pick->getSelected()) {
        pick->setChecked(true);  // a pick is changed, not undone
        return;
    }
    auto* entry = static_cast<_FinalList*>(pick->getUserData());
    // Turns the bare pointer back into a shared one, so the selection keeps its record alive for
    // the support screen. A pointer not among the kept records is ignored.
    const auto kept = std::ranges::find(keptRows_, entry, &std::shared_ptr<_FinalList>::get);
    if (kept == keptRows_.end()) {
        return;
    }
    selectedEntry_ = *kept;
    // Must come before selectedRow_ changes, as it finds the old row by it.
    updatePlsyerList();
    selectedRow_ = pick->getTag() - kFirstPickTag;
}

void ArenaFinals::setPlayerListVisible() {
    setShown(kListView, true);
    setShown(kLastStageView, false);
}

void ArenaFinals::setTagBtnState(int stage) {
    setChecked(kToList, stage == 0);
    for (int number = 1; number <= kLastStage; ++number) {
        setChecked(tab(number), stage == number);
    }
}

// For a bracket, gathers the two players of each match from the rounds listed in the finalists'
// records; for the last stage, sorts them into the final and the third-place bout. The first
// player found takes player1, a later one player2. Results are written into the shared records,
// which hold one at a time, so this must run again whenever another stage is shown.
void ArenaFinals::parseBattleList(int stage) {
    setTagBtnState(stage);
    setShown(kListView, false);
    setShown(kLastStageView, false);
    matches_.clear();
    ownMatch_ = -1;
    const int count = getListSize(stage);
    if (stage > kBracketStages) {
        lastStagePair1_ = {};
        lastStagePair2_ = {};
    }
    const auto& rows = finalMsg_->rows;
    for (int match = 0; match < count; ++match) {
        _BattleVSList found;
        int firstCount = 0;
        int secondCount = 0;
        for (size_t index = 1; index < rows.size(); ++index) {
            const std::shared_ptr<_FinalList>& entry = rows[index];
            for (const _FinalRound& round : entry->rounds) {
                if (stage <= kBracketStages) {
                    if (round.stage != stage || round.match != match) {
                        continue;
                    }
                    (firstCount++ == 0 ? found.player1 : found.player2) = entry;
                    entry->roundResult = round.result;
                    if (entry->isSelf == 1) {
                        ownMatch_ = match;
                    }
                    continue;
                }
                const bool final = round.stage == kFinalBout;
                if ((!final && round.stage != kThirdPlaceBout) || round.match != match) {
                    continue;
                }
                _BattleVSList& pair = final ? lastStagePair1_ : lastStagePair2_;
                int& placed = final ? firstCount : secondCount;
                (placed++ == 0 ? pair.player1 : pair.player2) = entry;
                entry->roundResult = round.result;
            }
        }
        if (stage <= kBracketStages) {
            // Added even when nobody was found, so that an index in matches_ is the match's
            // number, as ownMatch_ expects.
            matches_.push_back(std::move(found));
        }
    }
}

void ArenaFinals::createFinalVSList() {
    setShown(kLastStageView, true);
    setShown(kListView, false);
    for (const bool first : {true, false}) {
        const _BattleVSList& pair = first ? lastStagePair1_ : lastStagePair2_;
        const ui::Descendants view(getUEFileNode(first ? "d1fj" : "d2fj"));
        showSlot(view, first, 1, pair.player1.get());
        showSlot(view, first, 2, pair.player2.get());
    }
}

void ArenaFinals::showSlot(const ui::NamedComponents& pair, bool firstPair, int slot, _FinalList* player) {
    const SlotNames& names = kSlots[firstPair ? 0 : 1][slot - 1];
    if (!player) {
        if (names.empty) {
            pair.setShown(names.empty, true);
        }
        return;
    }
    // The layout's nodes are used again each time the stage opens, and the tag keeps a second head
    // from being put over the first.
    if (engine::Node* holder = pair.getUENode(names.holder); holder && !holder->getChildByTag(names.headTag)) {
        arena::addHead(holder, player->profession, player->sex, names.headTag);
    }
    if (vl_uiedit::UEComponent* area = pair.getUENode(names.touchArea)) {
        area->changeName(names.touchName);
        area->setUserData(player);
    }
    pair.setText(names.server, player->info1);
    pair.setText(names.name, player->shortName(player->name));
    // Results 0 and 3 count as won, 1 and 2 as lost. Any other value shows neither mark.
    pair.setShown(names.won, player->roundResult == 0 || player->roundResult == 3);
    pair.setShown(names.lost, player->roundResult == 1 || player->roundResult == 2);
}

// In the list the offset is the row height times the position: height 60 and position 4 give 240.
// A bracket scrolls by match instead, but only in stages 1 to 3; stage 4 has two rows.
void ArenaFinals::setCameraToSelf() {
    if (shownStage_ == 0) {
        if (vl::UIScrollView* list = arena::scrollView(*this, kList)) {
            list->lookAt(0, static_cast<float>(rowHeight_ * finalMsg_->position), false);
        }
    } else if (shownStage_ <= 3 && stagePanel_) {
        stagePanel_->setCameraToSelf(ownMatch_);
    }
}

void ArenaFinals::closeStagePanel() {
    if (ArenaFinalsFour* panel = stagePanel_) {
        panel->setClosed();
    }
    stagePanel_ = nullptr;
}

void ArenaFinals::showStage(int stage) {
    shownStage_ = static_cast<uint8_t>(stage);
    parseBattleList(stage);
    closeStagePanel();
    if (stage <= kBracketStages) {
        ArenaFinalsFour* panel = ArenaFinalsFour::create(matches_, stage);
        addChild(panel);
        stagePanel_ = panel;
    } else {
        createFinalVSList();
    }
}

void ArenaFinals::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (!finalMsg_) {
        return;
    }
    if (name == kPick) {
        choose(component);
    } else if (name == "info" || name == "info1" || name == "info2" || name == "info3") {
        if (const auto* entry = component ? static_cast<const _FinalList*>(component->getUserData()) : nullptr) {
            openWindow(ViewOtherRoleMainMenu::create(0, entry->roleId));
        }
    } else if (name == "cck") {
        if (ownMatch_ >= 0 || (finalMsg_->position >= 0 && shownStage_ == 0)) {
            setCameraToSelf();
        } else {
            warn(kNoPlace);
        }
    } else if (name == "cck1") {
        openWindow(NpcTrade::create(kFinalsStore, nullptr, kPacksackFromNpcStore));
    } else if (name == "anv1") {
        openWindow(ChildMenuUI::createChildMenuUI(kChatRoom, kChatRoomPage));
    } else if (name == "ljsj") {
        openWindow(ArenaRematchRank::create());
    } else if (name == "zhichi1") {
        selectedEntry_ ? openWindow(ArenaRematchSupport::create(selectedEntry_)) : warn(kPickFirst);
    } else if (name == "zhunbei1") {
        waitTimedOut_ = false;
        waitLeft_ = static_cast<float>(countdown_);
        request(new PVPFinalRequestToQueueUp);
    } else if (name == kToList) {
        shownStage_ = 0;
        setTagBtnState(0);
        closeStagePanel();
        setPlayerListVisible();
    } else if (name.size() == 2 && name[0] == 'd' && name[1] >= '1' && name <= kLastStageTab) {
        // Only d1 to d5 get here: the text comparison with d5 bounds the digit, so d3 gives 3 and
        // d7 is passed over.
        showStage(name[1] - '0');
    } else if (name == "close") {
        setClosed();
    }
}

}  // namespace velora
