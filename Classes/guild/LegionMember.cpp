/*
 * Lists the guild's members and carries out what the player may do with them. A touch on a row
 * leads to openMenu, which offers entries by rank and right; functionMenuCallBack turns the chosen
 * entry into a request or a question, and messageAction sends the request once the question is
 * answered. The list itself changes only in the reply handlers. listData_ and the rows share one
 * index, so they must change together, and the player's own rank and right are kept in the user
 * record as well as in the list.
 */
#include "Classes/guild/LegionMember.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/DropDownListItem.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/LegionApplyListUI.h"
#include "Classes/guild/LegionMemberInvite.h"
#include "Classes/guild/records/LegionJoinMessages.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuan_chengyuan.gui.xml";
constexpr const char* kPane = "nrk";
constexpr const char* kRow = "1";
constexpr const char* kRowButton = "an";
// These names tie a question to its answer: each is given to the OK side of a dialog and compared
// in messageAction to find the request to send.
constexpr const char* kQuit = "quit_ok";
constexpr const char* kRemove = "remove_ok";
constexpr const char* kTransfer = "transfer_ok";
constexpr const char* kRankUp = "rankUp_ok";

constexpr TextId kLevel = guild::text(1);
constexpr TextId kContributionCaption = guild::text(10);
// The first of a run of texts: the member's sex is added to it, so 0 gives text 12 and 1 gives
// text 13.
constexpr TextId kFirstSex = guild::text(12);
constexpr TextId kLeaveQuestion = guild::text(14);
constexpr TextId kPromoteToDeputy = guild::text(15);
constexpr TextId kPromoteToElder = guild::text(16);
constexpr TextId kRemoveQuestion = guild::text(17);
constexpr TextId kTransferred = guild::text(18);
constexpr TextId kNoApplications = guild::text(46);

// Gives 0 when there is no account.
uint32_t ownRoleId() {
    const AccountData* account = MainController::getInstance()->getAccountData();
    return account ? account->getRoleId() : 0;
}

}  // namespace

LegionMember* LegionMember::create(MenuController* parent) {
    return engine::initialised(new LegionMember, &LegionMember::init, parent);
}

bool LegionMember::init(MenuController* parent) {
    NewSendHandler::listenTo<LegionMemberListNetMsg, LegionRankChangeNetMsg, LegionMemberRemoveNetMsg,
                             LegionTransferNetMsg, LegionLeaveNetMsg, LegionApplyListNetMsg, LegionApplyUpdateNetMsg>(
        this);
    if (!loadLayout(kLayout)) {
        return false;
    }
    setEnabled("root", false);
    // Kept for onLeft, which closes the whole guild window and not just this tab.
    parent_ = parent;
    // The row list works on the loaded surface, so it can be built only after loadLayout.
    rows_ = std::make_unique<guild::RowList>(getSurface(), kPane, kRow);
    // The buttons are set from the rights before the list is asked for, and once more in onList,
    // since the number of applications comes with the list.
    updateAddMemberBtn();
    refreshMemberList(true);
    return true;
}

void LegionMember::refreshMemberList(bool wait) {
    NewSendHandler::sendNetMsg(new LegionMemberListNetMsg(0, 1, 0), this, wait, true);
}

void LegionMember::onReceived(NormalNetMsg* message) {
    // Without a list the tab is useless and closes. A refused action, such as a removal, falls
    // through both branches and leaves the list as it was.
    if (message->as<LegionMemberListNetMsg>() && !message->succeeded()) {
        setClosed();
    } else if (message->succeeded()) {
        message->dispatchTo(this, &LegionMember::onList, &LegionMember::onRankChange, &LegionMember::onRemoved,
                            &LegionMember::onTransfer, &LegionMember::onLeft, &LegionMember::onApplications,
                            &LegionMember::onApplyCount);
    }
}

void LegionMember::onList(LegionMemberListNetMsg& list) {
    // Stored before initList, because showing the page calls updateListItem, which reads the
    // members from listData_.
    listData_ = list.getMemberList();
    applyNum_ = list.getApplyNum();
    initList(list.getTotalPage(), list.getStartPage(), list.getListLen());
    updateAddMemberBtn();
}

