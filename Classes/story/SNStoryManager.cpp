#include "Classes/story/SNStoryManager.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/UserData.h"

namespace velora {
namespace {

/// Any value but 0 makes the record wait two seconds.
constexpr uint8_t kServerStoryDelay = 200;

void startStory(const StoryStartNetMsg& story, uint8_t delay) {
    MainController::userData->setStoryExecutor(UtilExt::getLuaPath(story.getStoryName()), story.getFirst(), delay,
                                               GameScene::getInstance(), nullptr, false);
}

}  // namespace

SNStoryManager* SNStoryManager::getInstance() {
    if (!sm_pInstance) {
        sm_pInstance = engine::makeRef<SNStoryManager>();
    }
    return sm_pInstance;
}

void SNStoryManager::clearMsg() {
    sm_pInstance.reset();
}

void SNStoryManager::setChangeMapStory(engine::Ref<StoryStartNetMsg> story) {
    sm_pChangeMapStory = std::move(story);
}

bool SNStoryManager::isHeldBack() {
    const UserData* record = MainController::userData;
    const GameScene* scene = GameScene::getInstance();
    return !record || record->isPlayerHelpMode(0, 0) || record->isStoryMode() || (scene && scene->isOpenUI());
}

void SNStoryManager::addServerStoryNetMsg(StoryStartNetMsg* message) {
    serverStory_ = message;
}

void SNStoryManager::checkServerStoryAndStart() {
    if (!serverStory_ && !sm_pChangeMapStory) {
        return;
    }
    if (isHeldBack()) {
        return;
    }
    if (sm_pChangeMapStory) {
        checkChangeMapStoryAndStart();
        return;
    }
    // Taken first: a refused story does not come back.
    const engine::Ref<StoryStartNetMsg> story = std::move(serverStory_);
    startStory(*story, kServerStoryDelay);
}

void SNStoryManager::checkChangeMapStoryAndStart() {
    if (!sm_pChangeMapStory || isHeldBack()) {
        return;
    }
    const engine::Ref<StoryStartNetMsg> story = std::move(sm_pChangeMapStory);
    startStory(*story, 0);
}

}  // namespace velora
