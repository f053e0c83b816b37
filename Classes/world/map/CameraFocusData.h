#pragma once

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class GameMap;
class Unit;

/// Moves a map's camera after a unit, faster the further it lags; it also eases a zoom and adds a fading shake.
class CameraFocusData : public engine::Watchable {
public:
    /// In pixels a second.
    static constexpr float kDefaultFollowSpeed = 150;

    explicit CameraFocusData(GameMap* map);

    virtual Unit* getFocusUnit() const { return focusUnit_; }
    virtual void setFocusUnit(Unit* unit);
    void setFollowFocuse(Unit* unit, float seconds);
    void setNoFocus() { setFocusUnit(nullptr); }
    void setFocusTime(float seconds) { focusTime_ = seconds; }
    /// The least speed of the camera.
    virtual float getFollowSpeed() const { return followSpeed_; }
    virtual void setFollowSpeed(float speed) { followSpeed_ = speed; }
    void setSize(const engine::Size& viewSize) { viewSize_ = viewSize; }

    /// Where the camera is to go while it has no focus, kept half a view from the map's edges.
    virtual void setCameraFollow(float x, float y);
    /// One frame; false when there was nothing to move.
    virtual bool doCameraFollow(float dt);
    /// Runs the zoom and counts the focus time down; true once that was spent before this frame.
    bool isDone(float dt);

    /// Zooms in, and then out again.
    void setNeedScale(bool zoomIn) { needScale_ = zoomIn; }
    void doScale(float dt);

    /// A distance of 0 is the configured one.
    void setEarthQuick(bool unused, int distance);
    void doEarthQuick();

private:
    engine::Weak<GameMap> map_;
    engine::Weak<Unit> focusUnit_;
    engine::Size viewSize_;
    engine::Point followPoint_;
    engine::Point cameraPoint_;
    engine::Point shake_;
    float scale_ = 1;
    bool needScale_ = false;
    float focusTime_ = 0;
    float followSpeed_ = kDefaultFollowSpeed;
};

}  // namespace velora
