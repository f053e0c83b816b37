#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "velorasoft/graphics/editor/EditorSets.h"

namespace vl {

/// A tile map placed in a world: the map set `id` of the image set `images`.
struct WorldObjectMap {
    int index = 0;
    std::string mapName;
    std::string id;
    std::string images;
    int x = 0;
    int y = 0;
    int priority = 0;
    std::string data;

    bool operator==(const WorldObjectMap&) const = default;
};

/// A sprite placed in a world: the sprite set `id` of the image set `images`.
struct WorldObjectSprite {
    int index = 0;
    std::string spriteName;
    std::string id;
    std::string images;
    int animation = 0;
    int frame = 0;
    int x = 0;
    int y = 0;
    int priority = 0;
    std::string data;

    bool operator==(const WorldObjectSprite&) const = default;
};

/// One image placed in a world: number `tile` of the image set `id`.
struct WorldObjectImage {
    int index = 0;
    std::string imageName;
    std::string id;
    int tile = 0;
    int anchor = 0;  ///< An `ImageAnchor`.
    int trans = 0;   ///< An `ImageTrans`.
    int x = 0;
    int y = 0;
    int priority = 0;
    std::string data;

    bool operator==(const WorldObjectImage&) const = default;
};

/// A point of a path network.
struct WorldObjectWaypoint {
    int index = 0;
    int x = 0;
    int y = 0;
    std::string pathData;
    std::set<int> links;  ///< The waypoints it leads to, as keys of the world's table, so that copies stay valid.

    bool operator==(const WorldObjectWaypoint&) const = default;
};

/// A rectangle of a world.
struct WorldObjectRegion {
    int index = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string data;

    bool operator==(const WorldObjectRegion&) const = default;
};

/// A trigger point.
struct WorldObjectEvent {
    int index = 0;
    int id = 0;
    std::string eventName;
    std::string eventFile;
    int x = 0;
    int y = 0;
    std::string data;

    bool operator==(const WorldObjectEvent&) const = default;
};

/// Where the editor has put a particle effect; `z` is its height above the ground.
struct WorldObjectPartical {
    std::string name;
    float x = 0;
    float y = 0;
    float z = 0;
    int templateId = 0;
};

/// A scene: a grid of terrain values and the objects placed on it, each kind keyed by the objects' indexes.
struct WorldSet : SetObject {
    using SetObject::SetObject;

    static constexpr int kBlockedTerrain = -1;

    int gridXCount = 0;
    int gridYCount = 0;
    int gridWidth = 0;
    int gridHeight = 0;
    int width = 0;
    int height = 0;
    std::map<int, WorldObjectSprite> sprites;
    std::map<int, WorldObjectMap> maps;
    std::map<int, WorldObjectImage> images;
    std::map<int, WorldObjectWaypoint> waypoints;
    std::map<int, WorldObjectRegion> regions;
    std::map<int, WorldObjectEvent> events;
    std::string data;
    std::vector<std::vector<int>> terrain;  ///< [x][y]

    /// `kBlockedTerrain` outside the grid.
    int getTerrainCell(int x, int y) const;

    /// Blocks a cell; does nothing outside the grid.
    void setTerrainCell(int x, int y);

private:
    bool containsCell(int x, int y) const;
};

}  // namespace vl
