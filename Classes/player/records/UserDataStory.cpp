#include "Classes/player/records/UserData.h"

#include <utility>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/notices/PromptMessages.h"
#include "Classes/player/EntityId.h"
#include "Classes/story/guide/PlayerHelpExecutor.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Scheduler.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

constexpr float kStoryDelay = 2;
/// Guides below this id are forced.
constexpr uint32_t kFirstOptionalHelp = 50000;

/// Whether the script exists. The player is told if it does not.
bool checkScript(const std::string& path, const char* failureTitle) {
    if (vl::existData(path)) {
        return true;
    }
    engine::messageBox(vl::stringFormat("{0%s} not found!", path), failureTitle);
    return false;
}

}  // namespace

bool UserData::isStoryDoing() const {
    // TODO(story): && !storyExecutor_->getIsStoryOver()
    return isStoryMode();
}

void UserData::setStoryExecutor(const std::string& path, [[maybe_unused]] bool first, uint8_t delay,
                                [[maybe_unused]] GameScene* gameScene,
                                [[maybe_unused]] StoryExecutorCloseListener* listener, [[maybe_unused]] bool hideUI) {
    if (isStoryMode() || isPlayerHelpMode() || !checkScript(path, "init story mode failed")) {
        return;
    }
    setServerStart();
    // TODO(story): storyExecutor_ = StoryExecutor::createStoryExecutor(path, listener ? listener : this); with a
    // gameScene its setGameScene; its setFirst(demoStory_ && first) and setHideUI(hideUI); if the gameScene's world has
    // a hero, that one's cancelAutoRun() and cancelFollowAndSkill(true)
    if (delay != 0) {
        engine::Scheduler::instance().schedule(this, &UserData::storyDelayCallback, engine::Timing::once(kStoryDelay));
    } else {
        // TODO(story): storyExecutor_->start()
    }
    // TODO(story): pause the AI of User::getInstance(), if there is one
}

void UserData::storyDelayCallback(float) {
    engine::Scheduler::instance().unschedule(this, &UserData::storyDelayCallback);
    if (!isPlayerHelpMode() && isStoryMode()) {
        // TODO(story): storyExecutor_->start()
    }
}

void UserData::goStoryOver(bool sendOver) {
    // TODO(story): if the executor has a game world: its removeAllSingleUnit(), and reloadMap(nullptr) if the
    // executor's getIsNeedOverReload()
    if (demoStory_) {
        demoStory_ = false;
        PublicConst::getInstance()->setDemoStoryState(0);
    } else if (PublicConst::getInstance()->isSingleMode()) {
        // TODO(story): if the executor has a game world, its removeAllUnit()
        MainController::getInstance()->backToLoginScene(MainController::kRolePage);
    } else if (sendOver) {
        NewSendHandler::sendNetMsg(new StoryOverNetMsg);
    }
    setServerStop();
    // A start that is still waiting must not hit the next story.
    engine::Scheduler::instance().unschedule(this, &UserData::storyDelayCallback);
    storyExecutor_.reset();
    hasChangMapStory_ = false;
    // TODO(story): resume the AI of User::getInstance(), if there is one; the game scene's world, if there is one,
    // gets setIsCameraAutoToUser(true)
    leaveAfterStory();
}

void UserData::leaveAfterStory() {
    if (std::exchange(demoNetExit_, false)) {
        MainController::getInstance()->backToLoginScene(MainController::kHomePage);
    } else if (std::exchange(demoNetReconnect_, false) && GameScene::getInstance()) {
        GameScene::getInstance()->fastConnect();
    }
}

void UserData::setStoryMapData() {
    // TODO(story): take the executor's getChangeMapData(), or else getRealMapData(); with neither, stop. Then
    // createTempUserUnitId(), and from the data's getSMap(), if any: bornPosition_, bornDirection_,
    // parserMapConfig(getMapResouceId()), backGroundSound_ (getMapSound) and mapName_
}

void UserData::createTempUserUnitId() {
    EntityId::setType(userId_, EntityId::kPlayer);
}

bool UserData::isPlayerHelpMode(uint8_t kind, uint8_t helpType) const {
    if (!playerHelpExecutor_) {
        return false;
    }
    const bool forced = playerHelpExecutor_->getForcepHelp();
    const bool accepted = kind == kAnyHelp || (kind == kForcedHelp && forced) || (kind == kOptionalHelp && !forced);
    // The executor keeps the kind of guide as a flag, so every kind but 0 is the same.
    return accepted && (helpType == 0 || playerHelpExecutor_->getHelpType());
}

void UserData::setPlayerHelpExecutor(uint32_t helpId, uint8_t helpType) {
    if (isPlayerHelpMode() || isStoryMode()) {
        return;
    }
    helpId_ = helpId;
    const std::string path = vl::stringFormat("helplua/help{0%d}.lua", helpId);
    if (checkScript(path, "init player help failed")) {
        playerHelpExecutor_ = engine::Ref<PlayerHelpExecutor>::adopt(new PlayerHelpExecutor(this, helpId, path));
        playerHelpExecutor_->setForcepHelp(helpId < kFirstOptionalHelp);
        playerHelpExecutor_->setHelpType(helpType != 0);
        playerHelpExecutor_->start();
    }
}

void UserData::setPlayerHelpOver(bool send) {
    playerHelpExecutor_.reset();
    if (send) {
        NewSendHandler::sendNetMsg(new PlayerHelpOverNetMsg(helpId_));
    }
    helpId_ = 0;
}

void UserData::skipNonForceHelp(uint32_t helpId) {
    if (isPlayerHelpMode(kOptionalHelp) && helpId == helpId_) {
        playerHelpExecutor_->setOver(false);
    }
}

void UserData::setServerStart() {
    setServerStop();
    serverExecutor_ = ServerExecutor::createServerExecutor();
}

}  // namespace velora
