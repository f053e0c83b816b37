/*
 * Shows a list of guilds with their standing towards the player's own and turns the choices made
 * there into requests. Each list reply replaces the stored guilds, sets the elapsed time back to 0
 * and refills the rows; a tick each second then works out the times left as the listed time minus
 * that elapsed time. A touched row button opens a menu, whose choice is matched to a guild by id
 * and either sent at once or first confirmed in a dialog. Declaring war takes two round trips, a
 * check and then the declaration. Any other handled request ends in a fresh list, so the stored
 * guilds are not edited in between.
 */
#include "Classes/guild/LegionDiplomatic.h"

#include <algorithm>

#include "Classes/app/NotificationMsg.h"
#include "Classes/gameui/DropDownListItem.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/LegionCooprationInvate.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/text/SimpleTextInput.h"
#include "velorasoft/uiedit/UETextInput.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuan_waijiao.gui.xml";
constexpr const char* kPane = "nrk";
constexpr const char* kRow = "1";
constexpr const char* kRowButton = "an";
constexpr const char* kInput = "dw";
constexpr const char* kHint = "nei1";
// The ok names are handed to ask() and come back in messageAction, which picks the next step by
// them. A cancel name matches no branch there, so declining sends nothing.
constexpr const char* kWarOk = "war_ok";
constexpr const char* kWarWithItemOk = "war_with_item_ok";
constexpr const char* kCheckWarOk = "check_war_ok";
constexpr const char* kStopWarOk = "war_stop_ok";
constexpr const char* kWarNo = "war_no";
constexpr float kInputFontSize = 22;

constexpr TextId kLevel = guild::text(1);
constexpr TextId kNotADiplomacyList = guild::text(46);
constexpr TextId kDeclareWar = guild::text(47);
constexpr MarkupTextId kDeclareWarWithItem{TextTable::Legion, 48};
constexpr TextId kTooEarlyForWar = guild::text(49);
constexpr MarkupTextId kStopWarWithItem{TextTable::Legion, 50};
constexpr TextId kAtPeace = guild::text(52);
constexpr TextId kAllied = guild::text(53);
constexpr TextId kAtWar = guild::text(54);
constexpr TextId kAfterWar = guild::text(55);
constexpr TextId kTimeLeft = guild::text(56);
constexpr TextId kAlliances = guild::text(57);
constexpr TextId kTooManyAlliances = guild::text(58);
constexpr TextId kNoGuilds = guild::text(59);
constexpr TextId kAsked = guild::text(60);
constexpr TextId kAlreadyAsked = guild::text(62);
constexpr TextId kDeclareWarForPrice = guild::text(66);
constexpr TextId kStopWarForPrice = guild::text(67);
constexpr TextId kConfirmWar = guild::text(68);

uint32_t qualityColor(uint8_t quality) {
    return UtilExt::getTABLE_ITEMCOLOR(quality);
}

// The values are compared with the status in the server's list and also index the table in
// statusLook, so a new one needs its entry there at the same position.
enum Status : uint8_t { kPeace, kWar, kAlliance, kPostWar, kAskedAlliance };

/// How a row of each status looks, and what its menu offers.
struct StatusLook {
    TextId state;
    vl::Color color;
    // Added to the menu in this order, and only for a player with the diplomacy right.
    std::vector<FunctionId> functions;
};

// The entries follow the order of Status: 2 picks the third, allied in yellow with war as its one
// choice. Statuses 3 and 4 read as peace as well and differ from it in menu or colour. From 5 on
// the result is null, which callers have to check.
const StatusLook* statusLook(uint8_t status) {
    static const StatusLook looks[] = {
        {kAtPeace, vl::COLOR_WHITE, {kFunctionLegionDiplomaticCooperation, kFunctionLegionDiplomaticWar}},
        {kAtWar, UtilExt::kTextRed, {kFunctionLegionDiplomaticStopWar}},
        {kAllied, vl::COLOR_YELLOW, {kFunctionLegionDiplomaticWar}},
        {kAtPeace, vl::COLOR_WHITE, {kFunctionLegionDiplomaticWar}},
        {kAtPeace, vl::COLOR_YELLOW, {kFunctionLegionDiplomaticCooperation, kFunctionLegionDiplomaticWar}},
    };
    return status < std::size(looks) ? &looks[status] : nullptr;
}

