#pragma once

#include <cstdint>

namespace velora {

/// Is told of changes of gold and diamonds. One that is an engine object need not unregister.
class UserUpdateListener {
public:
    virtual ~UserUpdateListener() = default;
    virtual void updateMoney(int32_t money) = 0;
    virtual void updateDiamond(int32_t diamond) = 0;
};

/// What scripts register with the player's record. Native code only keeps the set.
class AddMenuControllerListener {
public:
    virtual ~AddMenuControllerListener() = default;
};

/// Is told that a story has ended, and may let go of its executor during the call.
class StoryExecutorCloseListener {
public:
    virtual ~StoryExecutorCloseListener() = default;
    virtual void setStoryOver() = 0;
};

/// Is told that a guide has ended, and may let go of its executor during the call.
class PlayerHelpExecutorCloseListener {
public:
    virtual ~PlayerHelpExecutorCloseListener() = default;
    /// `send`: the server is to hear of it.
    virtual void setPlayerHelpOver(bool send) = 0;
};

}  // namespace velora
