#pragma once

#include "velorasoft/graphics/draw/TilesGroup.h"
#include "velorasoft/graphics/editor/EditorSets.h"

namespace vl {

/// A tile set whose pictures are files beside an editor output file. Constructing one reads nothing: `init` does, or
/// the first `reload`. A picture that cannot be loaded leaves its tiles blank.
template <class Tiles>
class DirTiles : public Tiles {
public:
    /// Does nothing after the first call.
    void init();

    void reload() override { inited_ ? Tiles::reload() : init(); }
    bool isLoaded() const override { return !this->isAnyTextureLoading(); }

protected:
    /// `name` is for logs.
    DirTiles(const ImagesSet& set, const std::string& folder, const std::string& name);

    /// Answers whether there is anything to draw.
    virtual bool loadPictures() = 0;

    std::unique_ptr<VLTexture2D> newTexture() const;
    /// "<folder>/<set name><suffix>.<file type>"
    std::string picturePath(const std::string& suffix) const;

private:
    ImagesSet set_;
    std::string folder_;
    bool inited_ = false;
};

/// One picture, "<set>.<type>".
class DirTilesGroup : public DirTiles<TilesGroup> {
public:
    DirTilesGroup(const ImagesSet& set, const std::string& folder, const std::string& name)
        : DirTiles(set, folder, name) {}

private:
    bool loadPictures() override;
};

/// A picture for each block, "<set>_<column>_<row>.<type>", over the whole picture's size rounded up to powers of two.
class DirTilesSplitGroup : public DirTiles<TilesSplitGroup> {
public:
    DirTilesSplitGroup(const ImagesSet& set, const std::string& folder, const std::string& name);

private:
    bool loadPictures() override;
};

/// A picture for each tile that is not empty, "<set>/<index>.<type>".
class DirTilesClips : public DirTiles<TilesClips> {
public:
    DirTilesClips(const ImagesSet& set, const std::string& folder, const std::string& name)
        : DirTiles(set, folder, name) {}

private:
    bool loadPictures() override;
};

extern template class DirTiles<TilesGroup>;
extern template class DirTiles<TilesSplitGroup>;
extern template class DirTiles<TilesClips>;

}  // namespace vl
