/*
 * Lets the player choose a figure and a name, then sends the request for the new role. Choices
 * come from the layout's components and from the scene's buttons, and both end in selectOne, which
 * stores the number in choice_ and updates the scene. The name is typed or arrives as a server
 * proposal through onReceived, and createRole reads field and choice at the moment of the press.
 * The other methods rely on nameInput_ and scene_, so init must have succeeded first.
 */
#include "Classes/login/pages/UI_CreateRole.h"

#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/widgets/TextInputUI.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/flow/LoginMessages.h"
#include "Classes/login/sdk/SpecialChannels.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Random.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "denglu/ui_jiaosejianli.gui.xml";
constexpr const char* kNameCanvas = "sr";
constexpr const char* kNameHint = "nei1";
constexpr const char* kProposeButton = "aqzx";
constexpr const char* kCreateButton = "b1";
constexpr const char* kChoiceToggle = "bt";
constexpr const char* kChoiceFrame = "rwkk";
constexpr float kFrameStartY = 600;

constexpr const char* kScene = "jiaosechuangjian.ccbi";
constexpr const char* kChoiceSequence = "xuan1";
constexpr const char* kHighlightNode = "liang";
constexpr const char* kFigureNode = "ren";
constexpr int kBackTag = 89;
// What the cache may let go of when another role is shown: all but what the game keeps for good.
constexpr uint32_t kShownRoleChangedLevel = 100;

constexpr TextId kEnterName{TextTable::Login, 23};
constexpr int kMaxNameLength = 6;

uint32_t logicServerId() {
    return accountData().getCurrentLoginServerInfo()->getLogicSvrID();
}

}  // namespace

bool UI_CreateRole::init() {
    addBackground();
    nameInput_ = loadLayout(kLayout) ? addInput(kNameCanvas, kMaxNameLength, this) : nullptr;
    if (!nameInput_) {
        return false;
    }
    scene_ = addBuiltScene(kScene);
    scene_->setonButtonClickedCallBack(this, &UI_CreateRole::buttonCallback);

    engine::Random::seed(static_cast<uint32_t>(engine::Clock::nowSeconds()));
    // With six figures below yields 0 to 5, so adding 1 gives 1 to 6. The scene has to exist by
    // now, because selectOne plays its animation.
    selectOne(engine::Random::below(kFigureCount) + 1);
    askForName();
    NewSendHandler::listenTo<NetMsgCreateRole>(this);
    return true;
}

void UI_CreateRole::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == kProposeButton) {
        askForName();
    } else if (name == kCreateButton) {
        createRole();
    } else if (name == "left") {
        // The choice goes round: left from 1 leads to 6, and right from 6 leads back to 1.
        selectOne(choice_ > 1 ? choice_ - 1 : kFigureCount);
    } else if (name == "right") {
        selectOne(choice_ < kFigureCount ? choice_ + 1 : 1);
    } else if (name == "close") {
        backToHomePage();
    } else if (name.find(kChoiceToggle) != name.npos) {
        // The test accepts any name containing the toggle prefix, so it comes after the exact
        // names. The figure number is read from the component's user data, not from its name.
        selectWithFrame(vl::stringToInt(static_cast<vl_uiedit::UEComponent*>(component)->getEditUserData()));
    }
}

void UI_CreateRole::buttonCallback(engine::Object* sender) {
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    // Scene buttons other than the back button carry a figure number as their tag. A tag outside 1
    // to 6 would leave a choice that createRole refuses.
    tag == kBackTag ? backToHomePage() : selectOne(tag);
}

void UI_CreateRole::selectOne(int choice) {
    choice_ = choice;
    scene_->palyAnimationsForSequenceNamed(kChoiceSequence, false);
    showFigure(kHighlightNode, choice);
    showFigure(kFigureNode, choice);

    SoundController* sound = SoundController::getInstance();
    // Ends the voice of the figure chosen before, so that quick changes do not sound over each
    // other. On the first call the handle is still kNoVoice.
    sound->stopEffect(voice_);
    voice_ = sound->playCreateHeroSoundEffect(std::to_string(choice), false);
    // The figures of the roles shown before are let go once they have stood unseen for a moment.
    MyResourceManager::getInstance(true)->releaseRes(kShownRoleChangedLevel);
}

void UI_CreateRole::selectWithFrame(int choice) {
    // For choice 3 this checks toggle bt3 and shows only frame rwkk3, which then glides from y 600
    // to 0 within one second.
    setChecked(kChoiceToggle + std::to_string(choice), true);
    for (int number = 1; number <= kFigureCount; ++number) {
        setShown(kChoiceFrame + std::to_string(number), number == choice);
    }
    if (auto* frame = getUENode(kChoiceFrame + std::to_string(choice))) {
        frame->setPositionY(kFrameStartY);
        frame->runAction(act::easeExponentialOut(act::moveTo(1, {0, 0})));
    }
    selectOne(choice);
}

void UI_CreateRole::askForName() {
    // The player may type a name instead, so the page stays should no proposal come.
    requestAside(new NetMsgRandomRoleName(logicServerId()));
}

void UI_CreateRole::createRole() {
    const std::string name = nameInput_->getString();
    if (name.empty()) {
        warn(kEnterName);
        return;
    }
    // The range check also protects the index below, where figure 1 is kFigures[0] and figure 6 is
    // kFigures[5].
    if (logicServerId() == 0 || choice_ < 1 || choice_ > kFigureCount) {
        return;
    }
    const Figure& figure = kFigures[choice_ - 1];
    // randomName compares the text with the latest proposal, so a proposal that the player has
    // edited counts as typed. Before any proposal proposedName_ is empty and cannot match, since
    // an empty name was already turned away.
    auto* message = new NetMsgCreateRole({
        .logicServerId = logicServerId(),
        .account = accountData().getAccountForValidate(),
        .name = name,
        .profession = figure.profession,
        .gender = figure.gender,
        .randomName = name == proposedName_,
    });
    NewSendHandler::sendNetMsg(message, nullptr, true, true, this);
    if (Sdk_harlo* overseas = ThirdSdkMgr::instance()->getHarloSDK()) {
        overseas->partyTrackStatistics(Sdk_harlo::kRoleCreated);
    }
}

void UI_CreateRole::onReceived(NormalNetMsg* message) {
    if (message->as<NetMsgCreateRole>()) {
        MainController::userData->setshowGuo(true);
    } else if (const auto* proposal = message->as<NetMsgRandomRoleName>(); proposal && proposal->succeeded()) {
        // Kept for the comparison in createRole; the field then takes the proposal in place of
        // whatever it held.
        proposedName_ = proposal->getName();
        nameInput_->setString(proposedName_);
        setShown(kNameHint, false);
    }
}

void UI_CreateRole::attachWithIME(vl::UICompoment*) {
    setShown(kNameHint, false);
}

void UI_CreateRole::detachWithIME(vl::UICompoment*) {
    setShown(kNameHint, nameInput_->getString().empty());
}

}  // namespace velora
