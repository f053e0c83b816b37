#pragma once

#include <cstdint>

#include "Classes/story/nodes/StoryFactory.h"

namespace velora {

class GameWorld;

/// Holds the script for some frames of 1/30 s, or, for the wait for everything, until nothing is waited for. It takes
/// the touches meanwhile, unless the event leaves them to the game.
class SFWait : public StoryFactory {
public:
    static constexpr float kFrameSeconds = 0.033333335f;

    static SFWait* createWait(StoryEvent* event);
    void update(float seconds) override;

private:
    SFWait();

    float remaining_ = 0;
    StoryEvent* event_ = nullptr;
};

/// Fades one unit of the world in or out.
class SFUnitAlpha : public StoryFactory {
public:
    /// The event is a show or a hide of a unit.
    static SFUnitAlpha* createSFUnitAlpha(GameWorld* world, StoryEvent* event);
    void update(float seconds) override;

private:
    GameWorld* world_ = nullptr;
    uint64_t unitId_ = 0;
    bool fadingIn_ = true;
    float total_ = 0;
    float remaining_ = 0;
};

/// Starts the world's direction arrow and finishes at once.
class SFDirectoryCue : public StoryFactory {
public:
    static SFDirectoryCue* createDirectoryCue(GameWorld* world);

    bool init() override;
    void update(float) override {}
    virtual int8_t getCurDir() const { return curDir_; }
    virtual void setCurDir(int8_t direction) { curDir_ = direction; }
    virtual float getCurTime() const { return curTime_; }
    virtual void setCurTime(float seconds) { curTime_ = seconds; }

private:
    int8_t curDir_ = 0;
    float curTime_ = 0;
    GameWorld* world_ = nullptr;
};

}  // namespace velora
