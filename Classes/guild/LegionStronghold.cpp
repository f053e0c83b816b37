/*
 * Draws the stronghold window from the last state the server sent and turns touches into requests.
 * Creating it only sends a state request; the reply reaches onReceived, goes to the init that
 * takes a reply, is stored in data_, and is drawn through updateShow. The rows are made and filled
 * by callbacks that read data_ when they are called, so data_ has to be replaced before the row
 * count is set. Applying, entering or giving up never edits data_: the handlers ask for the state
 * again. The battle count-downs are the exception, as a one-second timer lowers them in data_
 * between replies.
 */
#include "Classes/guild/LegionStronghold.h"

#include <algorithm>

#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/mall/ShopMainUI.h"
#include "platform/engine/input/TouchRouter.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kManageLayout = "judian/ui_judian1.gui.xml";
constexpr const char* kPhaseLayout = "judian/ui_judian2.gui.xml";
constexpr const char* kPane = "hdk";
constexpr const char* kRow = "1";
constexpr const char* kHeader = "2";
constexpr const char* kInfoForm = "legionAndJudianInfo.showUIForm";
// A single bit, tested against the player's guild rights before a row offers the give-up button.
constexpr uint32_t kGiveUpRight = 0x400;
constexpr uint32_t kShopFunction = 800;
// The apply result that is answered with a question leading to the shop instead of a warning.
constexpr uint8_t kNeedsDiamonds = 84;
// The guilds a row has places for, and also the right-hand figure of its "tx5" counter.
constexpr size_t kGuildSlots = 3;
/// The template row keeps a tag that no row takes.
constexpr int kTemplateTag = -1;

constexpr TextId kApplied = guild::text(149);
constexpr TextId kNobodyHolds = guild::text(150);
constexpr TextId kLevelTooLow = guild::text(151);
constexpr TextId kAttackCaption = guild::text(152);
constexpr TextId kDefendCaption = guild::text(153);
constexpr TextId kFirstInfo = guild::text(154);
constexpr TextId kSecondInfo = guild::text(155);
constexpr TextId kThirdInfo = guild::text(156);
constexpr TextId kGiveUpQuestion = guild::text(157);
constexpr TextId kTooPoor = guild::text(160);
constexpr TextId kOwnCaption = guild::text(161);
constexpr MarkupTextId kHoldsNone{TextTable::Legion, 162};
constexpr TextId kLost = guild::text(165);
constexpr TextId kWon = guild::text(166);

std::string number(uint32_t value) {
    return vl::stringFormat("{0%d}", value);
}

// For example, pair(2, 3) gives "2/3".
std::string pair(uint32_t count, uint32_t limit) {
    return vl::stringFormat("{0%d}/{1%d}", count, limit);
}

std::string picture(uint32_t pictureId) {
    return vl::stringFormat("big_picture/dungeon/{0%d}.jpg", pictureId);
}

// A layout without the named box is left as it is, so callers need not test for it.
void setEmblem(const ui::NamedComponents& parts, const std::string& name, const std::string& path) {
    if (vl_uiedit::UEComponent* box = parts.getUENode(name)) {
        box->setLayerRect(ui::UEEditDecode::getInstance()->createUILayoutRectFormImage(
            path, vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER, 8));
    }
}

}  // namespace

// There are two init overloads, so the cast is needed to pick the one without arguments. The new
// window therefore has no surface until the first reply arrives.
LegionStronghold* LegionStronghold::create() {
    return engine::initialised(new LegionStronghold,
                               static_cast<bool (LegionStronghold::*)()>(&LegionStronghold::init));
}

// Defined here because the header only forward-declares RecycledRows, and the unique_ptr needs the
// complete type to delete it.
LegionStronghold::~LegionStronghold() = default;

// Also called by the count-down timer, as a plain way to ask for the state again; nothing already
// drawn is reset.
bool LegionStronghold::init() {
    requestData();
    return true;
}

void LegionStronghold::requestData() {
    request(new LegionStrongholdNetMsg);
}

