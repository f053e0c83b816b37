/*
 * Runs the two scripted modes of the player's record: a story, held by storyExecutor_, and a
 * guide, held by playerHelpExecutor_. Each start is refused while either mode is on, so the two do
 * not overlap. A story starts a server executor, pauses the hero's AI and may wait on a timer, and
 * goStoryOver undoes all of this before it leaves for the next scene. A guide is simpler: its
 * executor, id and type are set together and cleared together by setPlayerHelpOver.
 */
#include "Classes/player/records/UserData.h"

#include <utility>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/notices/PromptMessages.h"
#include "Classes/player/EntityId.h"
#include "Classes/player/hero/User.h"
#include "Classes/story/StoryExecutor.h"
#include "Classes/story/guide/PlayerHelpExecutor.h"
#include "Classes/story/guide/PlayerHelpScriptExecutor.h"
#include "Classes/story/records/StoryUnitEvents.h"
#include "Classes/story/script/ScriptObjects.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/base/FailureReport.h"
#include "platform/engine/scene/Scheduler.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

// Any nonzero delay passed to setStoryExecutor waits this long: the argument is only a switch, so
// 1 and 9 wait alike.
constexpr float kStoryDelay = 2;
/// Guides below this id are forced.
constexpr uint32_t kFirstOptionalHelp = 50000;

/// Whether the script exists. The player is told if it does not.
bool checkScript(const std::string& path, const char* failureTitle) {
    if (vl::existData(path)) {
        return true;
    }
    engine::tellFailure(vl::stringFormat("{0%s} not found!", path), failureTitle);
    return false;
}

}  // namespace

// False as soon as the executor reports the end, even if goStoryOver has not dropped the executor
// yet.
bool UserData::isStoryDoing() const {
    return isStoryMode() && !storyExecutor_->getIsStoryOver();
}

void UserData::setStoryExecutor(const std::string& path, bool first, uint8_t delay, GameScene* gameScene,
                                StoryExecutorCloseListener* listener, bool hideUI) {
    // The script is checked last, so a missing one is reported only when the story could otherwise
    // have started. A refused start changes nothing.
    if (isStoryMode() || isPlayerHelpMode() || !checkScript(path, "init story mode failed")) {
        return;
    }
    setServerStart();
    // Without a listener from the caller, this record is itself told of the close.
    storyExecutor_ = engine::Ref<StoryExecutor>::adopt(
        StoryExecutor::createStoryExecutor(path, listener ? listener : static_cast<StoryExecutorCloseListener*>(this)));
    if (gameScene) {
        storyExecutor_->setGameScene(gameScene);
    }
    // A story counts as the first only while the demo story is on; otherwise the caller's flag has
    // no effect.
    storyExecutor_->setFirst(demoStory_ && first);
    storyExecutor_->setHideUI(hideUI);
    // The user stops running, following and using skills before the script begins. A null scene,
    // world or user skips this step.
    if (GameWorld* world = gameScene ? gameScene->getGameWorld() : nullptr; world && world->user) {
        world->user->cancelAutoRun();
        world->user->cancelFollowAndSkill(true);
    }
    if (delay != 0) {
        engine::Scheduler::instance().schedule(this, &UserData::storyDelayCallback, engine::Timing::once(kStoryDelay));
    } else {
        storyExecutor_->start();
    }
    if (User* hero = User::getInstance()) {
        hero->pauseAI();
    }
}

void UserData::storyDelayCallback(float) {
    engine::Scheduler::instance().unschedule(this, &UserData::storyDelayCallback);
    // The mode may have changed during the wait, so it is asked again before the executor is used.
    if (!isPlayerHelpMode() && isStoryMode()) {
        storyExecutor_->start();
    }
}

void UserData::goStoryOver(bool sendOver) {
    // A world can only come from an executor, so inside the next block storyExecutor_ is not null.
    GameWorld* world = storyExecutor_ ? storyExecutor_->getGameWorld() : nullptr;
    if (world) {
        world->removeAllSingleUnit();
        if (storyExecutor_->getIsNeedOverReload()) {
            world->reloadMap(nullptr);
        }
    }
    // One branch at most runs. The end of the demo story therefore sends no StoryOverNetMsg, even
    // if sendOver is true.
    if (demoStory_) {
        demoStory_ = false;
        PublicConst::getInstance()->setDemoStoryState(0);
    } else if (PublicConst::getInstance()->isSingleMode()) {
        if (world) {
            world->removeAllUnit();
        }
        MainController::getInstance()->backToLoginScene(MainController::kRolePage);
    } else if (sendOver) {
        NewSendHandler::sendNetMsg(new StoryOverNetMsg);
    }
    setServerStop();
    // A start that is still waiting must not hit the next story.
    engine::Scheduler::instance().unschedule(this, &UserData::storyDelayCallback);
    storyExecutor_.reset();
    hasChangMapStory_ = false;
    if (User* hero = User::getInstance()) {
        hero->resumeAI();
    }
    // The scene is asked anew, because the world above came from the executor and is null if there
    // was none.
    if (GameWorld* current = GameScene::getInstance() ? GameScene::getInstance()->getGameWorld() : nullptr) {
        current->setIsCameraAutoToUser(true);
    }
    // This comes last because it may change the scene or reconnect, and by now no story state is
    // left.
    leaveAfterStory();
}