// True for the two statuses whose time runs down. For the others the listed time is ignored, and
// the fourth text holds a notice or nothing.
bool counts(uint8_t status) {
    return status == kWar || status == kAlliance;
}

}  // namespace

LegionDiplomatic* LegionDiplomatic::create(MenuController* parent) {
    return engine::initialised(new LegionDiplomatic, &LegionDiplomatic::init, parent);
}

bool LegionDiplomatic::init(MenuController* parent) {
    NewSendHandler::listenTo<LegionDiplomaticInfoNetMsg, LegionDiplomaticHandleNetMsg,
                             LegionDiplomaticInviteListNetMsg>(this);
    schedule(&LegionDiplomatic::refreshListItemTime, 1);
    observeNotifications(this, &LegionDiplomatic::onBadge);
    if (!loadLayout(kLayout)) {
        return false;
    }
    setEnabled("root", false);
    guild::setUpNameField(getUETextInput(kInput), this, kInputFontSize);
    parent_ = parent;
    // Has to exist before the list is asked for: the reply leads to initList, which uses the rows
    // without a null check, as the tick does.
    rows_ = std::make_unique<guild::RowList>(getSurface(), kPane, kRow);
    // Stays hidden until a list has come; initList then shows it to a player with the diplomacy
    // right.
    setShown("nk", false);
    refreshLegionList(true, false);
    return true;
}

// Asks with an empty search text, whereas the search button sends the typed one. The reply comes
// back through onReceived.
void LegionDiplomatic::refreshLegionList(bool showWait, bool forgetInvitation) {
    if (forgetInvitation) {
        // Only the reference is dropped here, the window is not closed. A later reply in onHandled
        // then finds no window to update.
        invitation_ = nullptr;
    }
    auto* request = new LegionDiplomaticInfoNetMsg(0, 1, 0, "");
    NewSendHandler::sendNetMsg(request, this, showWait, true);
    listAsked_.watch(request);
    // Holds the tick back until the reply. Without it, a time that has run out would send another
    // request every second while the first is still on its way.
    pending_ = true;
}

// A list reply is known by its response type, so a failed one and one of an unexpected class both
// end the wait. A failed list closes the window; a failed reply to another request is passed over.
void LegionDiplomatic::onReceived(NormalNetMsg* message) {
    if (message->getResponseType() == LegionDiplomaticInfoNetMsg::kResponse) {
        pending_ = false;
        if (!message->succeeded()) {
            setClosed();
            return;
        }
        // Emptied before the class of the message is known: if it is not a list, the tick and the
        // menus find no guilds instead of outdated ones.
        listData_.clear();
        // Before the rows are filled, which count from the list's times.
        elapsed_ = 0;
        if (auto* list = message->as<LegionDiplomaticInfoNetMsg>()) {
            onList(*list);
        } else {
            warn(kNotADiplomacyList);
        }
    } else if (message->succeeded()) {
        message->dispatchTo(this, &LegionDiplomatic::onInvitations, &LegionDiplomatic::onHandled);
    }
}