void LegionMember::initList(uint16_t totalPage, uint16_t startPage, uint16_t listLen) {
    rows_->showPage(this, listLen, startPage, totalPage, [this](int index) { updateListItem(index); });
}

void LegionMember::updateListItem(int index) {
    // The page's length comes from the message separately from the members, so an index without a
    // member is skipped.
    if (index < 0 || index >= std::ssize(listData_)) {
        return;
    }
    const LegionMemberData& member = listData_[index];
    // Being oneself comes before being online: the player's own row is yellow in either state,
    // others are white when online and grey when not.
    const vl::Color color = member.id == ownRoleId() ? vl::COLOR_YELLOW
                            : member.isOnline        ? vl::COLOR_WHITE
                                                     : UtilExt::kTextGrey;
    rows_->refill(index, [&](const ui::NamedComponents& row, int) {
        row.setText("1", member.name, color);
        row.setText("2", kLevel.format(int{member.level}), color);
        row.setText("3", PublicConst::getInstance()->getRecommendProfession(static_cast<int8_t>(member.pro)), color);
        row.setText("4", (kFirstSex + member.sex).text(), color);
        row.setText("5", member.location, color);
        row.setText("6", member.rankName, color);
        row.setText("7", kContributionCaption.text(), color);
        row.setText("8", Money{member.contribu}, color);
    });
}

void LegionMember::updateAddMemberBtn() {
    setShown("qhfw", guild::hasRight(guild::kInviteRight));
    const bool handlesApplications = guild::hasRight(guild::kApplicationsRight);
    for (const char* name : {"xx", "jb", "jb1"}) {
        setShown(name, handlesApplications);
    }
    updateApplyNum(applyNum_);
}

// Zero hides both the mark and its number.
void LegionMember::updateApplyNum(uint32_t count) {
    setShown("jb", count != 0);
    setShown("jb1", count != 0);
    if (engine::Node* label = getUENode("jb1")) {
        UtilExt::setCornerInfoByPic(label, count, -1);
    }
}

void LegionMember::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (name == "qhfw") {
        if (LegionMemberInvite* invitation = LegionMemberInvite::create()) {
            addComponent(invitation, false);
        }
    } else if (name == "xx") {
        // With no applications known, the player is told at once and no request is sent.
        if (applyNum_ == 0) {
            warn(kNoApplications);
            return;
        }
        // Looking at the applications clears their badge in the record.
        hud::record().setCornerInfo(kCornerTypeLegionRemember, 0, true);
        // The row button counts only while the rows are cached and choose succeeds; openMenu then
        // works on the member at selected_.
        request(new LegionApplyListNetMsg);
    } else if (name == kRowButton && rows_->isCached() && rows_->choose(selected_, component)) {
        openMenu();
    }
}

// Null when nothing is chosen (-1) or the index lies past the end of the list. The pointer goes
// into listData_, so it must not be kept across a new list or a removal.
const LegionMemberData* LegionMember::selectedMember() const {
    return selected_ >= 0 && selected_ < std::ssize(listData_) ? &listData_[selected_] : nullptr;
}

