/*
 * Shows one role at a time from a copy of the account's list and lets the player step through
 * them, enter the game or ask for a deletion. Scene buttons reach buttonCallback by tag, layout
 * touches reach onTouchFromUEComp by name, and both work on selected_. The display uses roles_,
 * while enterGame and DeleteRoleInput::create look the same index up in the account's own list, so
 * refreshContent has to run when that list changes. DeleteRoleInput holds its own copy of the role
 * and sends the request once the typed name matches.
 */
#include "Classes/login/pages/UI_SelectRoleList.h"

#include <algorithm>
#include <utility>

#include "Classes/app/config/Money.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/login/account/ServerDataWrap.h"
#include "Classes/login/flow/LoginMessages.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/net/NewSendHandler.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/builder/TapButton.h"
#include "platform/engine/text/TextHolder.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "denglu/ui_jiaosexuanze.gui.xml";
constexpr const char* kDeleteButton = "aqzx";
constexpr const char* kUserCentreButton = "aqzx1";
constexpr const char* kCommunityButton = "sq";
constexpr const char* kEnterHint = "dj";

constexpr const char* kScene = "jiaosexuanzhe.ccbi";
constexpr const char* kPanelNode = "zong";
constexpr const char* kFigureNode = "ren";
constexpr const char* kServerLabel = "fu";
constexpr const char* kNameLabel = "name";
constexpr const char* kLevelLabel = "dengji";
constexpr const char* kInfoNumberLabel = "li";
constexpr const char* kInfoTextLabel = "di";
constexpr const char* kPreviousArrow = "TapButton1";
constexpr const char* kNextArrow = "TapButton2";
constexpr int kSceneZ = 2;
constexpr float kSlideSeconds = 0.5f;

constexpr const char* kDoomedNameLabel = "bt3";
constexpr TextId kWrongName{TextTable::Login, 19};
constexpr int kFullKeyboard = 0;
constexpr float kKeyboardRoom = 110;

}  // namespace

// The result is the place in kFigures counted from 1, so a match at the third entry returns 3. Any
// gender other than 0 counts as true.
int UI_SelectRoleList::getProIndexById(uint8_t profession, uint8_t gender) {
    const auto found = std::ranges::find(kFigures, Figure{profession, gender != 0});
    return found == std::end(kFigures) ? 0 : static_cast<int>(found - kFigures) + 1;
}

bool UI_SelectRoleList::init() {
    addBackground();
    if (!loadLayout(kLayout)) {
        return false;
    }
    scene_ = addBuiltScene(kScene, kSceneZ);
    scene_->setonButtonClickedCallBack(this, &UI_SelectRoleList::buttonCallback);
    if (ThirdSdkMgr::instance()->whichSdk() == SdkKind::kUc) {
        setShown(kCommunityButton, true);
    }
    refreshContent();
    return true;
}

void UI_SelectRoleList::refreshContent() {
    roles_ = accountData().getRoles();
    setPlayer(0);
    showArrows(false, roles_.size() > 1);
    startFlashing(kEnterHint);
}

void UI_SelectRoleList::setPlayer(size_t index) {
    selected_ = index;
    const UserServerInfo& current = *accountData().getCurrentLoginServerInfo();
    const ServerData* listed = ServerDataWrap::instance()->getSvrData(current.getZoneID(), current.getSvrID());
    // An index past the end, as with an account that has no roles, falls back to a default record
    // instead of reading outside the vector.
    const UserRoleInfo role = index < roles_.size() ? roles_[index] : UserRoleInfo();

    showFigure(kFigureNode, getProIndexById(role.profession, role.gender));
    // The name in the server list wins; the one kept with the current server is used when the list
    // lacks it.
    setSceneText(kServerLabel, listed ? listed->name : current.getSvrName());
    setSceneText(kNameLabel, role.name);
    setSceneText(kLevelLabel, std::to_string(role.level));
    setSceneText(kInfoNumberLabel, Money{role.infoNumber}.text());
    setSceneText(kInfoTextLabel, role.infoText);
}

void UI_SelectRoleList::setSceneText(const std::string& member, const std::string& text) const {
    if (auto* label = scene_->getNodeByKey<engine::TextHolder>(member)) {
        label->setString(text);
    }
}