// Copies the whole reply before initList runs, because the countdown, the badge, the alliance
// tally and the rows are all drawn from these fields.
void LegionDiplomatic::onList(LegionDiplomaticInfoNetMsg& list) {
    listData_ = list.getLegionList();
    // A length too large for int32_t is held at the limit. Wrapped to a negative number, it would
    // hide the badge.
    applyNum_ = vl::clampTo<int32_t>(list.getApplyListLen());
    coopNum_ = list.getCoopNum();
    maxCoopNum_ = list.getMaxCoopNum();
    nextCallWarTime_ = list.getNextCallWarTime();
    item1Num_ = list.getNeedItem1Num();
    item1Quality_ = list.getNeedItem1Quality();
    item1Name_ = list.getNeedItem1Name();
    item2Num_ = list.getNeedItem2Num();
    item2Quality_ = list.getNeedItem2Quality();
    item2Name_ = list.getNeedItem2Name();
    declareWarItemNum_ = list.getDeclareWarItemNum();
    declareWarPrice_ = list.getDeclareWarItemNumPrice();
    stopWarItemNum_ = list.getStopWarItemNum();
    stopWarPrice_ = list.getStopWarItemNumPrice();
    initList(list.getTotalPage(), list.getStartPage(), list.getListLen());
    if (list.getListLen() == 0) {
        warn(kNoGuilds);
    }
}

void LegionDiplomatic::initList(uint16_t totalPage, uint16_t startPage, uint16_t count) {
    if (!getSurface()) {
        return;
    }
    if (guild::hasRight(guild::kDiplomacyRight)) {
        setShown("nk", true);
        setShown("tz1", nextCallWarTime_ > 0);
        setShown("tz", nextCallWarTime_ > 0);
        // The time is shown as it was sent, since the elapsed time has just been set to 0. When it
        // is 0 there is no wait before the next war, and both tz and tz1 stay hidden.
        if (nextCallWarTime_ > 0) {
            setText("tz1", UIUtils::formatTimeWithSeccons(static_cast<float>(nextCallWarTime_)));
        }
        updateCornerInfo();
    } else {
        setShown("nk", false);
    }
    setText("tmt", kAlliances.format(coopNum_, maxCoopNum_));
    rows_->showPage(this, count, startPage, totalPage, [this](int index) { updateListItem(index); });
}

void LegionDiplomatic::updateListItem(int index) {
    // The row count comes from the reply's own length field and not from the vector, so an index
    // beyond the stored guilds is possible; such a row is left unfilled.
    if (index < 0 || index >= std::ssize(listData_)) {
        return;
    }
    // This local shares its name with the namespace. Before :: only namespaces and types are
    // looked up, so guild::smallEmblem below still finds the namespace.
    const LegionDiplomaticListItemData& guild = listData_[index];
    // A row that scrolls in shows the time left now, as the rows in view that the tick has counted down.
    const float left = std::max(static_cast<float>(guild.time) - elapsed_, 0.0f);
    rows_->refill(index, [&guild, left](const ui::NamedComponents& row, int) {
        row.setPicture("tuanhui", guild::smallEmblem(guild.icon));
        row.setText("1", guild.name);
        row.setText("2", kLevel.format(int{guild.level}));
        const StatusLook* look = statusLook(guild.status);
        // Both texts are cleared and not just skipped, because a reused row would otherwise keep
        // those of the guild it showed before.
        if (!look) {
            row.setText("3", "", vl::COLOR_WHITE);
            row.setText("4", "", vl::COLOR_WHITE);
            return;
        }
        // Remains empty at peace, and after a war for a player without the right; writing it then
        // clears the old text. For a running time, 90 seconds listed 30 seconds ago show as 60,
        // and 20 seconds show as 0.
        std::string time;
        if (counts(guild.status)) {
            time = kTimeLeft.format(UIUtils::formatTimeWithSeccons(left));
        } else if (guild.status == kPostWar && guild::hasRight(guild::kDiplomacyRight)) {
            time = kAfterWar.text();
        } else if (guild.status == kAskedAlliance) {
            time = kAsked.text();
        }
        row.setText("3", look->state.text(), look->color);
        row.setText("4", time, look->color);
    });
}

