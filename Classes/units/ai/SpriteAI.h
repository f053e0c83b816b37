#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace velora {

class AIAction;
class AIActionListener;
class AICondition;

/// The behaviour of a unit that nobody steers: a state machine of actions and conditions, read from "newtxt/ai.xml"
/// (docs/units.md). It moves nothing itself, but asks and orders its unit.
class SpriteAI {
public:
    SpriteAI();
    ~SpriteAI();

    /// Loads that AI and starts its first action. One that the file lacks is reported, and stays stopped.
    void initAIData(uint8_t id);
    void readAIDataByXml(unsigned id);
    void releaseAIData();
    uint8_t getAIId() const { return aiId_; }

    /// One step, after which another action may be running.
    void updateAI(float dt);
    void stopAI() { stopped_ = true; }
    void resumeAI() { stopped_ = false; }
    bool isAIRunning() const { return !stopped_; }

    AIActionListener* getAIActionListener() const { return listener_; }
    /// The unit that owns this AI.
    void setAIActionListener(AIActionListener* listener) { listener_ = listener; }
    /// Entries refer to each other by their places in these lists.
    const std::vector<std::unique_ptr<AIAction>>& getAction() const { return actions_; }
    const std::vector<std::unique_ptr<AICondition>>& getCondition() const { return conditions_; }

private:
    std::vector<std::unique_ptr<AIAction>> actions_;
    std::vector<std::unique_ptr<AICondition>> conditions_;
    AIActionListener* listener_ = nullptr;
    AIAction* current_ = nullptr;
    uint8_t aiId_ = 0;
    bool stopped_ = false;
};

}  // namespace velora
