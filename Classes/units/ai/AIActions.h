#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/base/Geometry.h"

namespace vl {
class XMLNode;
}

namespace velora {

class AIActionListener;
class SpriteAI;

/// One state of a `SpriteAI`. While the AI has no unit, an action only runs its own timers.
class AIAction {
public:
    enum Type : uint8_t { kStand = 0, kPatrol = 1, kAttack = 2, kFollow = 4 };

    /// Null for an unknown type.
    static std::unique_ptr<AIAction> read(SpriteAI& ai, const vl::XMLNode& element);
    AIAction(SpriteAI& ai, const vl::XMLNode& element);
    virtual ~AIAction() = default;

    uint8_t getType() const { return type_; }
    uint16_t getIdentifier() const { return identifier_; }

    /// Starts it.
    virtual void doAction() = 0;
    /// Gives the action that the first of its conditions to hold chooses, or `AICondition::kNoAction`.
    virtual int16_t updateAction(float dt);
    /// Whether it has run its course.
    virtual bool aciontFinish() = 0;

protected:
    AIActionListener* unit() const;

private:
    SpriteAI& ai_;
    uint8_t type_;
    uint16_t identifier_;
    std::vector<uint16_t> conditionIds_;
};

/// Stands for a while.
class AIActionStand : public AIAction {
public:
    AIActionStand(SpriteAI& ai, const vl::XMLNode& element);

    void doAction() override;
    int16_t updateAction(float dt) override;
    bool aciontFinish() override { return remaining_ <= 0; }

private:
    uint16_t duration_;  ///< seconds
    float remaining_ = 0;
};

/// Takes one short, straight walk within a range of the unit's origin, preferring tiles near it.
class AIActionPatrol : public AIAction {
public:
    AIActionPatrol(SpriteAI& ai, const vl::XMLNode& element);

    void doAction() override;
    bool aciontFinish() override;

private:
    /// The tile that a walk of two or more, but fewer than `maxSteps`, steps gets to.
    engine::Point getMovePoint(engine::Point from, uint8_t direction, uint8_t maxSteps) const;
    /// Along the longer axis, in tiles.
    int distanceFromOrigin(engine::Point tile) const;

    std::optional<engine::Point> origin_;
    uint16_t range_;  ///< tiles
};

/// Fights the enemy target for as long as it may be attacked.
class AIActionAttack : public AIAction {
public:
    AIActionAttack(SpriteAI& ai, const vl::XMLNode& element);

    void doAction() override { doAttack(); }
    int16_t updateAction(float dt) override;
    bool aciontFinish() override;

private:
    void doAttack();

    int16_t camp_;
};

/// Walks after the friend target until it is near.
class AIActionFollow : public AIAction {
public:
    AIActionFollow(SpriteAI& ai, const vl::XMLNode& element);

    void doAction() override { doFollow(); }
    int16_t updateAction(float dt) override;
    bool aciontFinish() override;

private:
    void doFollow();
    bool isFriendNear() const;

    int16_t camp_;
    uint16_t range_;  ///< pixels
    float timer_ = 0;
};

}  // namespace velora
