#pragma once

#include "velorasoft/graphics/editor/CellResource.h"

namespace ui {

/// An editor resource whose tile sets are loaded and freed one by one, since a screen needs little of a large atlas.
class UECellResource : public vl::CellResource {
public:
    /// Null unless the path ends in "xml" and can be parsed.
    static std::unique_ptr<UECellResource> createUECellResourceXML(const std::string& path);

    /// Loads only the tile sets of the sprites and maps. `async` changes nothing.
    virtual void init(std::unique_ptr<vl::OutputLoader> loader, bool async);

    /// Loads the set on first request.
    vl::ITiles* getImages(const std::string& name) override;
    void destoryTile(const vl::ITiles* tiles);
    /// Of those that are loaded.
    int getTilesCount() const { return static_cast<int>(images_.size()); }
    /// Whether one of the resource's sprites or maps was built on the tile set.
    bool isDrawnBySprites(const vl::ITiles* tiles) const;
};

}  // namespace ui
