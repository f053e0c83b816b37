#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/base/Watchable.h"
#include "velorasoft/graphics/editor/OutputLoader.h"

namespace vl {

class CellResource;

/// Hears when something of a resource is drawn.
class ResourceListener {
public:
    virtual void onRenderResource(CellResource* resource) = 0;

protected:
    ~ResourceListener() = default;
};

/// One editor output file, loaded: its tile sets, sprites and maps, and the sets they were built from. The textures
/// can be dropped and read again while the rest stays. It may be built on any thread; afterwards GL thread only.
/// Look-ups give null for an unknown name.
class CellResource : public engine::Watchable {
public:
    /// Reads a file into `resource`. On failure the resource stays empty, and the failure is told through
    /// `engine::tellFailure`: a server may name any number of pieces of art that the packs lack, each as often as it
    /// likes.
    static bool initCellResourceXML(const std::string& path, CellResource* resource, bool async, bool unload);
    static bool initCellResourceBIN(const std::string& path, CellResource* resource, bool async, bool unload);

    CellResource();
    ~CellResource() override;

    /// With `unload`, no picture is read before `reload`. `async` changes nothing.
    virtual void init(std::unique_ptr<OutputLoader> loader, bool async, bool unload);
    /// Frees everything that `init` made.
    virtual void destory();

    OutputLoader* getOutputLoader() const { return loader_.get(); }

    // The forms without an images name take the first match, in the order of those names.
    ImagesSet* getSetImages(const std::string& name) const;
    WorldSet* getSetWorld(const std::string& name) const;
    SpriteSet* getSetSprite(const std::string& imagesName, const std::string& name) const;
    SpriteSet* getSetSprite(const std::string& name) const;
    MapSet* getSetMap(const std::string& imagesName, const std::string& name) const;
    MapSet* getSetMap(const std::string& name) const;

    virtual ITiles* getImages(const std::string& name);
    CSpriteMeta* getSpriteMeta(const std::string& imagesName, const std::string& name) const;
    CSpriteMeta* getSpriteMeta(const std::string& name) const;
    CMapMeta* getMapMeta(const std::string& imagesName, const std::string& name) const;
    CMapMeta* getMapMeta(const std::string& name) const;

    /// Bytes of texture memory.
    virtual uint64_t getMemSize() const;
    virtual void unload();
    virtual void reload();
    virtual bool isUnload() const { return unloaded_; }
    /// False only while a texture is still on its way.
    virtual bool isLoaded() const;

    /// Drawing code calls this so that the listener can count use.
    virtual void renderResouce();
    virtual void setRenderListener(ResourceListener* listener) { listener_ = listener; }

protected:
    /// Builds the loader's sprites and maps over the tile sets that `getImages` gives.
    void buildMetadata();

    std::unique_ptr<OutputLoader> loader_;
    NamedTable<ITiles> images_;
    GroupedTable<CSpriteMeta> spriteMetas_;
    GroupedTable<CMapMeta> mapMetas_;

private:
    bool unloaded_ = false;
    ResourceListener* listener_ = nullptr;
};

}  // namespace vl
