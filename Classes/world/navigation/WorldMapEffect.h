#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class GameWorld;
class SkillFast;
class WorldMapEffectListener;

/// Zooms the game map about a point of it. On any other node it only takes its time.
class WorldMapAction : public engine::Action {
public:
    static WorldMapAction* create(float seconds, float scale, const engine::Point& focus) {
        return engine::make<WorldMapAction>(seconds, scale, focus);
    }
    /// The map has only one scale, which is `scaleX`.
    static WorldMapAction* create(float seconds, float scaleX, float /*scaleY*/, const engine::Point& focus) {
        return create(seconds, scaleX, focus);
    }

    WorldMapAction(float seconds, float scale, engine::Point focus)
        : Action(seconds), endScale_(scale), focus_(focus) {}
    Action* clone() const override { return engine::make<WorldMapAction>(*this); }
    void start(engine::Node* target) override;

protected:
    void update(float progress) override;

private:
    float startScale_ = 1;
    float endScale_;
    engine::Point focus_;
};

/// Stages a rune skill: the hero freezes under a flash while the music drops, and in a dungeon the map also zooms in
/// and darkens. There is one for the whole run.
class WorldMapEffect {
public:
    enum Mode { kIdle = 0, kZoomAndFlash = 1, kFlashOnly = 2 };

    static WorldMapEffect* getInstance();

    /// Both are ignored while a staging runs. The listener and the skill may be null.
    void useSkillAnimation(WorldMapEffectListener* listener, SkillFast* skill);
    void useSkillAnimation(int mode, WorldMapEffectListener* listener, SkillFast* skill);
    /// What is running plays on, but nobody is told of its end.
    void resetEffect();
    void updateBlackLayerPos() {}

    static void userPause();
    static void userunPause();

private:
    WorldMapEffect();

    void zoomIn(GameWorld& world);
    void zoomBack(GameWorld& world);
    void showRuneFlash(GameWorld& world, bool endsStaging);
    void showBlackLayer(GameWorld& world);
    void fadeBlackLayer(GameWorld& world);
    void finish();

    int mode_ = kIdle;
    engine::Weak<WorldMapEffectListener> listener_;
    engine::Ref<SkillFast> skill_;
    bool skillHasFireEffect_ = false;
    int16_t savedMusicVolume_;
    engine::Weak<engine::Node> blackLayer_;
};

}  // namespace velora
