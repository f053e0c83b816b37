#pragma once

#include <string>

#include "velorasoft/graphics/node/VLNode.h"
#include "velorasoft/graphics/sprite/CCD.h"
#include "velorasoft/graphics/values/Blend.h"

namespace vl {
class CCellSprite;
class CellResource;
class CSpriteMeta;
struct SpriteSet;
}  // namespace vl

namespace velora {

class LoadResutlListener;

/// One animated layer of an avatar or effect: a sprite of an editor file, loaded through the game's resource cache.
///
/// An action is a signed animation number, which is mirrored when negative. The owner steps the frames. While nothing
/// is loaded, playing does nothing and numbers read as 0.
class SpriteExt1 : public vl::VLNode {
public:
    static SpriteExt1* create(const char* unused = nullptr);
    static SpriteExt1* spriteWithNULL(LoadResutlListener* listener = nullptr);

    /// Loads at once, whatever `async` says; the path that is loaded already is left as it is. `isConst` and `memLv`
    /// tell the cache how dear the file is.
    void loadAnimation(const std::string& path, const std::string& name, bool async, bool isConst, float memLv);
    void removeAnim();
    bool isLoadFinish(bool /*force*/ = false) const { return cell_ != nullptr; }
    void setLoadListener(LoadResutlListener* listener);
    virtual void setIdentify(int identify) { identify_ = identify; }
    virtual int getIdentify() const { return identify_; }

    /// Shows a cell sprite that was made elsewhere, and keeps it as a child.
    virtual void setCellResoure(vl::CCellSprite* cell);
    vl::CCellSprite* getCellSprite() const { return cell_; }
    /// Null while nothing is loaded.
    vl::CSpriteMeta* getMeta() const;
    /// Of the first frame of animation 0.
    const vl::CCD& getVisibleBounds() const { return visibleBounds_; }

    /// Takes effect with the next load.
    void setBlend(vl::Blend blend) { blend_ = blend; }
    void setAlpha(float alpha) { alpha_ = alpha; }
    float getAlpha() const { return alpha_; }

    /// False while nothing is loaded.
    bool setAction(int action, bool restart);
    int getCurrentAction() const;
    int getCurrentAnimate() const;
    int getCurentFrame() const;
    /// The number of frames in the current animation.
    int getMaxFrame() const;
    /// -1 when mirrored, else 1.
    float getNodeScaleX() const;
    void setCurrentFrame(int frame);
    /// Stops at the last frame.
    void changeToNextFrame();
    /// Starts again after the last frame.
    virtual void updateFrame(float unused = 0);
    /// True as well while nothing is loaded.
    bool isEnd();
    /// For a layer that follows another: it hides itself for as long as it lacks the animation.
    void setActionAndFrame(int action, int frame, int unused = 0);

    /// The layer is visible when it has the animation to show and its owner wants it shown.
    void setCanVisible(bool can);
    void setNeedVisible(bool need);

    void visit() override;
    void onExit() override;

private:
    void onInitRes(vl::CellResource* resource);
    void readExtensions(const vl::SpriteSet& set);
    void reportResult(bool ok);

    int identify_ = -1;
    engine::Weak<vl::CellResource> resource_;
    engine::Weak<LoadResutlListener> listener_;
    engine::Weak<vl::CCellSprite> cell_;
    std::string path_;
    std::string name_;
    vl::Blend blend_ = vl::BLEND_ALPHA;
    float alpha_ = 1;
    vl::CCD visibleBounds_;
    float memLv_ = 100;
    bool isConst_ = true;
    bool canVisible_ = true;
    bool needVisible_ = true;
};

}  // namespace velora