// A reply without data returns before anything is touched, so the previous state and drawing stay
// in place.
bool LegionStronghold::init(const LegionStrongholdNetMsg& reply) {
    if (!reply.m_data) {
        return false;
    }
    const uint8_t state = reply.m_data->state;
    // Worked out before data_ is overwritten, as it compares the old state with the new one. Going
    // from ready to fight gives false, since both use the phase layout; going from fight to manage
    // gives true. On the first reply data_ is empty and this is false, and the missing surface
    // causes the load instead.
    const bool changesLayout =
        data_ && data_->state != state &&
        (data_->state == LegionStrongholdNetData::kManage || state == LegionStrongholdNetData::kManage);
    data_ = reply.m_data;
    if (!getSurface() || changesLayout) {
        // The rows were built on the scroll view of the old surface, so both are dropped before
        // that surface is removed.
        rows_.reset();
        scrollView_ = nullptr;
        if (ui::UESurfaceNode* old = getSurface()) {
            old->setClose(true);
            old->removeFromParent();
            // Cleared here so that updateShowManageOwn looks the header up again in the new
            // layout.
            ownHeader_ = nullptr;
        }
        if (!loadLayout(state == LegionStrongholdNetData::kManage ? kManageLayout : kPhaseLayout)) {
            return false;
        }
        setUpRows();
        growFromTouch();
    }
    updateShow();
    return true;
}

// When the pane or the template row is not found, rows_ stays null; the methods that set a row
// count test for that and then draw no rows.
void LegionStronghold::setUpRows() {
    const auto* pane = getUEScrollPan(kPane);
    scrollView_ = pane ? pane->getUIScrollView() : nullptr;
    vl_uiedit::UEComponent* first = getUENode(kRow);
    if (!scrollView_ || !first) {
        return;
    }
    first->setVisible(false);
    // onTouchFromUEComp ignores negative tags for row actions, so the template cannot be mistaken
    // for the stronghold at index 0.
    first->setTag(kTemplateTag);
    // The three callbacks make a row, fill it and tell its kind. They look at data_ at the time of
    // the call, so a reply that keeps the layout needs no new RecycledRows.
    rows_ = std::make_unique<ui::RecycledRows>(
        scrollView_, first->getPosition(),
        [this](int tag, int kind) -> engine::Node* {
            // The note that the guild holds nothing is made from the ordinary row too;
            // showHoldsNone then swaps its panels.
            vl_uiedit::UEComponent* row = copyTemplate(kind == kOthersHeaderRow ? kHeader : kRow, tag);
            if (row) {
                // The touch handler takes the index from the tag of the touched component, not
                // from the row around it.
                guild::tagAll(row, tag);
            }
            return row;
        },
        [this](engine::Node& row, int index) { fillRow(row, index); }, [this](int index) { return kindOf(index); });
}

// Gives 0 outside the held list, 1 for an empty list of own strongholds, and otherwise their
// number, such as 3 for three.
int LegionStronghold::ownRows() const {
    return data_ && data_->manage ? std::max(static_cast<int>(data_->manage->own.size()), 1) : 0;
}

// With two own strongholds and three others, rows 0 and 1 are own, row 2 is the header and rows 3
// to 5 are others. With none of its own, row 0 is the note, row 1 the header and the others start
// at row 2.
int LegionStronghold::kindOf(int index) const {
    if (!data_ || !data_->manage) {
        return data_ && data_->fight ? kBattleRow : kStrongholdRow;
    }
    const int own = ownRows();
    if (index < own) {
        return data_->manage->own.empty() ? kHoldsNoneRow : kStrongholdRow;
    }
    return index == own ? kOthersHeaderRow : kOtherRow;
}