// The listed times are left as they came and only the sum of the ticks grows. It grows during a
// pending request too, so if that goes unanswered the countdown resumes at the right value.
void LegionDiplomatic::refreshListItemTime(float elapsed) {
    elapsed_ += elapsed;
    if (pending_) {
        return;
    }
    if (guild::hasRight(guild::kDiplomacyRight) && nextCallWarTime_ > 0) {
        // Between 0 and -1 nothing is written or asked, which leaves the server about a second to
        // end the wait itself. With 10 seconds listed and ticks of exactly one second, the tenth
        // tick shows 0, the eleventh gives -1 and does nothing, and the twelfth gives -2 and asks
        // for the list.
        const float left = static_cast<float>(nextCallWarTime_) - elapsed_;
        if (left >= 0) {
            setText("tz1", UIUtils::formatTimeWithSeccons(left));
        } else if (left < -1) {
            refreshLegionList(false, false);
            return;
        }
    }
    if (!getSurface() || !rows_->exists()) {
        return;
    }
    for (int index = 0; index < std::ssize(listData_); ++index) {
        const LegionDiplomaticListItemData& guild = listData_[index];
        // A listed time of 0 is skipped. Counted like the others, it would fall below -1 after two
        // ticks and ask for the list, again and again for as long as the server sent 0.
        if (!counts(guild.status) || guild.time == 0) {
            continue;
        }
        // Only the rows in view are written; a time that ran out asks for the list wherever its row lies.
        const float left = static_cast<float>(guild.time) - elapsed_;
        if (left >= 0 && rows_->row(index)) {
            const std::string time = kTimeLeft.format(UIUtils::formatTimeWithSeccons(left));
            if (!time.empty()) {
                // Only the time is written: emblem, name, level and state change with a new list
                // alone.
                rows_->refill(index, [&time](const ui::NamedComponents& row, int) { row.setText("4", time); });
            }
        } else if (left < -1) {
            // One request brings every time anew: a list of many that ran out together asks once.
            refreshLegionList(false, false);
            return;
        }
    }
}

void LegionDiplomatic::updateCornerInfo() {
    setShown("jb", applyNum_ > 0);
    setShown("jb1", applyNum_ > 0);
    if (applyNum_ > 0) {
        if (engine::Node* label = getUENode("jb1")) {
            UtilExt::setCornerInfoByPic(label, applyNum_, -1);
        }
    }
}

// Only the type of the notification is read. The number drawn is the one that the last list
// brought.
void LegionDiplomatic::onBadge(NotificationCornerInfoUpdated& badge) {
    if (badge.cornerType == kCornerTypeLegionDiplomacy) {
        updateCornerInfo();
    }
}

void LegionDiplomatic::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == kRowButton && rows_->isCached()) {
        // The choice has to be made first, since openMenu reads the guild from selected_.
        rows_->choose(selected_, component);
        openMenu();
    } else if (name == "qhfw") {
        // The text is the one stored when the input field was last left. This request does not
        // raise the pending flag, so the tick goes on counting meanwhile.
        request(new LegionDiplomaticInfoNetMsg(0, 1, 0, searchText_));
    } else if (name == "xx") {
        // Touching the button counts as having seen the requests: the recorded number goes to 0
        // before the reply is known.
        hud::record().setCornerInfo(kCornerTypeLegionDiplomacy, 0, true);
        request(new LegionDiplomaticInviteListNetMsg);
    }
}

void LegionDiplomatic::attachWithIME(vl::UICompoment*) {
    setShown(kHint, false);
}

// The one place where the search text is stored. The hint returns only if the field was left
// empty.
void LegionDiplomatic::detachWithIME(vl::UICompoment*) {
    searchText_ = getText(kInput);
    setShown(kHint, searchText_.empty());
}

// Null before the first choice, when the index is -1, and when a shorter list has left the index
// beyond its end. The pointer leads into the stored list and is valid only until the next one
// arrives.
const LegionDiplomaticListItemData* LegionDiplomatic::selectedGuild() const {
    return selected_ >= 0 && selected_ < std::ssize(listData_) ? &listData_[selected_] : nullptr;
}

