#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "velorasoft/graphics/editor/EditorSets.h"
#include "velorasoft/graphics/editor/WorldSet.h"

namespace vl {

class CMapMeta;
class CSpriteMeta;
class ITiles;

template <class T>
using NamedTable = std::map<std::string, std::unique_ptr<T>>;

/// Sprites or maps by the name of their image set, then by their own.
template <class T>
using GroupedTable = std::map<std::string, NamedTable<T>>;

/// Base of the readers of an editor output file. It owns the sets that were read and builds run-time objects from them.
class OutputLoader {
public:
    OutputLoader(const OutputLoader&) = delete;
    OutputLoader& operator=(const OutputLoader&) = delete;
    virtual ~OutputLoader() = default;

    /// The output file's path.
    virtual std::string getName() const { return name_; }
    /// The folder of that file; empty when the path names none.
    virtual std::string getFileDir() const;

    // The file's defaults for image sets.
    virtual bool isTile() const { return tile_; }
    virtual bool isGroup() const { return group_; }
    virtual std::string getImageExtentions() const { return imageExtension_; }

    const NamedTable<ImagesSet>& getImagesSets() const { return images_; }
    const GroupedTable<SpriteSet>& getSpriteSets() const { return sprites_; }
    const GroupedTable<MapSet>& getMapSets() const { return maps_; }
    const NamedTable<WorldSet>& getWorldSets() const { return worlds_; }

    /// With `unload`, no picture is read before the tile set's `reload`. `async` changes nothing.
    virtual std::unique_ptr<ITiles> createImagesFromSet(const ImagesSet& set, bool async, bool unload) const;

    /// `tiles` may be null, and is borrowed by the result.
    std::unique_ptr<CSpriteMeta> createSpriteFromSet(const SpriteSet& set, ITiles* tiles) const;
    std::unique_ptr<CMapMeta> createMapFromSet(const MapSet& set, ITiles* tiles) const;

protected:
    explicit OutputLoader(std::string fileName) : name_(std::move(fileName)) {}

    /// A set replaces an earlier one of the same key.
    void store(std::unique_ptr<ImagesSet> set);
    void store(std::unique_ptr<SpriteSet> set);
    void store(std::unique_ptr<MapSet> set);
    void store(std::unique_ptr<WorldSet> set);
    void clearSets();

    std::string imageExtension_;
    bool tile_ = false;
    bool group_ = false;

private:
    std::string name_;
    NamedTable<ImagesSet> images_;
    GroupedTable<SpriteSet> sprites_;
    GroupedTable<MapSet> maps_;
    NamedTable<WorldSet> worlds_;
};

/// The rows of a text such as "{1,2},{3,4},".
std::vector<std::string> getArray2D(const std::string& text);

/// The entries of a text such as "3,abc,2,de,", each preceded by its length.
std::vector<std::string> getArray1D(const std::string& text);

}  // namespace vl