// Chooses by the part of the reply that is present, while updateShow chooses by the state value,
// so the two have to agree for a list to be filled properly.
void LegionStronghold::fillRow(engine::Node& row, int index) {
    if (!data_) {
        return;
    }
    if (data_->ready) {
        addOneReadyTaskToScroll(row, index);
    } else if (data_->fight) {
        addOneFightTaskToScroll(row, index);
    } else if (data_->manage) {
        switch (kindOf(index)) {
            case kHoldsNoneRow:
                return showHoldsNone(row);
            case kOthersHeaderRow:
                return updateShowManageOther(row);
            case kOtherRow:
                // Turns the place in the whole list into an index among the others: with two own
                // rows, row 3 becomes 3 - 2 - 1 = 0.
                return addOneManageTaskToScroll(row, index - ownRows() - 1, false);
            default:
                return addOneManageTaskToScroll(row, index, true);
        }
    }
}

// The methods called here dereference their part of data_ without a test, so they rely on each
// state coming with its matching part.
void LegionStronghold::updateShow() {
    if (!data_) {
        return;
    }
    switch (data_->state) {
        case LegionStrongholdNetData::kReady:
            return updateShowReady();
        case LegionStrongholdNetData::kFight:
            return updateShowFight();
        case LegionStrongholdNetData::kManage:
            return updateShowManage();
        default:
            return;
    }
}

// Scrolling is enabled only when the content is taller than the pane. By rows, a pane 500 high
// with rows of 120 has room for 4.17, so four rows stay still and five scroll. The held list mixes
// a header with its rows, so one row height cannot measure it and the real bounds are used.
void LegionStronghold::fitScrolling(bool byRows) {
    if (!scrollView_) {
        return;
    }
    bool scrolls = false;
    if (byRows) {
        const auto* first = getUENode(kRow);
        const float rowHeight = first ? first->getContentSize().height : 0;
        // The height is 0 when the template is missing, and testing it first keeps the division
        // from being reached.
        scrolls = rowHeight > 0 && rows_ &&
                  static_cast<float>(rows_->getCount()) > scrollView_->getContentSize().height / rowHeight;
    } else {
        scrolls = scrollView_->getLocalBounds().height > scrollView_->getContentSize().height;
    }
    scrollView_->setEnableScrollV(scrolls);
    scrollView_->setEnable(scrolls, -128, true);
    scrollView_->resetBounds();
}

// An empty holder name means that nobody holds the stronghold. The text and its colour are written
// in both cases, so a reused row does not keep the previous holder's name.
void LegionStronghold::showHolder(const ui::NamedComponents& row, const std::string& holderName,
                                  uint8_t holderEmblem) const {
    const bool held = !holderName.empty();
    if (held) {
        row.setText("jt", holderName, vl::COLOR_WHITE);
        setEmblem(row, "jhx", guild::smallEmblem(holderEmblem));
    } else {
        row.setText("jt", kNobodyHolds.text(), vl::COLOR_GREEN);
    }
    row.setShown("jhx", held);
}

// The part names follow from the slot number: slot 0 uses tx2, tx6 and tx9, and slot 2 uses tx4,
// tx8 and tx11. The gap at tx5 is the counter. Free slots are hidden rather than cleared, so their
// old text does not matter.
void LegionStronghold::showGuildSlots(const ui::NamedComponents& row,
                                      const std::vector<StrongholdReadyData>& guilds) const {
    for (size_t slot = 0; slot < kGuildSlots; ++slot) {
        const std::string name = vl::stringFormat("tx{0%d}", static_cast<int>(slot + 2));
        const std::string mark = vl::stringFormat("tx{0%d}", static_cast<int>(slot + 6));
        const std::string value = vl::stringFormat("tx{0%d}", static_cast<int>(slot + 9));
        const bool taken = slot < guilds.size();
        if (taken) {
            row.setText(name, guilds[slot].guildName);
            row.setText(value, number(guilds[slot].value));
        }
        row.setShown(name, taken);
        row.setShown(mark, taken);
        row.setShown(value, taken);
    }
    row.setText("tx5", pair(static_cast<uint32_t>(guilds.size()), kGuildSlots));
}

