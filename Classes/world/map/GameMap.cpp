/*
 * Owns the scene of the current map and turns requests in map pixels into calls on its world.
 * Loading builds the world, fits it to the screen or to a given view, then makes the path finder
 * and the portals and drops the previous world. The scale, the view's size and the visible share
 * are kept in step by applyScale, and the camera's limits are worked out from them, so the scale
 * has to be settled before the camera is placed. Most calls do nothing, or give zero sizes, while
 * there is no world.
 */
#include "Classes/world/map/GameMap.h"

#include <algorithm>
#include <cmath>

#include "Classes/app/MainController.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/StoryExecutor.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/map/A_Star.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/weather/WeatherManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/MyResInfo.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

/// Further than any map reaches, and safe to turn into an int.
constexpr float kFarTiles = 1e6f;

// Turns a centre into the camera's near edge, held on the map: with 800 visible of 2000, a centre
// of 1900 would give 1500 and is held at 1200.
float cameraEdge(float centre, float visible, float map) {
    const float edge = centre - visible * 0.5f;
    return edge < 0 ? 0 : std::min(edge, map - visible);
}

// The last pixel is size - 1, so a target on the far border still falls into the last tile.
float keepOnMap(float value, float size) {
    return value >= size ? size - 1 : std::max(value, 0.f);
}

/// Goes along one axis a tile at a time, and stops a pixel short of the first tile that is blocked.
template <class IsBlocked>
float slide(float from, float to, IsBlocked isBlocked) {
    const int direction = to < from ? -1 : 1;
    for (float at = from; at != to;) {
        // Steps of one tile at most cannot leap over a blocked tile, and the clamp to the target
        // lets the loop end on an exact comparison.
        at = direction < 0 ? std::max(at - GameMap::kTileSize, to) : std::min(at + GameMap::kTileSize, to);
        if (const int tile = GameMap::coordinateToTileWidth(at); isBlocked(tile)) {
            // Going right from 40 into blocked tile 4 gives 128 - 1 = 127; going left into blocked
            // tile 3 gives 128 + 1 = 129. Both results lie in the free tile next to the blocked
            // one.
            return GameMap::tileToCoordinateWidth(direction < 0 ? tile + 1 : tile) - static_cast<float>(direction);
        }
    }
    return to;
}

}  // namespace

GameMap::GameMap() = default;

GameMap::~GameMap() {
    engine::log("release GameMap");
}

bool GameMap::loading(const std::string& name, const std::string& id) {
    // Remembered before loadScene replaces world_; if the load fails, world_ is untouched and the
    // old scene stays up.
    CCellWorld* previous = world_;
    if (!loadScene(name, id)) {
        return false;
    }
    fitsScreen_ = true;
    placeOnScreen();
    finishLoading(previous);
    return true;
}

bool GameMap::loading(const std::string& name, const std::string& id, engine::Size size) {
    CCellWorld* previous = world_;
    if (!loadScene(name, id)) {
        return false;
    }
    // Set ahead of applyScale, which measures the map against this view.
    viewSize_ = size;
    setContentSize(size);
    // A map smaller than the view it is shown in covers it, at the scale asked or none.
    applyScale();
    finishLoading(previous);
    return true;
}

bool GameMap::loadScene(const std::string& name, const std::string& id) {
    const std::string folder = "vista2d/scene/" + name + "/output/";
    vl::CellResource* resource = MyResourceManager::getInstance()->addResource(folder + "scene.xml.bin", true);
    const vl::WorldSet* worldSet = resource ? resource->getSetWorld(id) : nullptr;
    if (!worldSet) {
        engine::logWarning("the scene %s is missing, or has no world %s", name.c_str(), id.c_str());
        scheduleOnce(&GameMap::leaveForTheLogin, 0);
        return false;
    }
    if (auto* info = dynamic_cast<ui::MyResInfo*>(resource)) {
        info->keep = true;
    }
    scaleMapPath_ = folder + "scale.png";
    flipAt(engine::Director::instance().getWinSize().height);

    world_ = engine::make<CCellWorld>();
    world_->init(resource, *worldSet);
    addChild(world_);
    world_->loadParticalPosition(vl::stringToInt(id));
    return true;
}

void GameMap::leaveForTheLogin(float) {
    MainController::getInstance()->backToLoginScene(MainController::kHomePage);
}

