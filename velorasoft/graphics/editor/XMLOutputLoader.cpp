/*
 * Turns the parsed XML tree of an exported editor document into image, map, sprite and world sets,
 * and hands each finished set to `store`. The tree is walked in document order, so document-wide
 * image settings reach only the image sets that follow them. Counts come first: a list gets its
 * size from an attribute, then child elements or comma lists fill the entries it has. Those sizes
 * draw on one budget, `itemsLeft_`, which `init` derives from the amount of text, so a set read
 * early leaves less for later ones.
 */
#include "velorasoft/graphics/editor/XMLOutputLoader.h"

#include <algorithm>

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/graphics/values/ImageAnchor.h"
#include "velorasoft/graphics/values/Lookup.h"

namespace vl {

namespace {

// Also keeps the grid products in range: three counts of 65535 multiply to about 2.8e14, which
// fits in 64 bits.
constexpr int64_t kMaxListLength = 65535;
// A count costs a document nothing to write, so all its lists together may hold two items for each byte of its text:
// an exported file spells out nearly everything it counts. Never fewer than a small map's cells, nor more than a
// large one's.
constexpr int64_t kItemsPerByte = 2;
// 262,144 items, which a document of up to 131,072 bytes gets. Above that it is two for each byte,
// until 2,097,152 bytes reach the upper limit of 4,194,304.
constexpr int64_t kMinItemsPerDocument = 1 << 18;
constexpr int64_t kMaxItemsPerDocument = 4 << 20;

// Indexed by role, in step with `Step::collisionFrames`. A role added without a name here would
// leave a null pointer in the table.
constexpr const char* kRoleAttributes[CD_ROLE_COUNT] = {"cd_map", "cd_atk", "cd_def", "cd_ext"};

/// A comma list; what it lacks reads as 0.
class Numbers {
public:
    explicit Numbers(const std::string& text) : values_(stringSplit(text, ",")) {}

    int intAt(int64_t index) const { return stringToInt(valueAt(values_, index)); }
    float floatAt(int64_t index) const { return stringToFloat(valueAt(values_, index)); }

private:
    std::vector<std::string> values_;
};

/// An attribute that holds comma lists in braces.
class Rows {
public:
    Rows(const XMLNode& element, const char* attribute) : rows_(getArray2D(element.getAttribute(attribute))) {}