void LegionMember::openMenu() {
    const LegionMemberData* member = selectedMember();
    if (!member) {
        return;
    }
    const uint8_t ownRank = hud::record().getLegionRank();
    // A smaller number is a higher rank: 0 outranks 1, while two members of rank 1 do not outrank
    // each other.
    const bool outranks = ownRank < member->rank;
    FunctionMenu* menu = FunctionMenu::createFunctionMenu();
    if (member->id == ownRoleId()) {
        // For oneself the menu offers nothing but leaving.
        menu->addFunction(kFunctionLegionLeave, kFunctionCloseWithAnime);
    } else {
        if (member->isOnline) {
            menu->addFunction(kFunctionPlayerDetail, kFunctionCloseNone);
            menu->addFunction(kFunctionPrivateChat, kFunctionCloseWithAnime);
        }
        if (!member->isFriend()) {
            menu->addFunction(kFunctionFriendInvite, kFunctionCloseNone);
        }
        // The right alone is not enough, as the other member must also rank lower; a deputy with
        // the right cannot change another deputy.
        if (guild::hasRight(guild::kPromoteRight) && outranks) {
            menu->addFunction(kFunctionLegionRankUp, kFunctionCloseWithAnime);
            menu->addFunction(kFunctionLegionRankDown, kFunctionCloseWithAnime);
        }
        if (guild::hasRight(guild::kRemoveRight) && outranks) {
            menu->addFunction(kFunctionLegionRemove, kFunctionCloseWithAnime);
        }
    }
    // The id lets functionMenuCallBack find the member again by who it is and not by its row.
    menu->setId(static_cast<int>(member->id));
    menu->setName(member->name);
    menu->setFunctionMenuListener(this);
    menu->showAtTouch({0, 0.4f});
    addComponent(menu);
}

void LegionMember::ask(const std::string& question, const std::string& ok, const std::string& cancel, uint32_t roleId) {
    // The role id travels with the OK action, so the answer concerns the member who was asked
    // about even if the list or the choice has changed meanwhile.
    confirm(question, ok, cancel)->setOKActionData(std::make_shared<uint32_t>(roleId));
}

void LegionMember::functionMenuCallBack(FunctionMenu* menu, int entry, int) {
    // The menu names its member: a list that came since it opened may have put another in the chosen row.
    const int index = menu ? getDataIndexById(static_cast<uint32_t>(menu->getId())) : selected_;
    const LegionMemberData* member = index >= 0 && index < std::ssize(listData_) ? &listData_[index] : nullptr;
    if (!member) {
        return;
    }
    const uint8_t ownRank = hud::record().getLegionRank();
    switch (entry) {
        case kFunctionLegionRankUp:
            // Two promotions are asked about first: rank 0 raising a member of rank 1, and rank 1
            // raising one of rank 2. Any other, such as rank 0 raising a member of rank 3, is sent
            // at once.
            if (ownRank == 0 && member->rank == 1) {
                ask(formatMarkup(kPromoteToDeputy, OutsideText{member->name}), kRankUp, "rankUp_no", member->id);
            } else if (ownRank == 1 && member->rank == 2) {
                ask(formatMarkup(kPromoteToElder, OutsideText{member->name}), kRankUp, "rankUp_no", member->id);
            } else {
                request(new LegionRankChangeNetMsg(member->id, LegionRankChangeNetMsg::kUp));
            }
            break;
        case kFunctionLegionRankDown:
            // A demotion is sent without a question.
            request(new LegionRankChangeNetMsg(member->id, LegionRankChangeNetMsg::kDown));
            break;
        case kFunctionLegionRemove:
            ask(formatMarkup(kRemoveQuestion, OutsideText{member->name}), kRemove, "remove_no", member->id);
            break;
        case kFunctionLegionTransfer:
            ask(formatMarkup(kPromoteToElder, OutsideText{member->name}), kTransfer, "transfer_no", member->id);
            break;
        case kFunctionLegionLeave:
            // Leaving concerns the player alone, so this question carries no role id.
            confirm(kLeaveQuestion.text(), kQuit, "quit_no");
            break;
        default:
            break;
    }
}

void LegionMember::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    const auto* roleId = event->action ? static_cast<const uint32_t*>(event->action->getActionData()) : nullptr;
    // Tested before the role id, because the question about leaving has none and would otherwise
    // be dropped by the check that follows. The remaining answers need an id.
    if (action == kQuit) {
        request(new LegionLeaveNetMsg);
    } else if (!roleId) {
        return;
    } else if (action == kRemove) {
        request(new LegionMemberRemoveNetMsg(*roleId));
    } else if (action == kTransfer) {
        request(new LegionTransferNetMsg(*roleId));
    } else if (action == kRankUp) {
        request(new LegionRankChangeNetMsg(*roleId, LegionRankChangeNetMsg::kUp));
    }
}

