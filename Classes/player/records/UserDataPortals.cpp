/*
 * Reads a map's scene file for its portals, its scene id and, in single mode or a demo story, its
 * scene resource. parserMapConfig walks the units, readPortal turns a matching one into a
 * MapPortalData, and describeTarget opens the target map's own file for its name and whether
 * fighting is allowed there. Missing files and elements come out of find as null, so a path needs
 * one check at its end. The nodes belong to the parsed file, which must stay alive while they are
 * used.
 */
#include "Classes/player/records/UserData.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "Classes/app/config/PublicConst.h"
#include "Classes/player/records/MapPortalData.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/documents/XMLNode.h"

namespace velora {
namespace {

using vl::XMLNode;

// The scene editor names its elements after its own classes.
constexpr std::string_view kScene = "com.tessel.rpg.scene.Scene";
constexpr std::string_view kPortal = "com.tessel.rpg.scene.Immutable";
constexpr std::string_view kDisplayAbility = "com.tessel.rpg.scene.ability.ImmutableDisplay";
constexpr std::string_view kTransportAbility = "com.tessel.rpg.scene.ability.ActorTransport";
constexpr std::string_view kSceneProperties = "com.tarvo3.vista2d.Tarvo3SceneAbilityManager_-TarvoIIIProp";

std::unique_ptr<XMLNode> parseSceneFile(int mapId) {
    return XMLNode::parseFromFile(engine::format("vista2d/project.vista2d.save/scenes/%d.xml", mapId));
}

/// Null if `node` or any step of the path is missing.
const XMLNode* find(const XMLNode* node, std::initializer_list<std::string_view> path) {
    for (const std::string_view name : path) {
        node = node != nullptr ? node->findChild(name) : nullptr;
    }
    return node;
}

int16_t coordinateOf(const XMLNode* element) {
    constexpr float kLimit = 1e9f;  // keeps the conversion defined
    const float value = element != nullptr ? element->getValueAsFloat() : 0;
    // NaN and sizes of 1e9 or more fail the comparison and give 0, as does a missing element; 12.9
    // is cut to 12. Values under the limit fit in 32 bits, whereas converting a float that doesn't
    // fit is undefined.
    return std::abs(value) < kLimit ? static_cast<int16_t>(static_cast<int32_t>(value)) : 0;
}

void describeTarget(MapPortalData& portal, int mapId) {
    // Set before the file is looked at, so the portal knows its target's id even if that map has
    // no file.
    portal.setMapId(static_cast<int16_t>(mapId));
    const auto file = parseSceneFile(mapId);
    // A target without a name is taken for unknown, whatever else its file says.
    const XMLNode* name = find(file.get(), {kScene, "name"});
    if (name == nullptr) {
        return;
    }
    portal.setMapName(name->getValue());
    // Without this element the portal keeps the true that readPortal gave it.
    if (const XMLNode* safe = find(file.get(), {kScene, "abilities", kSceneProperties, "is__safe"})) {
        portal.setMapCanPK(!safe->getValueAsBool());
    }
}

engine::Ref<MapPortalData> readPortal(const XMLNode* unit) {
    auto portal = engine::makeRef<MapPortalData>();
    // These defaults come first because describeTarget may return early, and isn't called at all
    // for a unit without a transport target.
    portal->setMapCanPK(true);
    portal->setMapName("UnknowName");
    if (const XMLNode* name = unit->findChild("name")) {
        portal->setIdName(name->getValue());
    }
    portal->addPortalCoord(coordinateOf(unit->findChild("x")), coordinateOf(unit->findChild("y")));
    if (const XMLNode* function = find(unit, {"abilities", kDisplayAbility, "functionText"})) {
        // Only the exact text visible_false turns this off; any other text turns it on.
        portal->setNeedVisible(function->getValue() != "visible_false");
    }
    if (const XMLNode* target = find(unit, {"abilities", kTransportAbility, "next__scene__id"})) {
        describeTarget(*portal, target->getValueAsInt());
    }
    return portal;
}

}  // namespace

void UserData::parserMapConfig(int mapId) {
    const auto file = parseSceneFile(mapId);
    const XMLNode* scene = find(file.get(), {kScene});
    if (scene == nullptr) {
        engine::log("Map %d has no scene file", mapId);
        return;
    }
    const XMLNode* resource = find(scene, {"scene__node", "cpj__project__name"});
    // In other modes the name that takeMap built from the server's resource id stays.
    if (resource != nullptr && (PublicConst::getInstance()->isSingleMode() || demoStory_)) {
        sceneResource_ = resource->getValue();
    }
    if (const XMLNode* id = find(scene, {"scene__node", "cpj__object__id"})) {
        sceneId_ = id->getValue();
    }
    if (const XMLNode* units = scene->findChild("scene__units")) {
        for (const auto& unit : units->children()) {
            engine::log("%s", unit->getName().c_str());
            if (unit->getName() == kPortal) {
                mapPortal_.push_back(readPortal(unit.get()));
            }
        }
    }
}

}  // namespace velora