void UserData::leaveAfterStory() {
    // Reading a flag also clears it, so a request is carried out once. If both are set, the exit
    // wins.
    if (std::exchange(demoNetExit_, false)) {
        MainController::getInstance()->backToLoginScene(MainController::kHomePage);
    } else if (std::exchange(demoNetReconnect_, false) && GameScene::getInstance()) {
        GameScene::getInstance()->fastConnect();
    }
}

void UserData::setStoryMapData() {
    if (!storyExecutor_) {
        return;
    }
    SMap* map = nullptr;
    // The target of a map change goes before the saved real map. With neither, the record stays as
    // it is.
    if (SEChangeMap* change = storyExecutor_->getChangeMapData()) {
        map = change->getSMap();
    } else if (SERealMap* saved = storyExecutor_->getRealMapData()) {
        map = saved->getSMap();
    } else {
        return;
    }
    createTempUserUnitId();
    // Without a map the id has still been prepared, but the birth place, sound and name keep their
    // old values.
    if (!map) {
        return;
    }
    bornPosition_ = {static_cast<float>(map->getBornX()), static_cast<float>(map->getBornY())};
    bornDirection_ = static_cast<int8_t>(map->getBornDir());
    parserMapConfig(map->getMapResouceId());
    backGroundSound_ = static_cast<uint16_t>(map->getMapSound());
    mapName_ = map->getMapName();
}

void UserData::createTempUserUnitId() {
    EntityId::setType(userId_, EntityId::kPlayer);
}

// Both filters must pass, and type 0 accepts any type. For guide 1200 of type 3, which is forced,
// kForcedHelp with type 0 gives true, with type 2 false, and kOptionalHelp gives false.
bool UserData::isPlayerHelpMode(uint8_t kind, uint8_t helpType) const {
    if (!playerHelpExecutor_) {
        return false;
    }
    const bool forced = playerHelpExecutor_->getForcepHelp();
    const bool accepted = kind == kAnyHelp || (kind == kForcedHelp && forced) || (kind == kOptionalHelp && !forced);
    // The executor keeps only whether the guide has a type, so the type itself is asked of the record.
    return accepted && (helpType == 0 || helpType == helpType_);
}

void UserData::setPlayerHelpExecutor(uint32_t helpId, uint8_t helpType) {
    setPlayerHelpExecutor(helpId, helpType, nullptr);
}

void UserData::setPlayerHelpExecutor(uint32_t helpId, uint8_t helpType,
                                     std::unique_ptr<PlayerHelpScriptExecutor> script) {
    if (isPlayerHelpMode() || isStoryMode()) {
        return;
    }
    helpId_ = helpId;
    const std::string path = vl::stringFormat("helplua/help{0%d}.lua", helpId);
    // A script object handed in makes the file unnecessary, so the file is then not looked for.
    if (script || checkScript(path, "init player help failed")) {
        playerHelpExecutor_ = engine::Ref<PlayerHelpExecutor>::adopt(new PlayerHelpExecutor(this, helpId, path));
        playerHelpExecutor_->setScriptExecutor(std::move(script));
        // Id 49999 is still forced; 50000 is the first that can be skipped.
        playerHelpExecutor_->setForcepHelp(helpId < kFirstOptionalHelp);
        playerHelpExecutor_->setHelpType(helpType != 0);
        helpType_ = helpType;
        // Started only after the script, the kind and the type are set.
        playerHelpExecutor_->start();
    }
}

void UserData::setPlayerHelpOver(bool send) {
    playerHelpExecutor_.reset();
    // The message needs helpId_, so the id is cleared only afterwards.
    if (send) {
        NewSendHandler::sendNetMsg(new PlayerHelpOverNetMsg(helpId_));
    }
    helpId_ = 0;
    helpType_ = 0;
}

void UserData::skipNonForceHelp(uint32_t helpId) {
    // A forced guide, or one with another id, runs on.
    if (isPlayerHelpMode(kOptionalHelp) && helpId == helpId_) {
        playerHelpExecutor_->setOver(false);
    }
}

void UserData::setServerStart() {
    setServerStop();
    serverExecutor_ = ServerExecutor::createServerExecutor();
}

}  // namespace velora
