/*
 * Keeps two pending stories, one pushed by the server and one for the map, and hands them to the
 * player's record to be run. The server's story belongs to the manager, while the map's lies in
 * its own login store, so the static calls reach it without a manager.
 */
#include "Classes/story/SNStoryManager.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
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

using Story = engine::Ref<StoryStartNetMsg>;

/// The map's story, which the login holds apart from the manager, since `clearMsg` keeps it.
Story& mapStory() {
    return *LoginSession::hold<Story>(LoginStore::mapStory, [] { return new Story; });
}

}  // namespace

SNStoryManager* SNStoryManager::getInstance() {
    // After clearMsg the next call here builds a fresh manager with no story.
    return LoginSession::hold<SNStoryManager>(LoginStore::serverStories, [] { return new SNStoryManager; });
}

void SNStoryManager::clearMsg() {
    LoginSession::drop(LoginStore::serverStories);
}

StoryStartNetMsg* SNStoryManager::getChangeMapStory() {
    return mapStory().get();
}

void SNStoryManager::setChangeMapStory(engine::Ref<StoryStartNetMsg> story) {
    mapStory() = std::move(story);
}

bool SNStoryManager::isHeldBack() {
    const UserData* record = MainController::userData;
    const GameScene* scene = GameScene::getInstance();
    // A missing record also counts as held back, which is why startStory can use userData without
    // a check.
    return !record || record->isPlayerHelpMode(0, 0) || record->isStoryMode() || (scene && scene->isOpenUI());
}

void SNStoryManager::addServerStoryNetMsg(StoryStartNetMsg* message) {
    serverStory_ = message;
}

void SNStoryManager::checkServerStoryAndStart() {
    if (!serverStory_ && !mapStory()) {
        return;
    }
    if (isHeldBack()) {
        return;
    }
    // One story starts per call, so with both pending the server's stays for a later frame, when
    // isHeldBack is asked again.
    if (mapStory()) {
        checkChangeMapStoryAndStart();
        return;
    }
    // Taken first: a refused story does not come back.
    const engine::Ref<StoryStartNetMsg> story = std::move(serverStory_);
    startStory(*story, kServerStoryDelay);
}

void SNStoryManager::checkChangeMapStoryAndStart() {
    if (!mapStory() || isHeldBack()) {
        return;
    }
    // Emptied before the start, so that the same story cannot start twice.
    const engine::Ref<StoryStartNetMsg> story = std::move(mapStory());
    startStory(*story, 0);
}

}  // namespace velora
