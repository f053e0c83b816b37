/*
 * Keeps the records read from an output file and builds run-time tiles, sprites and maps from
 * them. The `store` overloads take ownership and file a set under its name, sprites and maps
 * within a group for their image set. The create methods only read a set and hand a new object to
 * the caller. Sprites keep the numbering of the set's lists, because frames refer to parts and
 * boxes by index.
 */
#include "velorasoft/graphics/editor/OutputLoader.h"

#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/core/text/TextReader.h"
#include "velorasoft/graphics/editor/DirTiles.h"
#include "velorasoft/graphics/map/CMapMeta.h"
#include "velorasoft/graphics/sprite/CAnimates.h"
#include "velorasoft/graphics/sprite/CCollides.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"

namespace vl {

namespace {

// Skipping `init` is what defers the pictures: the tile set then runs it in its first `reload`.
template <class Tiles>
std::unique_ptr<ITiles> createTiles(const ImagesSet& set, const std::string& folder, const std::string& name,
                                    bool unload) {
    auto tiles = std::make_unique<Tiles>(set, folder, name);
    if (!unload) {
        tiles->init();
    }
    return tiles;
}

template <class Set>
void storeByName(NamedTable<Set>& table, std::unique_ptr<Set> set) {
    const std::string name = set->name;
    table[name] = std::move(set);
}

}  // namespace

std::string OutputLoader::getFileDir() const {
    const size_t slash = name_.rfind('/');
    return slash == std::string::npos ? std::string() : name_.substr(0, slash);
}

void OutputLoader::store(std::unique_ptr<ImagesSet> set) {
    storeByName(images_, std::move(set));
}

void OutputLoader::store(std::unique_ptr<SpriteSet> set) {
    // The group is looked up in a statement of its own, because within a single call the move
    // could come first and leave `set` null when `imagesName` is read.
    NamedTable<SpriteSet>& group = sprites_[set->imagesName];
    storeByName(group, std::move(set));
}

void OutputLoader::store(std::unique_ptr<MapSet> set) {
    NamedTable<MapSet>& group = maps_[set->imagesName];
    storeByName(group, std::move(set));
}

void OutputLoader::store(std::unique_ptr<WorldSet> set) {
    storeByName(worlds_, std::move(set));
}

void OutputLoader::clearSets() {
    images_.clear();
    sprites_.clear();
    maps_.clear();
    worlds_.clear();
}

// `tile` wins over `splitSize`, so a set with both is read as one file per tile. Otherwise a split
// size of 0 or less means one whole picture, and 1 or more means pieces.
std::unique_ptr<ITiles> OutputLoader::createImagesFromSet(const ImagesSet& set, bool /*async*/, bool unload) const {
    const std::string folder = getFileDir();
    const std::string name = folder + "/" + set.name;
    if (set.tile) {
        return createTiles<DirTilesClips>(set, folder, name + "." + set.fileType, unload);
    }
    if (set.splitSize < 1) {
        return createTiles<DirTilesGroup>(set, folder, name, unload);
    }
    return createTiles<DirTilesSplitGroup>(set, folder, name, unload);
}

std::unique_ptr<CSpriteMeta> OutputLoader::createSpriteFromSet(const SpriteSet& set, ITiles* tiles) const {
    auto animates = std::make_unique<CAnimates>(static_cast<int>(set.parts.size()), tiles);
    for (int index = 0; const SpriteSet::Part& p : set.parts) {
        animates->setPart(index++, p.x, p.y, p.tile, p.trans, p.alpha, p.rotate, p.scaleX, p.scaleY);
    }
    animates->setComplexMode(set.complexMode);
    animates->setFrames(set.frames);

    auto collides = std::make_unique<CCollides>(static_cast<int>(set.collisionParts.size()));
    for (int index = 0; const SpriteSet::CollisionPart& box : set.collisionParts) {
        collides->setCDRect(index++, box.mask, box.x, box.y, box.width, box.height);
    }
    collides->setFrames(set.collisionFrames);

    auto meta = std::make_unique<CSpriteMeta>(std::move(animates), std::move(collides));
    meta->init(set);
    return meta;
}

std::unique_ptr<CMapMeta> OutputLoader::createMapFromSet(const MapSet& set, ITiles* tiles) const {
    auto meta =
        std::make_unique<CMapMeta>(tiles, set.cellWidth, set.cellHeight, set.layerCount, set.xCount, set.yCount);
    for (int index = 0; const MapSet::Cell& cell : set.cells) {
        const int line = index / set.xCount;
        meta->fillMapCell(line / set.yCount, index % set.xCount, line % set.yCount, cell.tile, cell.flip, cell.flag);
        ++index;
    }
    for (int index = 0; const MapSet::CollisionPart& part : set.collisionParts) {
        meta->defineBlockType(index++, part.used, part.mask, part.x1, part.y1, part.x2, part.y2);
    }
    return meta;
}

// Dropping each "{" turns "{1,2},{3,4}," into "1,2},3,4},", so the split at "}," gives the rows
// "1,2" and "3,4" and leaves the commas inside a row alone.
std::vector<std::string> getArray2D(const std::string& text) {
    std::vector<std::string> rows = stringSplit(stringReplace(text, "{", ""), "},");
    for (std::string& row : rows) {
        row = stringTrim(row);
    }
    return rows;
}

// The length in front of an entry tells where it ends, so an entry may itself contain commas.
std::vector<std::string> getArray1D(const std::string& text) {
    std::vector<std::string> entries;
    for (TextReader reader(text); !reader.atEnd();) {
        entries.push_back(TextDeserialize::getString(reader));
    }
    return entries;
}

}  // namespace vl
