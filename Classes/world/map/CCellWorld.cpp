/*
 * Builds the drawable scene of a map from the editor's world set, and manages its camera, blocked
 * cells and particle effects. init has to run first, as it makes the world layer that the other
 * methods use without a check. Placed images and sprites are tagged with a container number before
 * they go onto that layer, while effects come later from a separate scene file. Weather effects
 * are kept in groups of three, and a level shows that many of each group.
 */
#include "Classes/world/map/CCellWorld.h"

#include "Classes/app/config/GameSetData.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/render/GlState.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/graphics/draw/ITiles.h"
#include "velorasoft/graphics/editor/CellResource.h"
#include "velorasoft/graphics/map/CCellMap.h"
#include "velorasoft/graphics/map/CMapMeta.h"
#include "velorasoft/graphics/particle/ParticleSystem.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"
#include "velorasoft/graphics/sprite/WorldNodes.h"

namespace velora {
namespace {

constexpr int kBlockBits = 0x00FF0000;
constexpr size_t kWeatherLevels = 3;

/// Priority 0 stands among the units; the others skip the container on either side of them.
int containerOf(int priority) {
    // Priority 0 gives 3, 1 gives 5 and 2 gives 6; -1 gives 1 and -2 gives 0. Containers 2 and 4
    // are thus never chosen, and priorities beyond 2 either way name no container.
    return CCellWorldLayer::kUnitContainer + priority + (priority > 0) - (priority < 0);
}

std::string childText(const vl::XMLNode& element, std::string_view name) {
    const vl::XMLNode* child = element.findChild(name);
    return child ? child->getValue() : std::string();
}

vl::WorldObjectPartical readPlacement(const vl::XMLNode& element) {
    return {.name = childText(element, "name"),
            .x = vl::stringToFloat(childText(element, "x")),
            .y = vl::stringToFloat(childText(element, "y")),
            .z = vl::stringToFloat(childText(element, "z")),
            .templateId = vl::stringToInt(childText(element, "template__effect__id"))};
}

// The tag must be set before the node reaches addWorldChild, which picks the container by it.
vl::VLNode* placed(vl::VLNode* node, int priority) {
    node->setTag(containerOf(priority));
    engine::log("x=%f,y=%f,tag=%d", node->getPositionX(), node->getPositionY(), node->getTag());
    return node;
}

}  // namespace

// Defined here, where the types that the header only declares are complete.
CCellWorld::CCellWorld() = default;
CCellWorld::~CCellWorld() = default;

bool CCellWorld::init(vl::CellResource* resource, const vl::WorldSet& worldSet) {
    resource_ = resource;
    worldSet_ = worldSet;

    vl::CMapMeta* lastMap = nullptr;
    for (const auto& [index, object] : worldSet_.maps) {
        vl::CMapMeta* map = resource->getMapMeta(object.images, object.id);
        if (!map) {
            continue;
        }
        lastMap = map;
        // The first map whose data is found supplies the tiles; later ones only change lastMap,
        // which limits the camera.
        if (!tiles_) {
            tiles_ = engine::make<vl::CCellMapDynamic>(map, worldSet_.width, worldSet_.height);
            tiles_->dynamic = IS_TILE_DYNAMIC;
            addChild(tiles_, 0, 0);
        }
    }

    // Made before any object is placed, since placeObjects adds to it. It is made even when no map
    // was found, and joins the scene after the tiles so as to be drawn over them.
    layer_ = engine::make<CCellWorldLayer>(lastMap);
    placeObjects(worldSet_.images);
    placeObjects(worldSet_.sprites);
    placeObjects(worldSet_.waypoints);
    placeObjects(worldSet_.regions);
    addChild(layer_);
    return true;
}

template <class Objects>
void CCellWorld::placeObjects(const Objects& objects) {
    for (const auto& [index, object] : objects) {
        // Objects without art, waypoints and regions give null and are passed over.
        if (vl::VLNode* node = createWorldObject(object)) {
            otherImages_.emplace_back(node);
            addWorldChild(node);
        }
    }
}

vl::VLNode* CCellWorld::createWorldObject(const vl::WorldObjectSprite& object) {
    // The resource is held weakly and may be gone by now; the object is then treated like one
    // without art.
    vl::CSpriteMeta* meta = resource_ ? resource_->getSpriteMeta(object.images, object.id) : nullptr;
    if (!meta) {
        return nullptr;
    }
    auto* sprite = engine::make<vl::CCellWorldSprite>(meta, object);
    sprite->mBlendMode = vl::BLEND_ALPHA;
    vl::CCD bounds;
    meta->getVisibleBounds(bounds);
    // The bounds are edges, while the rectangle wants an origin and a size: left 10 and right 50
    // give a width of 40.
    sprite->setRect({bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top});
    return placed(sprite, object.priority);
}

vl::VLNode* CCellWorld::createWorldObject(const vl::WorldObjectImage& object) {
    vl::ITiles* images = resource_ ? resource_->getImages(object.id) : nullptr;
    // A tile number that is not active in the image set makes no node.
    if (!images || !images->isActive(object.tile)) {
        return nullptr;
    }
    return placed(engine::make<vl::CCellWorldImage>(images, object), object.priority);
}

// Has no effect after clearOtherImage, which empties the list while the nodes stay on the map.
void CCellWorld::setOtherImageVisible(bool visible) {
    for (const auto& image : otherImages_) {
        image->setVisible(visible);
    }
}

// The layer and the tiles each keep a camera, so every camera change goes to both, or the ground
// would slide under the units. Only the tiles may be absent.
void CCellWorld::setCameraSize(float w, float h) {
    layer_->setCameraSize(w, h);
    if (tiles_) {
        tiles_->setCameraSize(w, h);
    }
}

void CCellWorld::locateCamera(float x, float y) {
    layer_->locateCamera(x, y);
    if (tiles_) {
        tiles_->locateCamera(x, y);
    }
}

void CCellWorld::moveCamera(float dx, float dy) {
    layer_->moveCamera(dx, dy);
    if (tiles_) {
        tiles_->moveCamera(dx, dy);
    }
}

bool CCellWorld::isBlock(int x, int y) const {
    // Any bit of the block byte is enough here: 0x00010000 blocks, though the path finder takes
    // only a full 0xFF for a wall.
    return (worldSet_.getTerrainCell(x, y) & kBlockBits) != 0;
}

// Covers w columns and h rows from the given cell: (4, 6, 2, 3) sets columns 4 and 5 in rows 6 to
// 8. A width or height of 0 changes nothing.
void CCellWorld::setBlock(int x, int y, int w, int h) {
    for (int column = x; column < x + w; ++column) {
        for (int row = y; row < y + h; ++row) {
            worldSet_.setTerrainCell(column, row);
        }
    }
}

void CCellWorld::loadParticalPosition(unsigned sceneId) {
    // Without this a second call would place each effect twice.
    if (!mapEffects_.empty() || !weatherEffects_.empty()) {
        return;
    }
    const auto document =
        vl::XMLNode::parseFromFile(vl::stringFormat("vista2d/project.vista2d.save/scenes/{0%d}.xml", sceneId));
    const vl::XMLNode* scene = document ? document->findChild("com.tessel.rpg.scene.Scene") : nullptr;
    const vl::XMLNode* units = scene ? scene->findChild("scene__units") : nullptr;
    // A file that is missing or lacks these elements leaves the map without effects and reports
    // nothing.
    if (!units) {
        return;
    }
    const bool showMapEffects = GameSetData::getInstance()->isShowWorldMapEffect();
    for (const auto& unit : units->children()) {
        if (unit->getName() == "com.tessel.rpg.scene.Effect") {
            loadEffect(*unit, showMapEffects);
        }
    }
    engine::log("### parse xml file");
}

void CCellWorld::loadEffect(const vl::XMLNode& element, bool showMapEffects) {
    const std::string id = childText(element, "id");
    const vl::WorldObjectPartical placement = readPlacement(element);
    // This prefix is tested first, so SceneEffect_1 is a map effect despite its underscore. An id
    // such as Rain_2 is stored under Rain, and one with neither is skipped.
    if (id.starts_with("SceneEffect")) {
        placeEffect(placement, showMapEffects, mapEffects_);
    } else if (const size_t typeEnd = id.find('_'); typeEnd != std::string::npos) {
        Effects& effects = weatherEffects_[id.substr(0, typeEnd)];
        for (size_t level = 0; level < kWeatherLevels; ++level) {
            // The three copies start hidden until a weather change shows them. They must stay next
            // to each other, as changeWeatherEffects tells the levels apart by index.
            if (!placeEffect(placement, false, effects)) {
                break;
            }
        }
    }
}

bool CCellWorld::placeEffect(const vl::WorldObjectPartical& placement, bool visible, Effects& effects) {
    vl::ParticleSystem* effect = MyResourceManager::getInstance()->createEffect(placement.templateId);
    if (!effect) {
        return false;
    }
    if (placement.z != 0) {
        engine::log("need set");
    }
    // The height raises the picture, while the depth stays that of the ground beneath it.
    effect->setPosition(placement.x, placement.y);
    effect->offset.y = -placement.z;
    engine::Rect bounds = effect->getRect();
    // The rectangle moves up with the picture. An effect at y 300 with height 40 is drawn 40
    // higher but sorted among the units at 300.
    bounds.origin.y -= placement.z;
    effect->setRect(bounds);
    effect->setVisible(visible);
    effects.emplace_back(effect);
    addWorldChild(effect, static_cast<int>(placement.y), CCellWorldLayer::kUnitContainer);
    return true;
}

void CCellWorld::changeWeatherEffects(const std::string& type, uint8_t level) {
    changeWeatherEffects(GameSetData::getInstance()->isShowMapWeatherEffect(), type, level);
}

void CCellWorld::changeWeatherEffects(bool show, const std::string& type, uint8_t level) {
    // The old weather is hidden before the new one is checked, so an unknown type or level still
    // clears the sky.
    if (const auto current = weatherEffects_.find(weatherType_); current != weatherEffects_.end()) {
        for (const auto& effect : current->second) {
            effect->setVisible(false);
        }
    }
    const auto next = weatherEffects_.find(type);
    if (next == weatherEffects_.end() || level < 1 || level > kWeatherLevels) {
        return;
    }
    // Recorded even when show is false, so that setShowWeather can bring up this weather later.
    weatherType_ = type;
    weatherLevel_ = level;
    for (size_t index = 0; index < next->second.size(); ++index) {
        // Level 2 shows the first two copies of each group: with two placed effects, indices 0, 1,
        // 3 and 4 appear while 2 and 5 stay hidden.
        next->second[index]->setVisible(show && index % kWeatherLevels < level);
    }
}

void CCellWorld::setShowWeather(bool show) {
    // Passes the stored type by reference, so the assignment inside is to itself and changes
    // nothing.
    changeWeatherEffects(show, weatherType_, weatherLevel_);
}

void CCellWorld::setShowMapEffect(bool show) {
    for (const auto& effect : mapEffects_) {
        effect->setVisible(show);
    }
}

void CCellWorld::visit() {
    // The blend function is global GL state that earlier drawing may have changed, so it is set
    // before the children are drawn.
    engine::gl::setBlendFunc({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    VLNode::visit();
}

}  // namespace velora