void UI_SelectRoleList::showArrows(bool previous, bool next) const {
    for (const auto& [name, shown] : {std::pair(kPreviousArrow, previous), std::pair(kNextArrow, next)}) {
        if (engine::TapButton* arrow = scene_->getControlButtonByKey(name)) {
            arrow->setVisible(shown);
        }
    }
}

void UI_SelectRoleList::moveUi(Button direction) {
    const int step = direction == kNext ? 1 : -1;
    selected_ += step;
    moveEnd();
    // The new role is already filled in when the panel jumps a full screen aside, to positive x
    // for next and negative x for previous, and slides back to 0. Stopping the earlier actions
    // keeps a slide that is still running from pulling against this one.
    if (engine::Node* panel = scene_->getNodeByKey(kPanelNode)) {
        panel->stopAllActions();
        panel->setPosition(step * ui::UEEditDecode::getRealUsedScreenSize().width, 0);
        panel->runAction(engine::act::moveTo(kSlideSeconds, {0, 0}));
    }
}

// Between the ends the arrows stay as they are.
void UI_SelectRoleList::moveEnd() {
    // With two roles, next takes the index from 0 to 1, which is the last, so only the previous
    // arrow remains. A step beyond the last role is brought back to it before setPlayer reads the
    // index.
    if (selected_ >= roles_.size() - 1) {
        selected_ = roles_.size() - 1;
        showArrows(true, false);
    }
    if (selected_ == 0) {
        showArrows(false, true);
    }
    setPlayer(selected_);
}

void UI_SelectRoleList::buttonCallback(engine::Object* sender) {
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if (tag == kPrevious || tag == kNext) {
        moveUi(static_cast<Button>(tag));
    } else if (tag == kBack) {
        backToHomePage();
    } else if (tag == kDelete) {
        askToDelete();
    }
}

void UI_SelectRoleList::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == kDeleteButton) {
        askToDelete();
    } else if (name == "close") {
        backToHomePage();
    } else if (name == kUserCentreButton || name == kCommunityButton) {
        ThirdSdkMgr::instance()->enterUserCenter();
    } else {
        // Every name not handled above enters the game, so a new button in the layout needs its
        // own branch before this one.
        enterGame();
    }
}

void UI_SelectRoleList::askToDelete() {
    addChild(DeleteRoleInput::create(selected_, *this), kSceneZ);
}

void UI_SelectRoleList::enterGame() {
    if (const std::vector<UserRoleInfo>& roles = accountData().getRoles(); selected_ < roles.size()) {
        // The listener is handed no role, so the id must be stored before it is told.
        accountData().setRoleId(roles[selected_].id);
        tell(&Listener::onEnterGame);
    }
}

DeleteRoleInput* DeleteRoleInput::create(size_t roleIndex, const engine::Node& page) {
    const std::vector<UserRoleInfo>& roles = accountData().getRoles();
    if (roleIndex >= roles.size()) {
        return nullptr;
    }
    return engine::initialised(new DeleteRoleInput(roles[roleIndex], page), &DeleteRoleInput::initSelf, 1);
}

// The page is held by a weak pointer, so the form does not keep it alive.
DeleteRoleInput::DeleteRoleInput(UserRoleInfo role, const engine::Node& page)
    : role_(std::move(role)), page_(const_cast<engine::Node*>(&page)) {
    keyboardType_ = kFullKeyboard;
}

bool DeleteRoleInput::initSelf(int rows) {
    if (!SimpleInputUI::initSelf(rows)) {
        return false;
    }
    setText(kDoomedNameLabel, role_.name);
    return true;
}

bool DeleteRoleInput::checkOneInput(vl::UICompoment*) {
    // Each call flips the state, so two calls cancel out: a form at y 200 goes to 90 and then back
    // to 200.
    raised_ = !raised_;
    setPositionY(getPositionY() + (raised_ ? -kKeyboardRoom : kKeyboardRoom));
    return true;
}

bool DeleteRoleInput::ok() {
    // The base check runs first, so the first value is read only once the input has been accepted.
    // The match is exact: typing anna does not delete Anna. Either failure gives the same warning.
    if (SimpleInputUI::ok() && values_.front() == role_.name) {
        const int server = accountData().getCurrentLoginServerInfo()->getLogicSvrID();
        // The role list asks: its refusal goes with the list, which the new list replaces.
        NewSendHandler::sendNetMsg(new NetMsgDeleteRole(server, role_.id), nullptr, true, true, page_.get());
    } else {
        warn(kWrongName);
    }
    return false;
}

}  // namespace velora
