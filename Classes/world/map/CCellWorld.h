#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "velorasoft/graphics/editor/WorldSet.h"
#include "velorasoft/graphics/node/VLNode.h"
#include "velorasoft/graphics/values/Shapes.h"

namespace vl {
class CCellMapDynamic;
class CellResource;
class CMapMeta;
class ParticleSystem;
class XMLNode;
}  // namespace vl

namespace velora {

/// Where everything above the ground stands: seven containers, drawn in order and culled against the camera.
///
/// A node's tag is the number of its container, so a node on this layer must not be retagged. A node whose tag names no
/// container is neither added nor removed.
class CCellWorldLayer : public vl::VLNode {
public:
    /// The last container is never drawn.
    static constexpr int kContainerCount = 7;
    static constexpr int kUnitContainer = 3;
    static constexpr int kAboveUnitsContainer = 4;

    /// Without a map, the camera has no limits.
    explicit CCellWorldLayer(vl::CMapMeta* map);

    void setCameraSize(float w, float h);
    void locateCamera(float x, float y);
    void moveCamera(float dx, float dy);
    /// The camera's top-left corner, in map pixels.
    engine::Point getMapCamera() const { return {camera_.x, camera_.y}; }
    const vl::Rectangle2D& getCamera() const { return camera_; }

    /// Into the container of its own tag, as deep as its y.
    void addWorldChild(engine::Node* node);
    void addWorldChild(engine::Node* node, int tag) { addWorldChild(node, -1, tag); }
    void addWorldChild(engine::Node* node, int z, int tag);
    void removeWorldChild(engine::Node* node);
    void moveWorldChild(engine::Node* node, engine::Point position);
    /// The container of that number, or null.
    engine::Node* getChildByProp(int tag) const { return getChildByTag(tag); }

    /// Draws the containers in order, and then, above the whole scene, the words over what stands in them: a unit's
    /// name and title (a boss's health bar), a portal's label, and an NPC's badge with them, so that neither a tree nor
    /// another unit's picture drawn after a unit lies across its name. They stay the children of what they stand over.
    void visit() override;
    /// Whether a child of what stands on this layer is drawn above the whole scene, as `visit` draws it.
    static bool isDrawnAboveTheScene(const engine::Node& child);
    /// Draws again, over what the scene has drawn since, those of the words that `visit` drew above the scene in this
    /// very frame of which `again` says so, where and in the order in which it drew them: a name under a shade laid
    /// over the world then reads as it does without the shade. Draws nothing in a frame in which the layer drew none.
    void drawWordsAgain(const std::function<bool(const engine::Node& word)>& again);

private:
    bool isInView(const engine::Node& node) const;
    /// Draws a word held back from the containers where its holder places it on this layer, as `visit` placed it.
    void drawWord(engine::Node& word, const engine::Node& holder) const;

    engine::Weak<vl::CMapMeta> map_;
    vl::Rectangle2D camera_;
    /// The words held back from the containers in the frame being drawn, each with what it stands over; kept so that
    /// a frame allocates nothing, and until the next frame is drawn, for `drawWordsAgain`.
    std::vector<std::pair<engine::Node*, engine::Node*>> wordsAbove_;
    /// The frame in which `wordsAbove_` was drawn, and the layer's transform then.
    unsigned wordsFrame_ = 0;
    glm::mat4 wordsTransform_{1.0f};
};

/// The scene of one loaded map: its tiles, the world layer above them, its blocked cells and its particle effects.
class CCellWorld : public vl::VLNode {
public:
    /// Whether the tile layers built from now on drop the textures that leave the camera.
    static inline bool IS_TILE_DYNAMIC = true;

    CCellWorld();
    ~CCellWorld() override;

    using VLNode::init;
    virtual bool init(vl::CellResource* resource, const vl::WorldSet& worldSet);

    // Null when the object's art is missing, and for the two kinds that are not drawn.
    virtual vl::VLNode* createWorldObject(const vl::WorldObjectSprite& object);
    virtual vl::VLNode* createWorldObject(const vl::WorldObjectImage& object);
    virtual vl::VLNode* createWorldObject(const vl::WorldObjectWaypoint&) { return nullptr; }
    virtual vl::VLNode* createWorldObject(const vl::WorldObjectRegion&) { return nullptr; }

    vl::CellResource* getCellResource() const { return resource_; }
    const vl::WorldSet& getWorldSet() const { return worldSet_; }
    CCellWorldLayer* getCurrentLayer() const { return layer_; }

    void setCameraSize(float w, float h);
    void locateCamera(float x, float y);
    void moveCamera(float dx, float dy);

    void addWorldChild(engine::Node* node) { layer_->addWorldChild(node); }
    void addWorldChild(engine::Node* node, int z, int tag) { layer_->addWorldChild(node, z, tag); }
    void removeWorldChild(engine::Node* node) { layer_->removeWorldChild(node); }
    void moveWorldChild(engine::Node* node, engine::Point position) { layer_->moveWorldChild(node, position); }

    /// Cells outside the grid are blocked.
    bool isBlock(int x, int y) const;
    /// The path finder does not learn of it.
    void setBlock(int x, int y, int w, int h);

    /// Places the effects of the editor's scene file, unless some are there.
    void loadParticalPosition(unsigned sceneId);
    /// Levels are 1 to 3. Any other, or a type that the scene lacks, only hides the weather.
    void changeWeatherEffects(const std::string& type, uint8_t level);
    void changeWeatherEffects(bool show, const std::string& type, uint8_t level);
    void setShowWeather(bool show);
    void setShowMapEffect(bool show);

    /// The objects that the editor placed.
    void setOtherImageVisible(bool visible);
    /// They stay on the map.
    void clearOtherImage() { otherImages_.clear(); }

    void visit() override;

private:
    using Effects = std::vector<engine::Ref<vl::ParticleSystem>>;

    template <class Objects>
    void placeObjects(const Objects& objects);
    void loadEffect(const vl::XMLNode& element, bool showMapEffects);
    bool placeEffect(const vl::WorldObjectPartical& placement, bool visible, Effects& effects);

    vl::WorldSet worldSet_;
    engine::Weak<vl::CellResource> resource_;
    CCellWorldLayer* layer_ = nullptr;
    vl::CCellMapDynamic* tiles_ = nullptr;
    /// By type; each effect of the editor is there three times in a row, once for each level.
    std::map<std::string, Effects> weatherEffects_;
    Effects mapEffects_;
    std::vector<engine::Ref<engine::Node>> otherImages_;
    std::string weatherType_;
    uint8_t weatherLevel_ = 0;
};

}  // namespace velora
