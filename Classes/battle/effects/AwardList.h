#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "velorasoft/graphics/node/VLNode.h"

namespace velora {

class ParabolaEffect;
class TraceEffect;

/// One coin of an award: it waits for its turn, jumps, lands, and flies to the hero when told. Its list updates it.
class AwardMoney : public vl::VLNode {
public:
    /// Kinds 0 to 2 are ever larger heaps; one above 9 is experience. `index` is its place in the order of jumping.
    static AwardMoney* initAwardMoney(int8_t kind, engine::Point point, int index) {
        return engine::make<AwardMoney>(kind, point, index);
    }
    AwardMoney(int8_t kind, engine::Point point, int index);
    ~AwardMoney() override;

    void update(float dt) override;
    void doTrace();
    bool getJumpFinish() const { return landed_; }
    bool getFinish() const { return finished_; }

private:
    void addCoinPicture(int8_t kind);
    void updateJump(float dt);

    engine::Ref<ParabolaEffect> jump_;
    engine::Ref<TraceEffect> chase_;
    engine::Node* shadow_;
    float delay_;
    bool isExperience_;
    float startY_;
    float jumpTime_ = 0;
    bool landed_ = false;
    bool finished_ = false;
};

/// An orb of experience, which swings out and flies to the hero. Its owner updates it.
class AwardExp : public vl::VLNode {
public:
    static AwardExp* initAwardExp(engine::Point point) { return engine::make<AwardExp>(point); }
    explicit AwardExp(engine::Point point);
    ~AwardExp() override;

    void onEnter() override;
    void update(float dt) override;
    bool getFinish() const { return finished_; }

private:
    engine::Ref<TraceEffect> chase_;
    bool finished_ = false;
};

/// What a kill drops: coins that spring out one by one and, once all have landed, fly to the hero. The world updates it
/// until it has finished; its end takes the coins off the map.
class AwardList {
public:
    /// Null when there is nothing to show. Experience shows no orbs.
    static std::unique_ptr<AwardList> createAwardList(engine::Point point, int money, int exp);
    ~AwardList();

    /// The number of coins for an amount, and their kind.
    static int16_t getNum(int amount);
    static int getEffectType(int amount);

    void update(float dt);
    bool getFinish() const { return finished_; }

private:
    std::vector<engine::Ref<AwardMoney>> coins_;
    bool chasing_ = false;
    bool finished_ = false;
};

}  // namespace velora