void GameMap::placeOnScreen() {
    viewSize_ = ui::UEEditDecode::getRealUsedScreenSize();
    world_->setCameraSize(viewSize_.width, viewSize_.height);
    // No map is drawn smaller than the view (see `shownScale`), so none is centred in it between two bands of nothing.
    world_->setPosition(ui::UEEditDecode::getRealZeroPositon());
}

float GameMap::shownScale(float asked) const {
    const float width = getMapWidth();
    const float height = getMapHeight();
    // Without a world the size is zero, and the divisions below would have no meaningful result.
    if (width <= 0 || height <= 0) {
        return asked;
    }
    // The larger ratio wins so that both sides are covered: a view of 1280 by 720 on a map of 1000
    // by 900 gives 1.28 and 0.8, so a map asked for at 1 is drawn at 1.28.
    return std::max({asked, viewSize_.width / width, viewSize_.height / height});
}

// mapScale_ keeps the scale that was asked for, so a later change of view can work out the shown
// one afresh. The camera is measured in map pixels and shrinks as the scale grows: at 1.28, a view
// 1280 wide sees 1000 pixels of map.
void GameMap::applyScale() {
    const float shown = shownScale(mapScale_);
    world_->setScale(shown);
    world_->setCameraSize(viewSize_.width / shown, viewSize_.height / shown);
    changeCameraPercentage(1 / shown, 1 / shown);
}

void GameMap::finishLoading(CCellWorld* previous) {
    const vl::WorldSet& grid = world_->getWorldSet();
    // Built from this world's own grid and terrain, so each load needs a new one.
    pathFinder_ = std::make_unique<A_Star>(grid.gridXCount, grid.gridYCount, grid.terrain);
    engine::log("a star initialized");

    if (const StoryExecutor* story = MainController::userData ? MainController::userData->getStoryExecutor() : nullptr;
        !story || !story->isChangeMap()) {
        parsePortal();
    }

    // The old world goes last, once the new one is in place.
    if (previous) {
        previous->setVisible(false);
        removeChild(previous);
    }
}

// The mirrored node has to be raised by the full height to stay in view: with a height of 720, map
// y 100 lands 620 above the bottom.
void GameMap::flipAt(float height) {
    setScaleY(-1);
    setPosition(0, height);
}

void GameMap::setContentSize(const engine::Size& size) {
    // Stops visit() from stretching a map with its own size back to the screen.
    fitsScreen_ = false;
    Node::setContentSize(size);
    flipAt(size.height);
    if (world_) {
        world_->setPosition(0, 0);
        world_->setCameraSize(size.width, size.height);
    }
}

void GameMap::visit() {
    // The window can change size while a map is shown; the map then covers the new screen, bands included.
    if (fitsScreen_ && world_ && ui::UEEditDecode::getRealUsedScreenSize() != viewSize_) {
        // The order matters: placeOnScreen takes the new view and sets an unscaled camera,
        // applyScale corrects it for the scale, and only then can the camera be centred again
        // within the new limits.
        placeOnScreen();
        applyScale();
        setCamera(lastCameraPoint_);
    }
    Node::visit();
}

void GameMap::onEnter() {
    Node::onEnter();
    // The player's record has to exist before the map enters a scene, because the weather is read
    // from it here.
    const UserData& record = *MainController::userData;
    WeatherManager::getInstance()->changeWeather(record.getSceneWeather(), record.getSceneWLevel());
}

float GameMap::getMapTileWidthNum() const {
    return world_ ? static_cast<float>(world_->getWorldSet().gridXCount) : 0;
}

float GameMap::getMapTileHeightNum() const {
    return world_ ? static_cast<float>(world_->getWorldSet().gridYCount) : 0;
}

float GameMap::getMapWidth() const {
    return world_ ? static_cast<float>(world_->getWorldSet().width) : 0;
}

float GameMap::getMapHeight() const {
    return world_ ? static_cast<float>(world_->getWorldSet().height) : 0;
}

int GameMap::coordinateToTileWidth(float x) {
    // Limited before the cast, since turning a float beyond the int range is undefined; a NaN
    // comes out as -kFarTiles. The cast cuts towards zero, so 70 is tile 2, and -10 still counts
    // as tile 0.
    return static_cast<int>(std::fmin(std::fmax(x / kTileSize, -kFarTiles), kFarTiles));
}