void LegionDiplomatic::openMenu() {
    const LegionDiplomaticListItemData* guild = selectedGuild();
    if (!guild) {
        return;
    }
    FunctionMenu* menu = FunctionMenu::createFunctionMenu();
    // Without the right, or with an unknown status, the menu offers the leader's details alone.
    if (const StatusLook* look = statusLook(guild->status); look && guild::hasRight(guild::kDiplomacyRight)) {
        for (FunctionId function : look->functions) {
            menu->addFunction(function, kFunctionCloseWithAnime);
        }
    }
    // Left open: the menu itself waits for the leader's id, and a menu that had closed would never hear it.
    menu->addFunction(kFunctionLegionLeaderDetail);
    menu->setUnitId(guild->id);
    // Carries just the low 32 bits, so the ids 5 and 0x100000005 look the same here. The callback
    // therefore finds its guild by the full id set in the line before.
    menu->setId(static_cast<int>(guild->id & 0xFFFFFFFF));
    menu->setName(guild->name);
    menu->setFunctionMenuListener(this);
    menu->showAtTouch({0, 0.4f});
    addComponent(menu);
}

// The last argument is 1 after a dialog that named an item or a price, and 0 when the step costs
// nothing.
void LegionDiplomatic::send(const LegionDiplomaticListItemData& guild, uint8_t handleType, uint8_t paid) {
    request(new LegionDiplomaticHandleNetMsg(guild.id, handleType, paid));
}

void LegionDiplomatic::ask(const std::string& question, const std::string& ok, const std::string& cancel,
                           const LegionDiplomaticListItemData& guild) {
    // The dialog keeps its own copy: a refresh while it is open replaces the list.
    confirm(question, ok, cancel)->setOKActionData(std::make_shared<LegionDiplomaticListItemData>(guild));
}

const LegionDiplomaticListItemData* LegionDiplomatic::listedGuild(uint64_t id) const {
    const auto found = std::ranges::find(listData_, id, &LegionDiplomaticListItemData::id);
    return found == listData_.end() ? nullptr : &*found;
}

void LegionDiplomatic::functionMenuCallBack(FunctionMenu* menu, int entry, int) {
    // The menu names its guild: a refresh since it opened may have put another in the chosen row.
    const LegionDiplomaticListItemData* guild = menu ? listedGuild(menu->getUnitId()) : selectedGuild();
    // The guild may have left the list while its menu was open; the choice is then dropped without
    // a message.
    if (!guild) {
        return;
    }
    switch (entry) {
        case kFunctionLegionDiplomaticCooperation:
            // Tested ahead of the limit, so a guild already asked gets its own message even when
            // the alliances are full. With 3 of 3 alliances, any other guild gets the warning and
            // nothing is sent.
            if (guild->status == kAskedAlliance) {
                warn(formatMarkup(kAlreadyAsked, OutsideText{guild->name}));
            } else if (coopNum_ < maxCoopNum_) {
                send(*guild, LegionDiplomaticHandleNetMsg::kAskAlliance, 0);
            } else {
                warn(kTooManyAlliances);
            }
            break;
        case kFunctionLegionDiplomaticWar:
            // Declares nothing yet. The reply reaches onHandled, which puts the question to the
            // player.
            send(*guild, LegionDiplomaticHandleNetMsg::kCheckWar, 0);
            break;
        case kFunctionLegionDiplomaticStopWar:
            // Three cases in order. If item1Num_ is below 1, the war is stopped without a
            // question. Otherwise a stopWarItemNum_ below 1 asks about the price, and 1 or more
            // asks about the item. Both questions share one ok name, so they send the same
            // request.
            if (item1Num_ < 1) {
                send(*guild, LegionDiplomaticHandleNetMsg::kStopWar, 0);
            } else if (stopWarItemNum_ < 1) {
                ask(formatMarkup(kStopWarForPrice, Money{stopWarPrice_}, OutsideText{guild->name}), kStopWarOk,
                    "war_stop_no", *guild);
            } else {
                ask(formatMarkup(kStopWarWithItem, qualityColor(item1Quality_), OutsideText{item1Name_},
                                 OutsideText{guild->name}),
                    kStopWarOk, "war_stop_no", *guild);
            }
            break;
        default:
            break;
    }
}