    // Splits the row anew on every call, so take a row once and read all its numbers from the
    // result.
    Numbers operator[](int64_t index) const { return Numbers(valueAt(rows_, index)); }

private:
    std::vector<std::string> rows_;
};

// The view is lazy and keeps only the `string_view`, so the element and the characters of `name`
// must both outlive the loop over it.
auto childrenNamed(const XMLNode& element, std::string_view name) {
    return element.children() | std::views::transform([](const auto& child) -> const XMLNode& { return *child; }) |
           std::views::filter([name](const XMLNode& child) { return child.getName() == name; });
}

/// Replaces the entries of `list` that the children of that name address by their "index".
template <class Item, class Read>
void readIndexed(const XMLNode& element, std::string_view name, std::vector<Item>& list, Read read) {
    // The list must have its final size before this runs. When two children carry the same index,
    // the later one wins.
    for (const XMLNode& child : childrenNamed(element, name)) {
        // The lookup comes before `read`, so a skipped child spends nothing of the budget. In a
        // list of 3, index 3 is already outside.
        if (Item* item = elementAt(list, child.getAttributeAsInt("index"))) {
            *item = read(child);
        }
    }
}

// These tables need no count and take nothing from the budget, since each entry is spelled out by
// an element of its own. The object's index is its key, and a later object with the same index
// replaces the earlier one.
template <class Object>
void readObjects(const XMLNode& world, std::string_view name, std::map<int, Object>& table,
                 Object (*read)(const XMLNode&)) {
    for (const XMLNode& child : childrenNamed(world, name)) {
        const Object object = read(child);
        table[object.index] = object;
    }
}

template <class Set>
std::unique_ptr<Set> newSet(const XMLNode& element) {
    return std::make_unique<Set>(element.getAttributeAsInt("index"), element.getAttribute("name"));
}

// Filled by position, so the order here must follow the order of the fields in `Clip`.
ImagesSet::Clip readClip(const XMLNode& e) {
    return {e.getAttributeAsInt("x"), e.getAttributeAsInt("y"), e.getAttributeAsInt("width"),
            e.getAttributeAsInt("height"), e.getAttribute("data")};
}

// `used` comes from no attribute; it is 1 for each entry that a child element fills.
MapSet::CollisionPart readBlockType(const XMLNode& e) {
    return {.used = 1,
            .mask = e.getAttributeAsInt("mask"),
            .x1 = e.getAttributeAsInt("x1"),
            .y1 = e.getAttributeAsInt("y1"),
            .x2 = e.getAttributeAsInt("x2"),
            .y2 = e.getAttributeAsInt("y2"),
            .width = e.getAttributeAsInt("width"),
            .height = e.getAttributeAsInt("height")};
}

// Fills one layer of cells that `initMap` has already allocated. If the map's grid was refused,
// `xCount` and `yCount` are 0 and the loops do nothing.
void readLayer(const XMLNode& element, MapSet& set) {
    const int layer = element.getAttributeAsInt("index");
    // The loops bound x and y themselves. The layer number comes from the document, so it has to
    // be checked before it reaches `cellIndex`.
    if (layer < 0 || layer >= set.layerCount) {
        return;
    }
    const Rows tileRows(element, "tile_matrix");
    const Rows flipRows(element, "flip_matrix");
    const Rows flagRows(element, "flag_matrix");
    for (int y = 0; y < set.yCount; ++y) {
        // The three rows are split once for each y, not once for each cell. With the tile rows 5,6
        // and 7,8 the cell at x 1, y 1 gets tile 8.
        const Numbers tiles = tileRows[y];
        const Numbers flips = flipRows[y];
        const Numbers flags = flagRows[y];
        for (int x = 0; x < set.xCount; ++x) {
            set.cells[set.cellIndex(layer, x, y)] = {tiles.intAt(x), flips.intAt(x), flags.intAt(x)};
        }
    }
}

// `trans` keeps only its low eight bits, so 257 would be stored as 1.
SpriteSet::Part readPart(const XMLNode& e) {
    return {.x = e.getAttributeAsFloat("x"),
            .y = e.getAttributeAsFloat("y"),
            .z = e.getAttributeAsFloat("z"),
            .tile = e.getAttributeAsInt("tile"),
            .trans = static_cast<uint8_t>(e.getAttributeAsInt("trans")),
            .alpha = e.getAttributeAsFloat("alpha"),
            .rotate = e.getAttributeAsFloat("rotate"),
            .scaleX = e.getAttributeAsFloat("scaleX"),
            .scaleY = e.getAttributeAsFloat("scaleY"),
            .anchorX = e.getAttributeAsFloat("anchorX"),
            .anchorY = e.getAttributeAsFloat("anchorY")};
}

// Filled by position like a clip. A box is a corner with a width and a height, without the second
// corner that a map's block type has.
SpriteSet::CollisionPart readBox(const XMLNode& e) {
    return {e.getAttributeAsInt("mask"), e.getAttributeAsFloat("x1"), e.getAttributeAsFloat("y1"),
            e.getAttributeAsFloat("width"), e.getAttributeAsFloat("height")};
}

WorldObjectMap readWorldMap(const XMLNode& e) {
    return {.index = e.getAttributeAsInt("index"),
            .mapName = e.getAttribute("map_name"),
            .id = e.getAttribute("id"),
            .images = e.getAttribute("images"),
            .x = e.getAttributeAsInt("x"),
            .y = e.getAttributeAsInt("y"),
            .priority = e.getAttributeAsInt("priority"),
            .data = e.getAttribute("data")};
}

WorldObjectSprite readWorldSprite(const XMLNode& e) {
    return {.index = e.getAttributeAsInt("index"),
            .spriteName = e.getAttribute("spr_name"),
            .id = e.getAttribute("id"),
            .images = e.getAttribute("images"),
            .animation = e.getAttributeAsInt("animate_id"),
            .frame = e.getAttributeAsInt("frame_id"),
            .x = e.getAttributeAsInt("x"),
            .y = e.getAttributeAsInt("y"),
            .priority = e.getAttributeAsInt("priority"),
            .data = e.getAttribute("spr_data")};
}

// Anchor and transformation are written as text here and go through a lookup, whereas a sprite
// part gives its `trans` as a number.
WorldObjectImage readWorldImage(const XMLNode& e) {
    return {.index = e.getAttributeAsInt("index"),
            .imageName = e.getAttribute("img_name"),
            .id = e.getAttribute("id"),
            .tile = e.getAttributeAsInt("tile_id"),
            .anchor = stringToAnchor(e.getAttribute("anchor")),
            .trans = stringToTrans(e.getAttribute("trans")),
            .x = e.getAttributeAsInt("x"),
            .y = e.getAttributeAsInt("y"),
            .priority = e.getAttributeAsInt("priority"),
            .data = e.getAttribute("img_data")};
}

// The links stay empty here; `readWorldObjects` adds them once all waypoints are in the table.
WorldObjectWaypoint readWaypoint(const XMLNode& e) {
    return {.index = e.getAttributeAsInt("index"),
            .x = e.getAttributeAsInt("x"),
            .y = e.getAttributeAsInt("y"),
            .pathData = e.getAttribute("path_data"),
            .links = {}};
}

WorldObjectRegion readRegion(const XMLNode& e) {
    return {.index = e.getAttributeAsInt("index"),
            .x = e.getAttributeAsInt("x"),
            .y = e.getAttributeAsInt("y"),
            .width = e.getAttributeAsInt("width"),
            .height = e.getAttributeAsInt("height"),
            .data = e.getAttribute("region_data")};
}

// `index` is the key in the world's table; `id` is a separate value that plays no part in the
// lookup.
WorldObjectEvent readEvent(const XMLNode& e) {
    return {.index = e.getAttributeAsInt("index"),
            .id = e.getAttributeAsInt("id"),
            .eventName = e.getAttribute("event_name"),
            .eventFile = e.getAttribute("event_file"),
            .x = e.getAttributeAsInt("x"),
            .y = e.getAttributeAsInt("y"),
            .data = e.getAttribute("event_data")};
}

void readWorldObjects(const XMLNode& element, WorldSet& set) {
    readObjects(element, "unit_map", set.maps, readWorldMap);
    readObjects(element, "unit_sprite", set.sprites, readWorldSprite);
    readObjects(element, "unit_image", set.images, readWorldImage);
    readObjects(element, "waypoint", set.waypoints, readWaypoint);
    readObjects(element, "region", set.regions, readRegion);
    readObjects(element, "event", set.events, readEvent);

    // Links need a second pass, because a link element may stand before the waypoints it names.
    // Both ends must exist, so that each stored link can be found in the table. A link runs one
    // way: start 1 and end 2 adds 2 to waypoint 1 and leaves waypoint 2 as it is. Repeated links
    // collapse in the set.
    for (const XMLNode& link : childrenNamed(element, "waypoint_link")) {
        const auto start = set.waypoints.find(link.getAttributeAsInt("start"));
        const int end = link.getAttributeAsInt("end");
        if (start != set.waypoints.end() && set.waypoints.contains(end)) {
            start->second.links.insert(end);
        }
    }
}

/// The bytes of the document's names, texts and attributes.
int64_t textSize(const XMLNode& root) {
    int64_t size = 0;
    // An explicit stack instead of recursion, so a deeply nested document cannot exhaust the call
    // stack. The order of the visits does not matter for a sum.
    for (std::vector<const XMLNode*> left{&root}; !left.empty();) {
        const XMLNode* node = left.back();
        left.pop_back();
        size += std::ssize(node->getName()) + std::ssize(node->getValue());
        for (const auto& [name, value] : node->attributes()) {
            size += std::ssize(name) + std::ssize(value);
        }
        for (const auto& child : node->children()) {
            left.push_back(child.get());
        }
    }
    return size;
}

// A length over the limit becomes 0 and is not cut down to it: 65535 passes, 65536 gives an empty
// list.
int plausibleLength(int length) {
    return length >= 0 && length <= kMaxListLength ? length : 0;
}

}  // namespace

XMLOutputLoader::XMLOutputLoader(const XMLNode* root, const std::string& fileName) : OutputLoader(fileName) {
    init(root);
}

// Expects a root that is not null. It starts from cleared sets and a fresh budget, so it can be
// run again on another tree.
void XMLOutputLoader::init(const XMLNode* root) {
    clearSets();
    // Has to precede the children: `itemsLeft_` starts at 0, and with nothing left any count above
    // 0 is refused.
    itemsLeft_ = std::clamp(kItemsPerByte * textSize(*root), kMinItemsPerDocument, kMaxItemsPerDocument);
    for (const auto& child : root->children()) {
        const std::string& name = child->getName();
        // This and the next two values are defaults that `initImages` looks up when it runs, so
        // they must stand before the resources they are meant for.
        if (name == "IMAGE_TYPE") {
            imageExtension_ = child->getValue();
        } else if (name == "IMAGE_TILE") {
            tile_ = child->getValueAsBool();
        } else if (name == "IMAGE_GROUP") {
            group_ = child->getValueAsBool();
        } else if (name == "level") {
            initLevel(*child);
        } else if (name == "resource") {
            initResource(*child);
        }
    }
}

// All or nothing: with 100 left, a request for 150 gives 0 and leaves the 100 untouched, while one
// for 60 gives 60 and leaves 40. A result of 0 can mean a refusal or a request for 0, so callers
// that care compare it with what they asked for.
size_t XMLOutputLoader::allow(int64_t count) {
    if (count < 0 || count > itemsLeft_) {
        return 0;
    }
    itemsLeft_ -= count;
    return static_cast<size_t>(count);
}

// Each call spends budget, so read an attribute once and keep the result. The side lengths of a
// grid are charged as well, in addition to its cells.
size_t XMLOutputLoader::countOf(const XMLNode& element, const char* attribute) {
    return allow(plausibleLength(element.getAttributeAsInt(attribute)));
}

void XMLOutputLoader::initResource(const XMLNode& element) {
    for (const auto& child : element.children()) {
        const std::string& name = child->getName();
        if (name == "images") {
            initImages(*child);
        } else if (name == "map") {
            initMap(*child);
        } else if (name == "sprite") {
            initSprite(*child);
        }
    }
}

void XMLOutputLoader::initLevel(const XMLNode& element) {
    for (const XMLNode& world : childrenNamed(element, "world")) {
        initWorld(world);
    }
}

void XMLOutputLoader::initImages(const XMLNode& element) {
    auto set = newSet<ImagesSet>(element);
    const std::string& fileType = element.getAttribute("output_file");
    // The set's own file type takes precedence over the document's extension.
    set->fileType = fileType.empty() ? imageExtension_ : fileType;

    // A given type decides both flags by itself and inherits neither. If the text contains both
    // words, "tile" wins and `group` is false.
    if (const std::string& type = element.getAttribute("output_type"); type.empty()) {
        set->tile = tile_;
        set->group = group_;
    } else {
        set->tile = type.find("tile") != std::string::npos;
        set->group = !set->tile && type.find("group") != std::string::npos;
    }
    set->fullWidth = element.getAttributeAsInt("all_width");
    set->fullHeight = element.getAttributeAsInt("all_height");
    set->splitSize = element.getAttributeAsInt("total_split");
    if (const XMLNode* info = element.findChild("ImageInfo")) {
        set->imageInfo = info->getValue();
    }

    // Clips are placed by index into entries that exist, so with a refused or missing size every
    // clip is skipped.
    set->clips.resize(countOf(element, "size"));
    readIndexed(element, "clip", set->clips, readClip);
    store(std::move(set));
}

void XMLOutputLoader::initMap(const XMLNode& element) {
    auto set = newSet<MapSet>(element);
    set->imagesName = element.getAttribute("images_name");
    set->xCount = static_cast<int>(countOf(element, "xcount"));
    set->yCount = static_cast<int>(countOf(element, "ycount"));
    set->layerCount = static_cast<int>(countOf(element, "layer_count"));
    set->cellWidth = element.getAttributeAsInt("cellw");
    set->cellHeight = element.getAttributeAsInt("cellh");

    // The first factor is widened so that the whole product is computed in 64 bits; 65535 times
    // 65535 alone would overflow an int.
    const int64_t cellCount = int64_t{set->layerCount} * set->yCount * set->xCount;
    set->cells.resize(allow(cellCount));
    // The request was refused, so `cells` is empty. Zeroing the sides keeps the grid in step with
    // it and makes `readLayer` write nothing. For example, 4 layers of 1000 by 1000 ask for
    // 4,000,000 cells, which a short document with 262,144 items does not get.
    if (std::ssize(set->cells) != cellCount) {
        set->xCount = set->yCount = 0;
    }
    for (const XMLNode& layer : childrenNamed(element, "layer")) {
        readLayer(layer, *set);
    }

    set->collisionParts.resize(countOf(element, "cd_part_count"));
    readIndexed(element, "cd_part", set->collisionParts, readBlockType);
    store(std::move(set));
}

void XMLOutputLoader::initSprite(const XMLNode& element) {
    auto set = newSet<SpriteSet>(element);
    set->imagesName = element.getAttribute("images_name");
    set->complexMode = element.getAttributeAsBool("complexMode");
    if (const XMLNode* append = element.findChild("Append")) {
        set->appendLines = getArray1D(append->getAttribute("data"));
    }

    set->parts.resize(countOf(element, "scene_part_count"));
    readIndexed(element, "scene_part", set->parts, readPart);
    set->frames = readFrames(element, "scene_frame_count", "scene_frame");

    set->collisionParts.resize(countOf(element, "cd_part_count"));
    readIndexed(element, "cd_part", set->collisionParts, readBox);
    set->collisionFrames = readFrames(element, "cd_frame_count", "cd_frame");

    // Only the number of animations is known here; names and steps come from the "frames"
    // elements.
    set->animations.resize(countOf(element, "animate_count"));
    for (const XMLNode& frames : childrenNamed(element, "frames")) {
        readAnimations(frames, *set);
    }
    store(std::move(set));
}

// Reads a table of number lists, each with a length of its own. The budget is charged for the
// table and again for the numbers of each frame. A frame without an element stays empty.
std::vector<std::vector<int>> XMLOutputLoader::readFrames(const XMLNode& sprite, const char* countName,
                                                          const char* frameName) {
    std::vector<std::vector<int>> frames(countOf(sprite, countName));
    readIndexed(sprite, frameName, frames, [this](const XMLNode& frame) {
        // The declared size decides, not the text: size 3 with the data "4,7" gives 4, 7, 0, and
        // surplus numbers are ignored.
        std::vector<int> items(countOf(frame, "data_size"));
        const Numbers data(frame.getAttribute("data"));
        for (int i = 0; int& item : items) {
            item = data.intAt(i++);
        }
        return items;
    });
    return frames;
}

// Names and counts are lists with one entry for each animation, in the order of `set.animations`.
// A further "frames" element replaces what an earlier one has set.
void XMLOutputLoader::readAnimations(const XMLNode& frames, SpriteSet& set) {
    const std::vector<std::string> names = getArray1D(frames.getAttribute("names"));
    const Numbers counts(frames.getAttribute("counts"));
    for (int i = 0; SpriteSet::Animation & animation : set.animations) {
        animation.name = valueAt(names, i);
        // The steps must exist before `readField` runs, as it only fills steps and adds none.
        // `assign` also resets steps left by an earlier element. A refused count leaves the
        // animation without steps.
        animation.steps.assign(allow(plausibleLength(counts.intAt(i))), {});
        ++i;
    }

    // Each attribute holds one field of every step, a row to an animation.
    auto readField = [&](const char* attribute, auto assign) {
        // The attribute is taken apart once for all animations. A missing row or number still
        // overwrites its field, with 0.
        const Rows rows(frames, attribute);
        for (int i = 0; SpriteSet::Animation & animation : set.animations) {
            const Numbers row = rows[i++];
            for (int j = 0; SpriteSet::Step & step : animation.steps) {
                assign(step, row, j++);
            }
        }
    };
    using Step = SpriteSet::Step;
    // With the counts "2,1" and the rows 3,4 and 9, the first animation shows frames 3 and 4 and
    // the second shows frame 9.
    readField("animates", [](Step& step, const Numbers& row, int j) { step.frame = row.intAt(j); });
    readField("alpha", [](Step& step, const Numbers& row, int j) { step.alpha = row.floatAt(j); });
    for (int role = 0; role < CD_ROLE_COUNT; ++role) {
        readField(kRoleAttributes[role],
                  [role](Step& step, const Numbers& row, int j) { step.collisionFrames[role] = row.intAt(j); });
    }
}

void XMLOutputLoader::initWorld(const XMLNode& element) {
    auto set = newSet<WorldSet>(element);
    set->gridXCount = static_cast<int>(countOf(element, "grid_x_count"));
    set->gridYCount = static_cast<int>(countOf(element, "grid_y_count"));
    set->gridWidth = element.getAttributeAsInt("grid_w");
    set->gridHeight = element.getAttributeAsInt("grid_h");
    set->width = element.getAttributeAsInt("width");
    set->height = element.getAttributeAsInt("height");
    set->data = element.getAttribute("data");

    // A grid of 0 cells also makes `allow` return 0, so the count is tested first to tell a
    // refusal apart. A refused grid becomes empty, not smaller.
    if (const int64_t cellCount = int64_t{set->gridXCount} * set->gridYCount; cellCount > 0 && allow(cellCount) == 0) {
        set->gridXCount = set->gridYCount = 0;
    }
    const Numbers terrain(element.getAttribute("terrain"));
    // Comes after the check above, so that only a grid the budget has covered is allocated.
    set->terrain.assign(set->gridXCount, std::vector<int>(set->gridYCount));
    // `join` runs through one column after another, so y changes fastest in the list: in a grid of
    // 2 by 3, the number at position 4, counted from 0, lands at x 1, y 1.
    for (int i = 0; int& cell : set->terrain | std::views::join) {
        cell = terrain.intAt(i++);
    }

    readWorldObjects(element, *set);
    store(std::move(set));
}

}  // namespace vl