void LegionStronghold::updateShowReady() {
    const LegionStrongholdReady& ready = *data_->ready;
    setText("jds1", pair(ready.firstCount, ready.firstLimit));
    setText("jds3", pair(ready.secondCount, ready.secondLimit));
    fillPhaseRows(ready.strongholds.size());
}

void LegionStronghold::fillPhaseRows(size_t count) {
    if (!rows_) {
        return;
    }
    // The count is set first because fitScrolling reads it back from rows_.
    rows_->setCount(static_cast<int>(count));
    fitScrolling(true);
}

void LegionStronghold::addOneReadyTaskToScroll(engine::Node& node, int index) {
    const LegionStrongholdReady& ready = *data_->ready;
    const StrongholdReadyList& stronghold = ready.strongholds[index];
    const ui::Descendants row(&node);
    row.setPicture("fnk", picture(stronghold.pictureId));
    row.setText("fbmz", stronghold.name);
    row.setText("dj1", number(stronghold.level));
    showHolder(row, stronghold.holderName, stronghold.holderEmblem);
    showGuildSlots(row, stronghold.applicants);
    row.setShown("nk4", false);
    // The conditions are ranked: a guild level that is too low hides everything else, then a full
    // list, then the apply state. With a required level of 5 and a guild level of 4, only "hsms"
    // of these panels is shown, even if the list is also full.
    const bool tooLow = stronghold.requiredLevel > ready.guildLevel;
    const bool full = stronghold.applicants.size() == stronghold.maxApplicants;
    const bool open = !tooLow && !full && stronghold.applyState != 1 && stronghold.applyState != 2;
    // Every panel is set to shown or hidden outright, because a recycled row still has the panels
    // of the stronghold it showed before.
    row.setShown("nk", !tooLow);
    row.setShown("nk2", !tooLow && full);
    row.setShown("nk3", !tooLow && !full && stronghold.applyState == 2);
    row.setShown("an1", open);
    row.setShown("hsms", tooLow);
    row.setShown("hsms1", !tooLow && !full && stronghold.applyState == 1);
    if (tooLow) {
        row.setText("hsms", kLevelTooLow.format(int{stronghold.requiredLevel}));
    } else if (!full && stronghold.applyState == 1) {
        row.setText("hsms1", kApplied.text());
    }
    // The cost turns red only when it exceeds the funds; an equal amount stays white, and
    // onTouchFromUEComp likewise lets it through.
    if (open) {
        row.setText("hfs1", Money{stronghold.applyCost},
                    stronghold.applyCost > ready.guildFunds ? UtilExt::kTextRed : vl::COLOR_WHITE);
    }
    // This is the count-down panel, which showFightCountDown shows in the battle phase.
    row.setShown("djsk", false);
}

void LegionStronghold::updateShowFight() {
    const LegionStrongholdFight& fight = *data_->fight;
    setShown("jds2", false);
    setText("jds1", pair(fight.firstCount, fight.firstLimit));
    // A stronghold counting down out of view still counts, and asks for the state when it reaches its battle.
    if (std::ranges::any_of(fight.strongholds, [](const StrongholdFightList& one) { return one.countdown > 0; })) {
        schedule(&LegionStronghold::showFightCountDownTimer, 1);
    }
    fillPhaseRows(fight.strongholds.size());
    if (scrollView_) {
        scrollView_->lookAt(0, 0, false);
    }
}

// Shows either the count-down or "nk4", never both. While counting, the side flag picks one of two
// parts inside the count-down panel.
void LegionStronghold::showFightCountDown(engine::Node& node, const StrongholdFightList& stronghold) {
    const ui::Descendants row(&node);
    const bool counting = stronghold.countdown > 0;
    row.setShown("djsk", counting);
    row.setShown("nk4", !counting);
    if (counting) {
        row.setShown("djsan1", stronghold.sideFlag != 0);
        row.setShown("djsan2", stronghold.sideFlag == 0);
        row.setText("djs", showCountDown(stronghold.countdown));
        // One timer serves the whole list, as its handler walks all strongholds and not just this
        // one.
        schedule(&LegionStronghold::showFightCountDownTimer, 1);
    }
}

