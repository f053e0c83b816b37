/*
 * Parses the binary form of the editor's output into image, sprite, map and world sets. The whole
 * stream is first read into memory, then one bounds-checking reader passes over it from front to
 * back: header, then four sections in fixed order, each a count followed by its sets. Fields carry
 * no names or offsets, so each read must match the file in width and order, and one read too many
 * or too few shifts everything after it. The version, read early, decides which fields are present
 * and how wide coordinates are. Success is judged once at the end, and a failure discards the sets
 * stored so far.
 */
#include "velorasoft/graphics/editor/BINOutputLoader.h"

#include "velorasoft/core/io/InputStream.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/graphics/values/CheckedReader.h"

// Records are read inside braces, where the order of evaluation is that of the text.

namespace vl {

namespace {

// The first versions to carry each addition.
constexpr uint32_t kVersionWithComplexMode = 0x01000001;
constexpr uint32_t kVersionWithSplitSize = 0x01000002;
constexpr uint32_t kVersionWithFloats = 0x02000000;

// The fewest bytes that one entry of each list takes.
constexpr size_t kIntSize = 4;
// These are lower bounds for the shortest form of an entry, used to refuse a count that the
// remaining bytes could not hold. Raising one above the true minimum would refuse good files.
constexpr size_t kMinSetSize = 16;
constexpr size_t kMinClipSize = 1;
// Three 16-bit coordinates take 6 bytes, the tile 4, the trans 1 and the six floats 24, which
// makes 35. The form with float coordinates is longer, so the bound holds for it too.
constexpr size_t kMinPartSize = 35;
constexpr size_t kMinBoxSize = 12;
constexpr size_t kMinAnimationSize = 6;
constexpr size_t kMinStepSize = 16;
constexpr size_t kBlockTypeSize = 32;
constexpr size_t kCellSize = 12;
// The shortest world object is a waypoint: three integers, an empty string and a link count.
constexpr size_t kMinWorldObjectSize = 18;

/// The data cannot bound one side of a grid whose other side is 0, so this does.
constexpr int kMaxGridSide = 65535;

// Allocates all the items before reading the first, so the caller must have bounded count already.
// The read inside decltype is never run and consumes nothing.
template <class Read>
auto readItems(CheckedReader& in, size_t count, Read read) {
    std::vector<decltype(read(in))> items(count);
    for (auto& item : items) {
        item = read(in);
    }
    return items;
}

template <class Read>
auto readList(CheckedReader& in, size_t minItemSize, Read read) {
    return readItems(in, in.count(minItemSize), read);
}

// Objects are keyed by their own index, not by their place in the list; of two with the same index
// the later one wins.
template <class Object>
void readObjects(CheckedReader& in, std::map<int, Object>& table, Object (*read)(CheckedReader&)) {
    for (const Object& object : readList(in, kMinWorldObjectSize, read)) {
        table[object.index] = object;
    }
}

// Without the cap, sides of 2000000000 and 0 would multiply to 0 cells and pass the size check,
// yet still ask for two billion empty columns.
int readGridSide(CheckedReader& in) {
    const int side = in.s32();
    if (side < 0 || side > kMaxGridSide) {
        in.fail();
        return 0;
    }
    return side;
}

std::vector<std::string> readLines(CheckedReader& in) {
    return stringSplit(in.string(), "\n");
}

// An absent clip is a single false byte. It still yields an entry, so the clips after it keep
// their tile numbers.
ImagesSet::Clip readClip(CheckedReader& in) {
    if (!in.boolean()) {
        return {};
    }
    return {.x = in.s32(), .y = in.s32(), .width = in.s32(), .height = in.s32(), .data = in.string()};
}

float readCoordinate(CheckedReader& in, bool floats) {
    return floats ? in.f32() : static_cast<float>(in.s16());
}

SpriteSet::Part readPart(CheckedReader& in, bool floats) {
    SpriteSet::Part part{.x = readCoordinate(in, floats),
                         .y = readCoordinate(in, floats),
                         .z = readCoordinate(in, floats),
                         .tile = in.s32(),
                         .trans = in.u8(),
                         .alpha = in.f32(),
                         .rotate = in.f32(),
                         .scaleX = in.f32(),
                         .scaleY = in.f32(),
                         .anchorX = in.f32(),
                         .anchorY = in.f32()};
    // The two anchors have to be read in either case, to move the reader past their 8 bytes.
    if (!floats) {
        part.anchorX = part.anchorY = 0;  // The older versions keep something else there.
    }
    return part;
}

SpriteSet::CollisionPart readBox(CheckedReader& in, bool floats) {
    return {.mask = in.s32(),
            .x = readCoordinate(in, floats),
            .y = readCoordinate(in, floats),
            .width = readCoordinate(in, floats),
            .height = readCoordinate(in, floats)};
}

// A frame is a list of 16-bit numbers, widened to int. An empty one is just its 4-byte count,
// hence kIntSize as the minimum where lists of frames are read.
std::vector<int> readFrame(CheckedReader& in) {
    return readList(in, sizeof(int16_t), [](CheckedReader& r) -> int { return r.s16(); });
}

SpriteSet::Step readStep(CheckedReader& in) {
    return {.frame = in.s16(),
            .collisionFrames = {in.s16(), in.s16(), in.s16(), in.s16()},
            .alpha = in.f32(),
            .text = in.string()};
}

SpriteSet::Animation readAnimation(CheckedReader& in) {
    return {.name = in.string(), .steps = readList(in, kMinStepSize, readStep)};
}

MapSet::CollisionPart readBlockType(CheckedReader& in) {
    return {.used = in.s32(),
            .mask = in.s32(),
            .x1 = in.s32(),
            .y1 = in.s32(),
            .x2 = in.s32(),
            .y2 = in.s32(),
            .width = in.s32(),
            .height = in.s32()};
}

MapSet::Cell readCell(CheckedReader& in) {
    return {.tile = in.s32(), .flip = in.s32(), .flag = in.s32()};
}

WorldObjectSprite readWorldSprite(CheckedReader& in) {
    return {.index = in.s32(),
            .spriteName = in.string(),
            .id = in.string(),
            .images = in.string(),
            .animation = in.s32(),
            .frame = in.s32(),
            .x = in.s32(),
            .y = in.s32(),
            .priority = in.s32(),
            .data = in.string()};
}

WorldObjectMap readWorldMap(CheckedReader& in) {
    return {.index = in.s32(),
            .mapName = in.string(),
            .id = in.string(),
            .images = in.string(),
            .x = in.s32(),
            .y = in.s32(),
            .priority = in.s32(),
            .data = in.string()};
}

WorldObjectImage readWorldImage(CheckedReader& in) {
    WorldObjectImage image;
    image.index = in.s32();
    image.imageName = in.string();
    image.id = in.string();
    image.tile = in.s32();
    image.x = in.s32();
    image.y = in.s32();
    image.priority = in.s32();
    image.anchor = in.s32();
    image.trans = in.s32();
    image.data = in.string();
    return image;
}

WorldObjectWaypoint readWaypoint(CheckedReader& in) {
    WorldObjectWaypoint waypoint{.index = in.s32(), .x = in.s32(), .y = in.s32(), .pathData = in.string(), .links = {}};
    // Widening before the multiplication matters: a count of 0x40000000 times 4 is 4294967296,
    // which does not fit in 32 bits.
    in.bytes(int64_t{in.s32()} * int64_t{kIntSize});  // Links, which this form does not keep.
    return waypoint;
}

WorldObjectRegion readRegion(CheckedReader& in) {
    return {
        .index = in.s32(), .x = in.s32(), .y = in.s32(), .width = in.s32(), .height = in.s32(), .data = in.string()};
}

WorldObjectEvent readEvent(CheckedReader& in) {
    return {.index = in.s32(),
            .id = static_cast<int32_t>(in.s64()),
            .eventName = in.string(),
            .eventFile = in.string(),
            .x = in.s32(),
            .y = in.s32(),
            .data = in.string()};
}

// A negative value from read marks the end, which is why byte is an int and is narrowed only after
// the test.
std::vector<uint8_t> readToEnd(InputStream* stream) {
    std::vector<uint8_t> bytes;
    for (int byte = stream->read(); byte >= 0; byte = stream->read()) {
        bytes.push_back(static_cast<uint8_t>(byte));
    }
    return bytes;
}

}  // namespace

// The class is named in the call because a constructor cannot reach an override in a derived
// class; such a class has to run its own init itself.
BINOutputLoader::BINOutputLoader(InputStream* stream, const std::string& fileName) : OutputLoader(fileName) {
    BINOutputLoader::init(stream);
}

// The first byte is the most significant, so versions compare as plain numbers: 01 00 00 02 gives
// 0x01000002, which is below 0x02000000. An empty span gives 0.
uint32_t BINOutputLoader::getVersionValue(std::span<const uint8_t> bytes) {
    uint32_t value = 0;
    for (const uint8_t byte : bytes) {
        value = value << 8 | byte;
    }
    return value;
}

bool BINOutputLoader::init(InputStream* stream) {
    // Counts are checked against the bytes that are left, which a stream cannot tell.
    const std::vector<uint8_t> file = readToEnd(stream);
    CheckedReader in(file);
    if (in.tag() != "TSFS") {
        return valid_ = false;
    }
    version_ = getVersionValue(in.bytes(sizeof(version_)));
    // Eight bytes are passed over here; the flags that follow depend on this read being made.
    in.s64();
    group_ = in.boolean();
    tile_ = in.boolean();
    imageExtension_ = in.string();

    readSection(in, &BINOutputLoader::readImagesSet);
    readSection(in, &BINOutputLoader::readSpriteSet);
    readSection(in, &BINOutputLoader::readMapSet);
    readSection(in, &BINOutputLoader::readWorldSet);

    // The sections do not report failure themselves, so this one test covers them all. Sets stored
    // before the failure, including one only partly read, are removed here.
    valid_ = in.ok();
    if (!valid_) {
        clearSets();
    }
    return valid_;
}

// Set is deduced from the method passed in, and it also selects the matching store. The index and
// name are common to every kind of set and are read here; the method reads the rest.
template <class Set>
void BINOutputLoader::readSection(CheckedReader& in, void (BINOutputLoader::*read)(CheckedReader&, Set&) const) {
    in.tag();  // The order of the sections is fixed, whatever their tags say.
    for (size_t left = in.count(kMinSetSize); left > 0 && in.ok(); --left) {
        auto set = std::make_unique<Set>();
        set->index = in.s32();
        set->name = in.string();
        (this->*read)(in, *set);
        store(std::move(set));
    }
}

void BINOutputLoader::readImagesSet(CheckedReader& in, ImagesSet& set) const {
    set.clips = readList(in, kMinClipSize, readClip);
    set.fileType = in.string();
    set.tile = in.boolean();
    set.group = !set.tile;
    set.imageInfo = in.string();
    // Older files go straight on to the append lines, and the three fields keep their defaults.
    if (version_ >= kVersionWithSplitSize) {
        set.fullWidth = in.s32();
        set.fullHeight = in.s32();
        set.splitSize = in.s32();
    }
    set.appendLines = readLines(in);
}

void BINOutputLoader::readSpriteSet(CheckedReader& in, SpriteSet& set) const {
    const bool floats = version_ >= kVersionWithFloats;
    set.imagesName = in.string();
    // The version test must stay on the left: for older files the short circuit keeps the boolean
    // from being read, as no byte was written for it.
    set.complexMode = version_ >= kVersionWithComplexMode && in.boolean();
    set.parts = readList(in, kMinPartSize, [floats](CheckedReader& r) { return readPart(r, floats); });
    set.frames = readList(in, kIntSize, readFrame);
    set.collisionParts = readList(in, kMinBoxSize, [floats](CheckedReader& r) { return readBox(r, floats); });
    set.collisionFrames = readList(in, kIntSize, readFrame);
    set.animations = readList(in, kMinAnimationSize, readAnimation);
    set.appendLines = readLines(in);
}

void BINOutputLoader::readMapSet(CheckedReader& in, MapSet& set) const {
    set.imagesName = in.string();
    set.xCount = readGridSide(in);
    set.yCount = readGridSide(in);
    set.cellWidth = in.s32();
    set.cellHeight = in.s32();
    set.layerCount = readGridSide(in);
    set.collisionParts = readList(in, kBlockTypeSize, readBlockType);
    // The product is taken in 64 bits. Three sides at the cap of 65535 give about 2.8e14 cells,
    // which would overflow an int long before checkCount could refuse them.
    set.cells = readItems(in, in.checkCount(int64_t{set.layerCount} * set.yCount * set.xCount, kCellSize), readCell);
    set.appendLines = readLines(in);
}

void BINOutputLoader::readWorldSet(CheckedReader& in, WorldSet& set) const {
    set.gridXCount = readGridSide(in);
    set.gridYCount = readGridSide(in);
    set.gridWidth = in.s32();
    set.gridHeight = in.s32();
    set.width = in.s32();
    set.height = in.s32();

    // Called only for its effect on the reader, hence the early return. Two sides of 65535 would
    // otherwise allocate over four billion integers, column by column, before the missing data was
    // noticed.
    in.checkCount(int64_t{set.gridXCount} * set.gridYCount, kIntSize);
    if (!in.ok()) {
        return;
    }
    // Stored column by column, so a cell is terrain[x][y].
    set.terrain = readItems(in, set.gridXCount, [&set](CheckedReader& column) {
        return readItems(column, set.gridYCount, [](CheckedReader& cell) { return cell.s32(); });
    });

    readObjects(in, set.sprites, readWorldSprite);
    readObjects(in, set.maps, readWorldMap);
    readObjects(in, set.images, readWorldImage);
    readObjects(in, set.waypoints, readWaypoint);
    readObjects(in, set.regions, readRegion);
    readObjects(in, set.events, readEvent);
    set.data = in.string();
}

}  // namespace vl