void LegionMember::setMember(uint32_t roleId, uint8_t rank, uint32_t right, const std::string& rankName) {
    const int index = getDataIndexById(roleId);
    // A change may name a member who is not in the list held here; it is then ignored.
    if (index < 0) {
        return;
    }
    LegionMemberData& member = listData_[index];
    member.rank = rank;
    member.right = right;
    member.rankName = rankName;
    // Only this row is drawn again, so the rest of the list stays untouched.
    updateListItem(index);
}

void LegionMember::onRankChange(LegionRankChangeNetMsg& reply) {
    // One reply can change several members. A change to the player also goes into the user record,
    // and the buttons are then set again to match the new rights.
    for (const LegionMemberData& change : reply.getChangeList()) {
        setMember(change.id, change.rank, change.right, change.rankName);
        if (change.id == ownRoleId()) {
            hud::record().setLegionRank(change.rank);
            hud::record().setLegionRight(change.right);
            hud::record().setLegionRankName(change.rankName);
            updateAddMemberBtn();
        }
    }
}

void LegionMember::onRemoved(LegionMemberRemoveNetMsg& reply) {
    // A member who is not in the list needs no removal.
    if (const int index = getDataIndexById(reply.getRoleId()); index >= 0) {
        removeItemFromList(index);
    }
}

void LegionMember::onTransfer(LegionTransferNetMsg& reply) {
    UserData& record = hud::record();
    // The values ending in S belong to the player and those ending in L to the member named in the
    // reply. The player's go into both the record and the list row, so that the two agree.
    record.setLegionRank(reply.getRankS());
    record.setLegionRight(reply.getRightS());
    record.setLegionRankName(reply.getRankNameS());
    updateAddMemberBtn();
    setMember(reply.getRoleId(), reply.getRankL(), reply.getRightL(), reply.getRankNameL());
    setMember(ownRoleId(), reply.getRankS(), reply.getRightS(), reply.getRankNameS());
    // Done as the player asked: told in the yellow of a success, not in the red that it was meant to be told in, which
    // reads as a failure.
    tellGoodNews(kTransferred);
}

void LegionMember::onLeft(LegionLeaveNetMsg&) {
    // The player's own guild state is dealt with first, and then the parent window is closed, if
    // there is one.
    guild::leaveGuild();
    if (parent_) {
        parent_->setClosed();
    }
}

void LegionMember::onApplications(LegionApplyListNetMsg& reply) {
    // The list may have emptied since the count was last told; the player then gets the warning
    // and no empty window.
    if (reply.getApplyList().empty()) {
        warn(kNoApplications);
    } else if (LegionApplyListUI* window = LegionApplyListUI::create(this, reply.getApplyList())) {
        addComponent(window, false);
    }
}

void LegionMember::onApplyCount(LegionApplyUpdateNetMsg& push) {
    // The count is stored as well as shown, because a later touch on "xx" checks applyNum_.
    applyNum_ = push.getApplyNum();
    updateApplyNum(applyNum_);
}

int LegionMember::getDataIndexById(uint32_t roleId) const {
    // The chosen row is tried first, which spares the search when the member asked for is the one
    // selected.
    if (const LegionMemberData* member = selectedMember(); member && member->id == roleId) {
        return selected_;
    }
    for (int index = 0; index < std::ssize(listData_); ++index) {
        if (listData_[index].id == roleId) {
            return index;
        }
    }
    // Callers must test for -1 before they use the result as an index.
    return -1;
}

void LegionMember::removeItemFromList(int index) {
    if (!rows_->isCached() || index < 0 || index >= std::ssize(listData_)) {
        return;
    }
    // The member and its row go together, so that indexes still match: after removing index 2, the
    // member at 3 is at 2 in the list.
    listData_.erase(listData_.begin() + index);
    rows_->remove(index);
    // The old choice could now point to a different member, so it is dropped.
    selected_ = -1;
}

}  // namespace velora