// For example, 3725 seconds give "01:02:05". Hours are not wrapped into days, so 360000 seconds
// give "100:00:00".
std::string LegionStronghold::showCountDown(uint32_t seconds) {
    return vl::stringFormat("{0%02d}:{1%02d}:{2%02d}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void LegionStronghold::addOneFightTaskToScroll(engine::Node& node, int index) {
    const StrongholdFightList& stronghold = data_->fight->strongholds[index];
    // Has to run before the outcome is looked at: it sets "nk4" from the count-down alone, and the
    // branch for a decided battle hides that panel again.
    showFightCountDown(node, stronghold);
    const ui::Descendants row(&node);
    row.setPicture("fnk", picture(stronghold.pictureId));
    row.setText("fbmz", stronghold.name);
    row.setText("dj1", number(stronghold.level));
    showHolder(row, stronghold.holderName, stronghold.holderEmblem);
    showGuildSlots(row, stronghold.guilds);
    // These parts belong to the application phase and come along with the row template that both
    // phases share.
    for (const char* name : {"nk2", "nk3", "an1", "hsms", "hsms1"}) {
        row.setShown(name, false);
    }
    // A nonzero outcome means the battle is decided: "nk5" with the holder and the result replaces
    // "nk", and the early return skips the side captions and the occupancy.
    if (stronghold.outcome != 0) {
        row.setShown("nk5", true);
        row.setShown("nk", false);
        row.setShown("nk4", false);
        const bool held = !stronghold.holderName.empty();
        row.setShown("ttx", held);
        row.setShown("bc1", held);
        // A row shown before for another stronghold may hold that one's holder and outcome.
        row.setText("bc", stronghold.holderName);
        if (held) {
            setEmblem(row, "ttx", guild::largeEmblem(stronghold.holderEmblem));
            if (stronghold.outcome == 1) {
                row.setText("bc1", kLost.text(), UtilExt::kTextRed);
            } else if (stronghold.outcome == 2) {
                row.setText("bc1", kWon.text(), vl::COLOR_YELLOW);
            } else {
                // An outcome other than 1 or 2 has no caption, and clearing the text removes one
                // left by an earlier stronghold.
                row.setText("bc1", "");
            }
        }
        return;
    }
    row.setShown("nk5", false);
    row.setShown("nk", true);
    if (stronghold.countdown == 0) {
        row.setShown("nk4", true);
    }
    // A side flag of 0 means that the guild attacks. Just one of the two title parts is shown, and
    // touching either sends the same enter request.
    const bool attacks = stronghold.sideFlag == 0;
    row.setShown("titleshow", attacks);
    row.setShown("titleshow1", !attacks);
    row.setText("csa", (attacks ? kAttackCaption : kDefendCaption).text());
    // The figures turn yellow when occupancy equals capacity, so 30/30 is yellow and 29/30 white.
    row.setText("csa1", pair(stronghold.occupancy, stronghold.capacity),
                stronghold.occupancy == stronghold.capacity ? vl::COLOR_YELLOW : vl::COLOR_WHITE);
}

// Runs once a second over all strongholds, whether or not they have a row. After a change to
// another phase it returns at the first test.
void LegionStronghold::showFightCountDownTimer(float) {
    if (!data_ || !data_->fight) {
        return;
    }
    bool ended = false;
    std::vector<StrongholdFightList>& strongholds = data_->fight->strongholds;
    for (int index = 0; index < std::ssize(strongholds); ++index) {
        // The count is unsigned, so lowering it from 0 would wrap round to a huge number. Skipping
        // zeros also keeps a finished count-down from asking for the state every second.
        if (strongholds[index].countdown == 0) {
            continue;
        }
        const uint32_t left = --strongholds[index].countdown;
        // A stronghold out of view has no row, but its count in data_ still falls, so its row
        // shows the right time when it is filled later.
        if (engine::Node* node = rows_ ? rows_->rowAt(index) : nullptr) {
            ui::Descendants(node).setText("djs", showCountDown(left));
        }
        ended = ended || left == 0;
    }
    // Asked once after the loop, however many counts ended together: counts of 1, 1 and 5 become
    // 0, 0 and 4 and send a single request.
    if (ended) {
        init();
    }
}

void LegionStronghold::updateShowManage() {
    const LegionStrongholdManage& manage = *data_->manage;
    updateShowManageOwn();
    if (!rows_) {
        return;
    }
    // The guild's own rows, then the header of the others and their rows, when there are others.
    const int others = static_cast<int>(manage.others.size());
    // Two own strongholds and three others make 2 + 1 + 3 = 6 rows; a guild with none, and no
    // others listed, still gets one row for the note.
    rows_->setCount(ownRows() + (others > 0 ? 1 + others : 0));
    fitScrolling(false);
    // No test of scrollView_ is needed here, since setUpRows creates rows_ only after finding the
    // scroll view, and both are dropped together.
    scrollView_->lookAt(0, 0, false);
}

// The layout's own "2" node serves as the fixed header for the guild's strongholds, while a copy
// of it made as a row heads the others.
void LegionStronghold::updateShowManageOwn() {
    const LegionStrongholdManage& manage = *data_->manage;
    // Looked up once for each layout and then kept, so later replies only rewrite the caption.
    if (!ownHeader_) {
        ownHeader_ = getUEFileNode(kHeader);
        if (ownHeader_) {
            ui::Descendants(ownHeader_.get()).setShown("zl2", false);
        }
    }
    if (ownHeader_) {
        const ui::Descendants header(ownHeader_.get());
        header.setShown("zl3", true);
        header.setText("zl3", kOwnCaption.format(static_cast<int>(manage.own.size()), manage.captionValue));
    }
}

void LegionStronghold::showHoldsNone(engine::Node& node) const {
    const ui::Descendants row(&node);
    row.setShown("xk", false);
    row.setShown("mszx", true);
    if (vl_uiedit::UEComponent* holder = row.getUENode("mszx")) {
        // The row may be filled more than once, and without this the sentences would pile up on
        // each other.
        holder->removeAllChildren();
        TextShow* words = TextShow::node(static_cast<int>(holder->getContentSize().width), 0, vl::COLOR_BLACK);
        words->setXMLText(GameMarkup(kHoldsNone.text()));
        words->setPosition(0, 0);
        holder->addChild(words);
        holder->setContentSize(words->getContentSize());
    }
}

void LegionStronghold::updateShowManageOther(engine::Node& header) const {
    const ui::Descendants parts(&header);
    for (const char* name : {"zl1", "zl3", "bt1"}) {
        parts.setShown(name, false);
    }
}

// The index counts within the own or the other strongholds, not within the whole list; fillRow has
// already converted it.
void LegionStronghold::addOneManageTaskToScroll(engine::Node& node, int index, bool own) {
    const LegionStrongholdManage& manage = *data_->manage;
    const LegionStrongholdManageList& stronghold = own ? manage.own[index] : manage.others[index];
    const ui::Descendants row(&node);
    row.setText("fbmz", stronghold.name);
    row.setShown("dj", !own);
    if (!own) {
        const auto& other = manage.others[index];
        row.setText("dj1", number(other.level));
        showHolder(row, other.holderName, other.holderEmblem);
    }
    row.setText("tx1", stronghold.name);
    row.setText("tx2", kFirstInfo.format(Money{stronghold.infoValue1}));
    row.setText("tx3", stronghold.name);
    row.setText("tx4", kSecondInfo.format(stronghold.infoValue2));
    row.setText("tx5", kThirdInfo.text());
    row.setText("tx6", number(stronghold.infoValue3));
    row.setShown("xk", true);
    row.setShown("mszx", false);
    row.setPicture("fnk", picture(stronghold.pictureId));
    // Giving up needs all three: an own stronghold, the right bit, and no block by the server.
    // Rights of 0x401 contain the bit, while 0x3ff do not.
    row.setShown("bt", own && (hud::record().getLegionRight() & kGiveUpRight) != 0 && manage.giveUpBlocked != 1);
}

// The tag is stored before anything else because messageAction gets no component and has to know
// later which row the question was about. "close" and "bt1" come before the checks, as they need
// neither data nor a row.
void LegionStronghold::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    selectedIndex_ = component ? component->getTag() : 0;
    if (name == "close") {
        setClosed();
        return;
    }
    if (name == "bt1") {
        LuaCodeExecutor::runFunction(kInfoForm, 1);
        return;
    }
    if (!data_ || selectedIndex_ < 0) {
        return;
    }
    const auto index = static_cast<size_t>(selectedIndex_);
    // Each branch asks for its own phase's data besides the part name, and the index is checked
    // against that phase's list before it is used.
    if (data_->ready && name == "fh1" && index < data_->ready->strongholds.size()) {
        const StrongholdReadyList& stronghold = data_->ready->strongholds[index];
        // Too little money is told at once without a request; an amount equal to the cost is
        // enough.
        if (data_->ready->guildFunds < stronghold.applyCost) {
            warn(kTooPoor);
        } else {
            request(new LegionStrongholdApplyNetMsg(stronghold.strongholdId));
        }
    } else if (data_->fight && (name == "titleshow" || name == "titleshow1") &&
               index < data_->fight->strongholds.size()) {
        request(new LegionStrongholdEnterNetMsg(data_->fight->strongholds[index].strongholdId));
    } else if (data_->manage && name == "bt") {
        // Nothing is sent yet: the answer comes to messageAction as "quitok", and the index is
        // checked there.
        confirm(kGiveUpQuestion.text(), "quitok", "quitback");
    }
}

