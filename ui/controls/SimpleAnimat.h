#pragma once

#include <memory>
#include <optional>

#include "platform/engine/scene/Colorable.h"
#include "ui/Callback.h"
#include "velorasoft/graphics/sprite/CCellSprite.h"
#include "velorasoft/script/MultiDelegate.h"

namespace vl {
class CellResource;
class ResourceManager;
}  // namespace vl

namespace ui {

/// An animation of an editor sprite that runs by itself: once, several times or for ever, with pauses, forwards or
/// backwards. Times are in seconds. Once its resource has been destroyed it draws nothing.
class SimpleAnimat : public vl::CCellSprite, public engine::Colorable {
public:
    /// Loads a resource of its own. Both are null when the file or the sprite is missing.
    static SimpleAnimat* createFromPathAndSrcId(const std::string& path, const std::string& spriteId);
    /// The resource stays the manager's.
    static SimpleAnimat* createFromPathAndSrcId(vl::ResourceManager* manager, const std::string& path,
                                                const std::string& spriteId);

    SimpleAnimat(vl::CSpriteMeta* meta, vl::CellResource* resource);
    ~SimpleAnimat() override;

    vl::CellResource* getCellResource() const { return resource_; }
    /// Puts the settings and the progress back to those of a new animation.
    virtual void initValue();

    /// From the start, or from where it is. Leaving the scene stops it.
    void play(bool fromStart = true);
    void stop();
    bool isPlayed() const { return playing_; }

    /// The sign is ignored.
    virtual void setAnimateWithIndex(int index);
    void setFrameInterval(float seconds) { settings_.frameInterval = seconds; }
    void setEnableCyc(bool loops) { settings_.loops = loops; }
    void setPlayNum(int plays) { settings_.plays = plays; }
    void setReversePlay(bool reverse);
    /// The pause on the last frame before the next play.
    void setRestartInterval(float seconds) { settings_.pause = seconds; }
    /// Draws each pause anew, in whole seconds from `min` to below `max`, unless one of them is 0.
    void setRandRestart(int min, int max);
    /// The node removes itself after playing for so long, or when its plays are over.
    void setLife(float seconds) { settings_.life = seconds; }
    void setLifeEndWithPlayEnd(bool ends) { settings_.endsWithPlays = ends; }

    /// At each step away from frame 0.
    void setPlayStartCallback(Callback<SimpleAnimat> callback) { onPlayStart_ = std::move(callback); }
    void setPlayStartCallback(auto* target, auto method) { setPlayStartCallback({target, method}); }
    void setEndFrameCallback(Callback<SimpleAnimat> callback) { onEndFrame_ = std::move(callback); }
    void setEndFrameCallback(auto* target, auto method) { setEndFrameCallback({target, method}); }
    void setEndLifeCallback(Callback<SimpleAnimat> callback) { onEndLife_ = std::move(callback); }
    void setEndLifeCallback(auto* target, auto method) { setEndLifeCallback({target, method}); }

    /// Unlike its callback, at every step.
    velora::delegates::CMultiDelegate1<SimpleAnimat*> eventPlayStart;
    velora::delegates::CMultiDelegate1<SimpleAnimat*> eventEndFrame;
    velora::delegates::CMultiDelegate1<SimpleAnimat*> eventEndLift;

    /// In the direction of play.
    virtual bool isLastFrame() const;
    virtual void playNextFrame();
    /// Tells of the end, and removes the node at the next tick.
    virtual void lifeEnd();

    void setAlpha(float alpha) { mAlpha = alpha; }
    void setOpacity(uint8_t opacity) override { mAlpha = opacity / 255.0f; }
    uint8_t getOpacity() const override;
    /// It takes no colour.
    void setColor(const engine::Color3B&) override {}
    engine::Color3B getColor() const override { return engine::kBlack; }

    void update(float seconds) override;
    void onEnter() override;
    void onExit() override;
    void visit() override;

private:
    struct Settings {
        float frameInterval = 0.05f;
        int plays = 1;
        float pause = 0;
        int minPause = 0;
        int maxPause = 0;
        std::optional<float> life;
        bool loops = false;
        bool reverse = false;
        bool endsWithPlays = false;
    };

    struct Progress {
        float frameTime = 0;
        float pauseTime = 0;
        float lifeTime = 0;
        int plays = 0;
        bool endFrameTold = false;
    };

    static SimpleAnimat* createFromResource(vl::CellResource* resource, const std::string& spriteId);

    bool hasPlaysLeft() const { return settings_.loops || progress_.plays < settings_.plays; }
    /// Tells whether the next play may begin.
    bool stayOnLastFrame(float seconds);
    void drawRandomPause();

    engine::Weak<vl::CellResource> resource_;
    std::unique_ptr<vl::CellResource> ownResource_;
    Settings settings_;
    Progress progress_;
    bool playing_ = false;
    Callback<SimpleAnimat> onPlayStart_;
    Callback<SimpleAnimat> onEndFrame_;
    Callback<SimpleAnimat> onEndLife_;
};

}  // namespace ui
