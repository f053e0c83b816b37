#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/scene/Node.h"

namespace velora {

class A_Star;
class CCellWorld;
class MapPortalData;

/// The current map under the world layer: its scene, camera, blocked tiles and portals.
///
/// The node is flipped, so map pixels count from the top-left corner, y down; text on the map must be flipped back.
/// Until a scene is loaded the map has no size, is blocked everywhere and takes no nodes.
class GameMap : public engine::Node {
public:
    static constexpr int kTileSize = 32;

    static GameMap* create() { return engine::create<GameMap>(); }

    GameMap();
    ~GameMap() override;

    /// Replaces the scene with the world `id` of the scene file `name`. When that is missing, it reports it, asks for
    /// the login scene and answers false.
    bool loading(const std::string& name, const std::string& id);
    /// For a view of its own size, in place of the screen.
    bool loading(const std::string& name, const std::string& id, engine::Size size);
    void mapRelease() {}

    CCellWorld* getMap() const { return world_; }
    /// The picture for the small map.
    const std::string& getScaleMapPath() const { return scaleMapPath_; }

    // Sizes and coordinates

    float getMapTileWidth() const { return kTileSize; }
    float getMapTileHeight() const { return kTileSize; }
    float getMapTileWidthNum() const;
    float getMapTileHeightNum() const;
    float getMapWidth() const;
    float getMapHeight() const;

    static int coordinateToTileWidth(float x);
    static int coordinateToTileHeight(float y) { return coordinateToTileWidth(y); }
    /// A tile's left edge and its lower edge.
    static float tileToCoordinateWidth(int column) { return static_cast<float>(column) * kTileSize; }
    static float tileToCoordinateHeight(int row) { return (static_cast<float>(row) + 1) * kTileSize; }
    static engine::Point getTileXY(engine::Point tile);
    static float getScreenY(float y) { return y; }
    /// From the map node's own space.
    engine::Point coordinateToTile(engine::Point point) const;
    engine::Point screenToMapCoordinate(engine::Point point) const { return point - layerPosition(); }
    engine::Point mapToScreenCoordinate(engine::Point point) const { return point + layerPosition(); }

    // The camera

    engine::Point getCameraMiddle() const;
    /// The camera's corner when it is centred on the point, as far as the map allows.
    engine::Point getWillCamera(engine::Point centre) const;
    void setCamera(engine::Point centre);
    void moveCamera(engine::Point, float, float) {}
    /// The visible part of the map, as multiples of the view's size.
    void changeCameraPercentage(float x, float y) { cameraPercentage_ = {x, y}; }
    /// With the scale that is in force, not even the camera moves.
    void scaleMap(float scale, engine::Point centre);
    float getMapScale() const { return mapScale_; }
    void setMapScale(float scale) { mapScale_ = scale; }
    engine::Point getCurrSetCameraPos() const { return lastCameraPoint_; }
    void setCurrSetCameraPos(engine::Point point) { lastCameraPoint_ = point; }

    // Nodes on the map. Their tag becomes the number of their container.

    /// Layers are -3 to 3; units stand on 0.
    void addSprite(engine::Node* node, int z, int layer);
    /// Containers are 0 to 6; units stand in 3. The node is as deep as its y.
    void addSprite(engine::Node* node, int container);
    void setSpiritPosition(engine::Node* node, engine::Point position);

    // Walking

    bool isBlock(int column, int row) const;
    /// Finds the units' ways on this map again, after a map of a scripted world has been shown.
    void restorePathFinder() const;
    /// How far a move gets, first across and then up or down, before a blocked tile.
    engine::Point moveTo(engine::Point from, engine::Point to) const;

    // Portals

    void parsePortal();
    void showProtal(const MapPortalData* portal);
    void showPortalByIdName(const std::string& idName);
    void addPortalEffect(engine::Point point, const std::string& name, const std::string& text, uint32_t colour);
    void addPortalEffect2(engine::Point point, const std::string& name, const std::string& text, uint32_t colour,
                          bool popIn, bool visible);
    /// Slides the names of the portals that stand on `screen` (in screen points) sideways, as far as half their width,
    /// so that a portal at the edge of the screen shows where it leads whole rather than cut, and raises them above
    /// `keepClear`, the hero with the texts over his head, while they would lie on it: the names of a portal that he
    /// stands at would cross him, or he them. Where they would lie under one of the `hud`'s parts, they move down just
    /// clear of it while that keeps them over the portal.
    void keepPortalNamesOn(const engine::Rect& screen, const engine::Rect& keepClear,
                           std::span<const engine::Rect> hud = {});
    /// Whether the text is one of the names that a portal of this map shows.
    bool isPortalName(const engine::Node& text) const;

    // See `CCellWorld`.
    void changeWeatherEffects(const std::string& type, uint8_t level);
    void setShowWeather(bool show);
    void setShowMapEffect(bool show);
    void setOtherImageVisible(bool visible);

    /// Makes the map fill a view of that size.
    void setContentSize(const engine::Size& size) override;
    void visit() override;
    void onEnter() override;

private:
    bool loadScene(const std::string& name, const std::string& id);
    /// A map whose scene is missing leads back to the login once its world has been built: at once, the world that is
    /// being built would make the stores of a login that has ended.
    void leaveForTheLogin(float);
    void finishLoading(CCellWorld* previous);
    void flipAt(float height);
    void placeOnScreen();
    /// The scale at which the map is drawn: the one asked for, or as much more as a map smaller than the view needs to
    /// cover it, at any shape of screen, so that no band of nothing shows beside it.
    float shownScale(float asked) const;
    /// Draws the map at the shown scale of `mapScale_`, with the camera's size and the visible share to match.
    void applyScale();
    engine::Point layerPosition() const;
    engine::Size visibleSize() const;

    std::unique_ptr<A_Star> pathFinder_;
    CCellWorld* world_ = nullptr;
    engine::Point cameraPercentage_{1, 1};
    std::string scaleMapPath_;
    engine::Size viewSize_;
    float mapScale_ = 1;
    engine::Point lastCameraPoint_;
    /// Whether the map covers the screen rather than a view of its own size.
    bool fitsScreen_ = false;
    /// The portals shown on this map, each holding its name and status lines.
    std::vector<engine::Weak<engine::Node>> portals_;
};

}  // namespace velora