// Handles the answers to both questions; "quitback" and "byback" match no branch, so declining
// does nothing here.
void LegionStronghold::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    if (action == "quitok") {
        // The data is tested again, as a reply may have replaced it while the question was open.
        // Own rows come first in the list, so the stored tag is directly an index into own.
        if (data_ && data_->manage && selectedIndex_ >= 0 &&
            static_cast<size_t>(selectedIndex_) < data_->manage->own.size()) {
            request(new LegionStrongholdGiveupNetMsg(data_->manage->own[selectedIndex_].strongholdId));
        }
    } else if (action == "byok" && UtilExt::canOpenGameUI(*this, kShopFunction)) {
        if (ShopMainUI* shop = ShopMainUI::createShopMainUI(engine::TouchRouter::instance().getTouchingPoint())) {
            addChild(shop, 1);
        }
    }
}

void LegionStronghold::onReceived(NormalNetMsg* message) {
    if (const auto* state = message->as<LegionStrongholdNetMsg>()) {
        // A failed reply carries nothing to draw.
        if (!init(*state)) {
            closeIfEmpty();
        }
    } else if (auto* apply = message->as<LegionStrongholdApplyNetMsg>()) {
        // Returns before the state is requested, leaving the rows alone while the player decides;
        // "byok" then opens the shop.
        if (apply->getResult() == kNeedsDiamonds) {
            confirm(apply->errorText, "byok", "byback");
            return;
        }
        // Asked for after success and failure alike, so that the rows show what the server now
        // holds.
        requestData();
        if (!apply->succeeded()) {
            warn(apply->errorText);
        }
    } else if (message->as<LegionStrongholdEnterNetMsg>()) {
        // A successful entry changes nothing in this window; only a refused one asks for the state
        // again.
        if (!message->succeeded()) {
            requestData();
        }
    } else if (message->as<LegionStrongholdGiveupNetMsg>()) {
        requestData();
    }
}

void LegionStronghold::onExit() {
    MenuController::onExit();
    // Stops the count-down timer, which would otherwise go on ticking and sending requests for a
    // window that has left the screen.
    unscheduleAll();
}

}  // namespace velora
