/*
 * Lets the player take in or turn away each applicant from a copy of the list given to `create`. A
 * touched button's tag serves as the index into `listData_`, so an entry and its row have to be
 * removed together, which `removeItemFromList` does. An answer goes out through `doApprove`, and
 * its row stays until the reply reaches `onReceived`; when the last one goes, the window closes
 * itself. Closing has the owner refresh its members if an answer was sent.
 */
#include "Classes/guild/LegionApplyListUI.h"

#include "Classes/app/GameScene.h"
#include "Classes/guild/LegionMember.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/inspect/ViewOtherRoleMainMenu.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UILayerRect.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuanpizhun.gui.xml";
constexpr float kNameGap = 5;
constexpr TextId kNoSuchPlayer{TextTable::BraveHalls, 7};

}  // namespace

LegionApplyListUI* LegionApplyListUI::create(LegionMember* owner, const std::vector<LegionApplyListData>& list) {
    return engine::initialised(new LegionApplyListUI, &LegionApplyListUI::init, owner, list);
}

bool LegionApplyListUI::init(LegionMember* owner, const std::vector<LegionApplyListData>& list) {
    NewSendHandler::listenTo<LegionApproveNetMsg>(this);
    owner_ = owner;
    listData_ = list;
    return openList(kLayout, static_cast<int>(list.size()));
}

void LegionApplyListUI::updateListItem(int index) {
    if (index < 0 || index >= std::ssize(listData_)) {
        return;
    }
    const LegionApplyListData& application = listData_[index];
    rows_->refill(index, [&application](const ui::NamedComponents& row, int) {
        row.setText("tx1", application.roleName);
        const ui::UEPLabel* name = row.getUELabel("tx1");
        engine::Label* text = name ? name->getLabel() : nullptr;
        if (!text) {
            return;
        }
        text->setUnderLine(text->getColor());
        if (vl_uiedit::UEComponent* after = row.getUENode("tx2")) {
            // `tx2` follows the name, however long it is: a name at x 100 and 80 wide puts it at
            // 185.
            after->setPositionX(name->getPositionX() + text->getContentSize().width + kNameGap);
        }
    });
    // Being a fill of its own, this gives the button its role id even when the fill above returned
    // early for want of a label.
    rows_->refill(index, [&application](const ui::NamedComponents& row, int) {
        if (vl_uiedit::UEComponent* view = row.getUENode("bt3")) {
            // The id passes through a signed tag and is cast back on touch without loss:
            // 4000000000 is kept as -294967296 and reads as 4000000000 again.
            view->setUEUserTag(static_cast<int>(application.roleId));
        }
    });
}

void LegionApplyListUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "xzwk" || name == kDone) {
        setClosed();
    } else if (name == "bt1" || name == "bt2") {
        doApprove(component->getTag(), name == "bt1" ? LegionApproveNetMsg::kApprove : LegionApproveNetMsg::kRefuse);
        answered_ = true;
    } else if (const auto* button = dynamic_cast<ui::UEPButton*>(component); button && name == "bt3") {
        const auto roleId = static_cast<uint32_t>(button->getEditUserTag());
        if (roleId == 0) {
            warn(kNoSuchPlayer);
        } else {
            openWindow(ViewOtherRoleMainMenu::create(0, roleId));
        }
    }
}

void LegionApplyListUI::doApprove(int index, uint8_t answer) {
    if (index >= 0 && index < std::ssize(listData_)) {
        // Kept for the reply, as a failed one is matched to its row by this index and not by role
        // id.
        answeredIndex_ = index;
        request(new LegionApproveNetMsg(listData_[index].roleId, answer));
    }
}

void LegionApplyListUI::onReceived(NormalNetMsg* message) {
    auto* reply = message->as<LegionApproveNetMsg>();
    if (!reply) {
        return;
    }
    // A refused answer still takes its applicant off the list.
    dropAnswered(reply->succeeded() ? getDataIndexById(reply->getRcvRoleId()) : answeredIndex_);
}

// An index of -1, from an id that is not listed or with no answer pending, changes nothing.
void LegionApplyListUI::dropAnswered(int index) {
    if (index >= 0 && index < std::ssize(listData_) && removeItemFromList(index) == 0) {
        setClosed();
    }
}

int LegionApplyListUI::getDataIndexById(uint32_t roleId) const {
    // The entry answered last is tried first, and the whole list is searched only if it holds
    // another role.
    if (answeredIndex_ >= 0 && answeredIndex_ < std::ssize(listData_) && listData_[answeredIndex_].roleId == roleId) {
        return answeredIndex_;
    }
    for (int index = 0; index < std::ssize(listData_); ++index) {
        if (listData_[index].roleId == roleId) {
            return index;
        }
    }
    return -1;
}

int LegionApplyListUI::removeItemFromList(int index) {
    if (!rows_->isCached() || index < 0 || index >= std::ssize(listData_)) {
        return static_cast<int>(listData_.size());
    }
    listData_.erase(listData_.begin() + index);
    // The rows below take new tags here, in step with the erased vector: with the first of three
    // gone, the former second has tag 0 and is `listData_[0]`.
    rows_->remove(index);
    // The old index would now point at the applicant who moved up.
    answeredIndex_ = -1;
    return static_cast<int>(listData_.size());
}

void LegionApplyListUI::setClosed() {
    // The owner is held weakly and may be gone by now. Clearing the flag keeps a second call from
    // refreshing again.
    if (answered_ && owner_) {
        owner_->refreshMemberList(false);
        answered_ = false;
    }
    MenuController::setClosed();
}

}  // namespace velora