// Runs once the check has been answered. With 600 seconds listed and 600 elapsed, the wait is over
// and the question names no cost. With time left, an item2Num_ below 1 refuses, and otherwise
// declareWarItemNum_ chooses between the price and the item.
void LegionDiplomatic::legionWarApply(const LegionDiplomaticListItemData& guild) {
    const float left = static_cast<float>(nextCallWarTime_) - elapsed_;
    if (left <= 0) {
        ask(formatMarkup(kDeclareWar, OutsideText{guild.name}), kWarOk, kWarNo, guild);
    } else if (item2Num_ < 1) {
        warn(kTooEarlyForWar);
    } else if (declareWarItemNum_ < 1) {
        ask(formatMarkup(kDeclareWarForPrice, Money{declareWarPrice_}, OutsideText{guild.name}), kWarWithItemOk, kWarNo,
            guild);
    } else {
        ask(formatMarkup(kDeclareWarWithItem, qualityColor(item2Quality_), OutsideText{item2Name_},
                         OutsideText{guild.name}),
            kWarWithItemOk, kWarNo, guild);
    }
}

void LegionDiplomatic::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    // The cast is unchecked, so whatever this class attaches to a dialog has to be a
    // LegionDiplomaticListItemData, as ask() does. An event without data ends at the null check.
    const auto* guild =
        event->action ? static_cast<const LegionDiplomaticListItemData*>(event->action->getActionData()) : nullptr;
    if (!guild) {
        return;
    }
    if (action == kWarOk) {
        send(*guild, LegionDiplomaticHandleNetMsg::kDeclareWar, 0);
    } else if (action == kWarWithItemOk) {
        send(*guild, LegionDiplomaticHandleNetMsg::kDeclareWar, 1);
    } else if (action == kCheckWarOk) {
        // Agreeing here leads to the declaration's own question and not to a request, so one war
        // can take two dialogs.
        legionWarApply(*guild);
    } else if (action == kStopWarOk) {
        send(*guild, LegionDiplomaticHandleNetMsg::kStopWar, 1);
    }
}

void LegionDiplomatic::onInvitations(LegionDiplomaticInviteListNetMsg& list) {
    invitedListData_ = list.getLegionApplyList();
    if (invitedListData_.empty()) {
        warn(kNotADiplomacyList);
    } else if (LegionCooprationInvate* window = LegionCooprationInvate::create(this, invitedListData_)) {
        // A weak reference, tested before use in onHandled, because the player may have closed the
        // window by then.
        invitation_ = window;
        addComponent(window, false);
    }
}

void LegionDiplomatic::onHandled(LegionDiplomaticHandleNetMsg& reply) {
    if (reply.getHandleType() == LegionDiplomaticHandleNetMsg::kCheckWar) {
        // By the guild that the answer names, which a refresh since the question may have moved to another row.
        const LegionDiplomaticListItemData* guild = listedGuild(reply.getLegionId());
        if (!guild) {
            return;
        }
        // A check that reports a break needs one more confirmation before the usual question about
        // war.
        if (reply.isLegionBreak()) {
            ask(kConfirmWar.text(), kCheckWarOk, kWarNo, *guild);
        } else {
            legionWarApply(*guild);
        }
        return;
    }
    // The answered guild is taken off the open window first, and the stored requests are then
    // copied from what is left there, so the two agree. The window closes when its last entry
    // goes.
    if (invitation_) {
        const int left = invitation_->removeItemFromList(reply.getLegionId());
        invitedListData_ = invitation_->getListData();
        if (left == 0) {
            invitation_->setClosed();
        }
    }
    // The standing may have changed, so the rows are brought up to date by a new list. The request
    // window is kept, as it may still hold entries.
    refreshLegionList(true, false);
}

}  // namespace velora
