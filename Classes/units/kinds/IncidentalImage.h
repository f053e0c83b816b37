#pragma once

#include "Classes/units/Unit.h"

namespace velora {

class SpriteBase;

/// A copy of an avatar that fades away and removes itself: one image of a blink's trail.
class IncidentalImage : public Unit {
public:
    static IncidentalImage* initIncidentalImage(SpriteBase* copy, float alpha);
    bool init(SpriteBase* copy);
    void update(float dt) override;

    /// Starts again from opaque, and fades faster.
    void doInGameAnimation();

protected:
    void doFinish() { removeFromParent(); }

private:
    void doAlpha();

    SpriteBase* image_ = nullptr;
    float alpha_ = 0;
    float alphaStep_ = 0.01f;
};

/// A single echo of an avatar, which grows as it fades.
class IncidentalImageEx : public IncidentalImage {
public:
    static IncidentalImageEx* initIncidentalImageEx(SpriteBase* copy, float scale, float duration) {
        return engine::create<IncidentalImageEx>(copy, scale, duration);
    }
    bool init(SpriteBase* copy, float scale, float duration);
    void update(float) override {}
};

}  // namespace velora
