#pragma once

#include <cstdint>

#include "Classes/story/nodes/StoryFactory.h"
#include "platform/engine/base/Geometry.h"

namespace velora {

class GameWorld;
class SingleMonster;
class SEChangeMapNoLoading;
class UnitSprite;

/// Walks a unit to a tile's corner and turns it. While the hero walks, the player cannot steer it.
class SFMoveTo : public StoryFactory {
public:
    static SFMoveTo* createSFMoveTo(GameWorld* world);

    bool init() override;
    void update(float seconds) override;
    void initMove();

private:
    GameWorld* world_ = nullptr;
    bool isPlayer_ = false;
    engine::Weak<UnitSprite> unit_;
};

/// Pans the camera to a point or to a unit, some pixels a frame; a following camera stays on the layer afterwards and
/// is reused by the next camera event.
class SFCamera : public StoryFactory {
public:
    static SFCamera* createSFCamera(GameWorld* world);

    bool init() override;
    void update(float seconds) override;
    void setFinish() override;
    void releaseFactory() override;
    /// (-1, -1) once the unit aimed at is gone.
    engine::Point getTargetPoint();
    /// The heading from one point to the other, with y pointing down.
    static float fixDegree(engine::Point from, engine::Point to);

private:
    GameWorld* world_ = nullptr;
    engine::Point target_;
    engine::Point lastCamera_{-1, -1};
    uint64_t targetUnitId_ = 0;
    float speed_ = 0;
    bool follow_ = false;
};

/// Changes the map under the hero without the loading scene: it fades to black, lifts the hero (and one monster kept
/// for it) above the map, changes the map, puts them back at the same offset from the new born point and fades back.
class SFChangeMapNoLoad : public StoryFactory {
public:
    static SFChangeMapNoLoad* createChangeMapNoLoad(StoryEvent* event);
    /// A story that ends during the fade leaves no unit above the map.
    ~SFChangeMapNoLoad() override;
    void update(float seconds) override;
    int getPhase() const { return phase_; }

private:
    explicit SFChangeMapNoLoad(SEChangeMapNoLoading* event);
    void liftUnits();
    /// Onto the map that is there now, at the given map positions.
    void putUnitsBack(engine::Point heroAt, engine::Point monsterAt);

    float elapsed_ = 0;
    float duration_ = 1;
    int phase_ = 0;
    ui::UIContainer* panel_ = nullptr;
    SEChangeMapNoLoading* event_;
    engine::Ref<SingleMonster> keptMonster_;
    /// Held while it is off the map.
    engine::Ref<UnitSprite> player_;
    engine::Point playerOffset_;
    engine::Point monsterOffset_;
    /// The new map's point that matches the old one's camera point.
    engine::Point born_;
    /// Where the units stood on the old map.
    engine::Point heroStart_;
    engine::Point monsterStart_;
};

}  // namespace velora
