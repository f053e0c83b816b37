#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ui/resources/MyResInfo.h"
#include "velorasoft/graphics/editor/Vista2DStudio.h"

/// The kinds of resource, which are told apart by their names.
enum _ResType { kResNone, kResAvatar, kResEffect, kResScene, kResActor, kResParticle, kResOther };

/// The game's cache of actors, avatars, effects and scenes. It unloads what has not been drawn for a while, and the
/// sooner the less memory is free; an unloaded resource keeps its entry and comes back when it is next used.
/// `addResource` may be called on any thread, the rest on the GL thread.
class MyResourceManager : public vl::Vista2DStudio {
public:
    /// Held by the run. Null if there is none and `create` is false.
    static MyResourceManager* getInstance(bool create = true);
    ~MyResourceManager() override;

    vl::CellResource* addResource(const std::string& name, bool async) override;
    /// Unlike the others, this takes the name as it is in the reduced mode too.
    vl::CellResource* getResource(const std::string& name) override;
    bool isResourceLoaded(const std::string& name);
    vl::CellResource* getEffectResource(const std::string& name) override;
    vl::CellResource* getAvatarResource(const std::string& name) override;
    vl::CellResource* getActorResource(const std::string& name) override;

    std::unique_ptr<vl::CellResource> createResource(const std::string& name, bool async, bool unload) override {
        return createResourceImpl(name, async, unload);
    }
    /// Reads a name ending in ".bin" or ".xml" without caching it; null on failure.
    std::unique_ptr<ui::MyResInfo> createResourceImpl(const std::string& name, bool async, bool unload);

    /// The name of the reduced variant of an actor, avatar or scene.
    virtual std::string convertToTinyResKey(const std::string& name) const;
    /// Cities have reduced avatars of their own.
    void setIsCity(bool city) { isCity_ = city; }

    /// Registers the project's avatars and effects without reading their pictures.
    virtual void initCaches();
    virtual void initCache(const std::string& listFile, const std::string& kind, const std::string& outputFile);

    /// Adds the mounted packs' scenes to those that are known.
    virtual void loadSceneList();
    /// The name of the scene with that number, or an empty text.
    virtual std::string getParticleFile(const std::string& sceneNumber) const;

    // The game scene brackets the drawing of each frame with these two.

    virtual void beginRender() { doCleanAllResInfo(); }
    virtual void endRender();
    /// From a sprite that draws the resource. The levels are only raised, until the next frame, and flags only set.
    void setResourceInfo(vl::CellResource* resource, bool keep, uint32_t levelHigh, uint32_t levelLow, bool persistent);
    void onRenderResource(vl::CellResource* resource) override;
    void cleanResInfo(ui::MyResInfo* resource);
    void doCleanAllResInfo();
    void doCleanMemStategy();

    /// Unloads the idle resources of that memory level and below.
    void releaseRes(uint32_t level);
    /// Unloads the idle resources of a kind, or destroys all of it. Particles are destroyed in either case.
    void ClearByResType(_ResType kind, bool destroy);
    /// Spares the persistent resources, and the templates.
    void destoryAll() override;

    void dumpResourceInfo();

    /// The version value and the reduced mode of this run's packages, which `MyTexture2DManager` sets.
    int32_t isFullV = 0;
    std::atomic<bool> isTinyR = false;

private:
    MyResourceManager();

    std::string keyOf(const std::string& name) const { return isTinyR ? convertToTinyResKey(name) : name; }
    ui::MyResInfo* addWatched(const std::string& name);
    vl::CellResource* addFigure(const std::string& name);
    uint32_t idleFrames(const ui::MyResInfo& resource) const { return renderTick_ - resource.lastRenderTick; }
    void unloadIdle(uint32_t maxLevel, uint32_t idleLimit);
    template <class Visit>
    void forEachResource(Visit visit);
    /// Gives true if the entry is to be destroyed.
    bool clearEntry(const std::string& name, ui::MyResInfo& resource, _ResType kind, bool destroy);

    std::map<int, std::string> sceneNames_;
    std::atomic<bool> isCity_ = false;
    uint32_t renderTick_ = 0;
};

/// The effects of the UI editor, which no memory rule touches.
class UIResourceManager : public vl::Vista2DStudio {
public:
    static UIResourceManager* getInstance();

    UIResourceManager() : Vista2DStudio("ui_edit/res/effect") {}
};