// Gives the left and lower edge, y counting down: tile (2, 3) becomes (64, 128).
engine::Point GameMap::getTileXY(engine::Point tile) {
    return {std::trunc(tile.x) * kTileSize, (std::trunc(tile.y) + 1) * kTileSize};
}

engine::Point GameMap::coordinateToTile(engine::Point point) const {
    const engine::Point local = world_ ? point - world_->getPosition() : point;
    return {static_cast<float>(coordinateToTileWidth(local.x)), static_cast<float>(coordinateToTileHeight(local.y))};
}

engine::Point GameMap::layerPosition() const {
    return world_ ? world_->getCurrentLayer()->getPosition() : engine::Point();
}

engine::Size GameMap::visibleSize() const {
    return {viewSize_.width * cameraPercentage_.x, viewSize_.height * cameraPercentage_.y};
}

engine::Point GameMap::getCameraMiddle() const {
    const engine::Size visible = visibleSize();
    const engine::Point corner = world_ ? world_->getCurrentLayer()->getMapCamera() : engine::Point();
    // Truncated in the same way as the half view in CameraFocusData, so both agree on where the
    // middle is.
    return corner + engine::Point(std::trunc(visible.width), std::trunc(visible.height)) * 0.5f;
}

engine::Point GameMap::getWillCamera(engine::Point centre) const {
    const engine::Size visible = visibleSize();
    return {cameraEdge(centre.x, visible.width, getMapWidth()), cameraEdge(centre.y, visible.height, getMapHeight())};
}

void GameMap::setCamera(engine::Point centre) {
    // Keeps the centre as requested, before the map's edges limit it, so that visit() can aim at
    // it again when the view changes.
    lastCameraPoint_ = centre;
    if (world_) {
        const engine::Point corner = getWillCamera(centre);
        world_->locateCamera(corner.x, corner.y);
    }
}

void GameMap::scaleMap(float scale, engine::Point centre) {
    if (!world_ || scale == mapScale_) {
        return;
    }
    mapScale_ = scale;
    applyScale();
    setCamera(centre);
}

void GameMap::addSprite(engine::Node* node, int z, int layer) {
    if (world_) {
        // Shifts layers -3 to 3 onto containers 0 to 6.
        world_->addWorldChild(node, z, layer + CCellWorldLayer::kUnitContainer);
    }
}

void GameMap::addSprite(engine::Node* node, int container) {
    if (world_ && node) {
        world_->addWorldChild(node, static_cast<int>(node->getPositionY()), container);
    }
}

void GameMap::setSpiritPosition(engine::Node* node, engine::Point position) {
    if (world_) {
        world_->moveWorldChild(node, position);
    }
}

bool GameMap::isBlock(int column, int row) const {
    // With no world everything is blocked, so nothing can walk before a scene is there.
    return !world_ || world_->isBlock(column, row);
}

void GameMap::restorePathFinder() const {
    if (pathFinder_) {
        pathFinder_->makeCurrent();
    }
}

engine::Point GameMap::moveTo(engine::Point from, engine::Point to) const {
    const int row = coordinateToTileHeight(from.y);
    // Across is tested along the starting row, and down along the column actually reached. A
    // diagonal move into a wall thus slides along it instead of stopping dead.
    const float x = slide(from.x, keepOnMap(to.x, getMapWidth()), [&](int tile) { return isBlock(tile, row); });
    const int column = coordinateToTileWidth(x);
    const float y = slide(from.y, keepOnMap(to.y, getMapHeight()), [&](int tile) { return isBlock(column, tile); });
    return {x, y};
}

// Like the three setters below, this is dropped rather than kept for later when no world is
// loaded.
void GameMap::changeWeatherEffects(const std::string& type, uint8_t level) {
    if (world_) {
        world_->changeWeatherEffects(type, level);
    }
}

void GameMap::setShowWeather(bool show) {
    if (world_) {
        world_->setShowWeather(show);
    }
}

void GameMap::setShowMapEffect(bool show) {
    if (world_) {
        world_->setShowMapEffect(show);
    }
}

void GameMap::setOtherImageVisible(bool visible) {
    if (world_) {
        world_->setOtherImageVisible(visible);
    }
}

}  // namespace velora
