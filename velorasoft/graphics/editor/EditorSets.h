#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// The records of an editor output file, exactly as the file gives them. World sets are in WorldSet.h.

namespace vl {

/// The number of live sets; they are built on loading threads too.
extern std::atomic<int> g_TotalSetObjectCount;

/// Base of the four kinds of set.
struct SetObject {
    int index = 0;
    std::string name;

    SetObject();
    SetObject(int setIndex, const std::string& setName);
    SetObject(const SetObject& other);
    SetObject& operator=(const SetObject&) = default;
    virtual ~SetObject();
};

/// A picture cut into numbered images.
struct ImagesSet : SetObject {
    using SetObject::SetObject;

    /// One image's rectangle in the picture, in pixels.
    struct Clip {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::string data;

        bool operator==(const Clip&) const = default;
    };

    std::string fileType;  ///< The picture's extension, without the dot.
    bool tile = false;     ///< Every image is a file of its own.
    bool group = false;
    std::vector<Clip> clips;
    std::string imageInfo;
    std::vector<std::string> appendLines;
    int splitSize = 0;  ///< Above 0, the picture is stored as square pieces of this many pixels.
    int fullWidth = 0;
    int fullHeight = 0;

    int getCount() const { return static_cast<int>(clips.size()); }
};

/// A tile map of several layers.
struct MapSet : SetObject {
    using SetObject::SetObject;

    /// A block type.
    struct CollisionPart {
        int used = 0;
        int mask = 0;
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        int width = 0;
        int height = 0;

        bool operator==(const CollisionPart&) const = default;
    };

    struct Cell {
        int tile = 0;
        int flip = 0;
        int flag = 0;

        bool operator==(const Cell&) const = default;
    };

    std::string imagesName;
    int xCount = 0;
    int yCount = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int layerCount = 0;
    std::vector<CollisionPart> collisionParts;
    std::vector<Cell> cells;  ///< By layer, then row, then column.
    std::vector<std::string> appendLines;

    size_t cellIndex(int layer, int x, int y) const { return (static_cast<size_t>(layer) * yCount + y) * xCount + x; }
};

/// What the four collision frames of an animation step are for.
enum CollisionRole : int { CD_MAP, CD_ATTACK, CD_DEFENCE, CD_EXTRA, CD_ROLE_COUNT };

/// An animated sprite built from the images of one image set.
struct SpriteSet : SetObject {
    using SetObject::SetObject;

    struct Part {
        float x = 0;
        float y = 0;
        float z = 0;
        int tile = 0;
        uint8_t trans = 0;
        float alpha = 0;
        float rotate = 0;
        float scaleX = 0;
        float scaleY = 0;
        float anchorX = 0;
        float anchorY = 0;

        bool operator==(const Part&) const = default;
    };

    struct CollisionPart {
        int mask = 0;
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;

        bool operator==(const CollisionPart&) const = default;
    };

    struct Step {
        int frame = 0;
        int collisionFrames[CD_ROLE_COUNT] = {};
        float alpha = 0;
        std::string text;

        bool operator==(const Step&) const = default;
    };

    struct Animation {
        std::string name;
        std::vector<Step> steps;

        bool operator==(const Animation&) const = default;
    };

    std::string imagesName;
    std::vector<Part> parts;
    bool complexMode = false;              ///< Parts are rotated and scaled about their centres.
    std::vector<std::vector<int>> frames;  ///< Indexes into `parts`.
    std::vector<CollisionPart> collisionParts;
    std::vector<std::vector<int>> collisionFrames;  ///< Indexes into `collisionParts`.
    std::vector<Animation> animations;
    std::vector<std::string> appendLines;  ///< The game reads "key=value" entries from these.

    /// Values of the n-th part of an animation step's frame; 0 when any index leads nowhere.
    int getPartImageIndex(int animation, int step, int part) const { return partAt(animation, step, part).tile; }
    uint8_t getPartTrans(int animation, int step, int part) const { return partAt(animation, step, part).trans; }
    float getPartX(int animation, int step, int part) const { return partAt(animation, step, part).x; }
    float getPartY(int animation, int step, int part) const { return partAt(animation, step, part).y; }

private:
    Part partAt(int animation, int step, int part) const;
};

}  // namespace vl
