#pragma once

#include "Classes/net/notices/PromptMessages.h"
#include "platform/engine/base/Object.h"
#include "platform/engine/base/Ref.h"

namespace velora {

/// Holds the latest story that the server pushed and the story of the map just entered until the game is free: no
/// guide, no story and no window. Only the latest of each kind plays. The game world feeds it and polls it every
/// frame. Main thread only.
class SNStoryManager : public engine::Object {
public:
    static SNStoryManager* getInstance();
    /// Drops the singleton and its server story; the map's story stays.
    static void clearMsg();
    /// Replaces the map's story; null clears it.
    static void setChangeMapStory(engine::Ref<StoryStartNetMsg> story);
    static StoryStartNetMsg* getChangeMapStory();
    /// Starts the map's story at once, if the game is free.
    static void checkChangeMapStoryAndStart();

    /// Replaces a server story that has not started.
    void addServerStoryNetMsg(StoryStartNetMsg* message);
    StoryStartNetMsg* getServerStory() const { return serverStory_; }
    /// Once a frame: the map's story first, else the server's, two seconds after the game is found free.
    void checkServerStoryAndStart();

private:
    static bool isHeldBack();

    engine::Ref<StoryStartNetMsg> serverStory_;
};

}  // namespace velora
