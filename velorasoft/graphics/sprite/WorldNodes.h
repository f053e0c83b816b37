#pragma once

#include "velorasoft/graphics/editor/WorldSet.h"
#include "velorasoft/graphics/sprite/CCellSprite.h"
#include "velorasoft/graphics/values/Shapes.h"

namespace vl {

class ITiles;

/// A sprite placed in an editor world; it cycles through its animation ten times a second.
class CCellWorldSprite : public CCellSprite {
public:
    CCellWorldSprite(CSpriteMeta* meta, const WorldObjectSprite& record);

    const WorldObjectSprite& getRecord() const { return record_; }
    void animUpdate(float dt);

private:
    WorldObjectSprite record_;
};

/// One tile placed in an editor world. The global drawing context neither tints nor fades it.
class CCellWorldImage : public VLNode {
public:
    CCellWorldImage(ITiles* tiles, const WorldObjectImage& record);

    const WorldObjectImage& getRecord() const { return record_; }
    /// What the turned and anchored tile covers, from the node's origin.
    const Rectangle2D& getDrawBox() const { return drawBox_; }

    void draw() override;

private:
    WorldObjectImage record_;
    engine::Weak<ITiles> tiles_;
    Rectangle2D drawBox_;
};

}  // namespace vl
