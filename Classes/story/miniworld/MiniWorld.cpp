/*
 * Runs a scripted scene inside a rectangle of the screen, with its own map, units, hero and
 * camera. startMiniWorldWithLua creates the executor and ties this world to the local server; from
 * then on update plays the script's events, moves the units and the camera and steps the server.
 * The script first names a scene through setSceneMap, which only reads its file and keeps the
 * start cell, and doChangeMap then builds the map from that. While this world has a map or hero,
 * they take the place of the game world's, so each path that drops them ends in giveGameWorldBack.
 */
#include "Classes/story/miniworld/MiniWorld.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>

#include "Classes/app/MainController.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/miniworld/script/MiniLuaObjects.h"
#include "Classes/story/miniworld/script/MiniWorldLuaExecutor.h"
#include "Classes/story/miniworld/script/MiniWorldScriptAPI.h"
#include "Classes/units/single/SingleUser.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/CameraFocusData.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/render/QuadBatch.h"
#include "platform/engine/scene/Director.h"
#include "velorasoft/core/documents/XMLNode.h"

namespace velora {
namespace {

using vl::XMLNode;

constexpr const char* kScene = "com.tessel.rpg.scene.Scene";
constexpr const char* kImmutable = "com.tessel.rpg.scene.Immutable";
constexpr const char* kTransport = "com.tessel.rpg.scene.ability.ActorTransport";
constexpr const char* kSceneProperties = "com.tarvo3.vista2d.Tarvo3SceneAbilityManager_-TarvoIIIProp";
constexpr const char* kUnknownName = "UnknowName";

std::unique_ptr<XMLNode> parseScene(int sceneId) {
    char path[100];
    // Scene 12 is read from scenes/12.xml. The longest int gives 51 characters, so the buffer
    // holds any id.
    std::snprintf(path, sizeof path, "vista2d/project.vista2d.save/scenes/%d.xml", sceneId);
    return XMLNode::parseFromFile(path);
}

/// The element at the end of the path of child names, or null.
const XMLNode* find(const XMLNode* from, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // Checked before each step down, so a missing element anywhere on the path, or a null
        // start, ends in null instead of a crash. Callers can therefore chain lookups without
        // testing each level.
        if (!from) {
            return nullptr;
        }
        from = from->findChild(name);
    }
    return from;
}

std::string textOf(const XMLNode* from, std::initializer_list<const char*> names) {
    const XMLNode* found = find(from, names);
    return found ? found->getValue() : std::string();
}

/// Where a portal leads: its scene's name, and whether fighting is allowed there.
void readTarget(SceneMapInfo::MapPortalData& portal, int sceneId) {
    const auto file = parseScene(sceneId);
    const XMLNode* scene = find(file.get(), {kScene});
    const XMLNode* safe = find(scene, {"abilities", kSceneProperties, "is__safe"});
    // Fighting is allowed unless the scene says it is safe, so a scene without that flag allows
    // it.
    portal.setMapCanPK(!(safe && safe->getValueAsBool()));
    portal.setMapName(textOf(scene, {"name"}));
}

}  // namespace

MiniWorld* MiniWorld::create(const engine::Point& position) {
    return engine::initialised(new MiniWorld, &MiniWorld::init, position);
}

MiniWorld::MiniWorld() = default;

MiniWorld::~MiniWorld() {
    // The camera focus was built on the map and the executor works on this world, so both go
    // before the map and the hero.
    cameraFocus_.reset();
    executor_.reset();
    if (map_ || user_) {
        map_.reset();
        user_.reset();
        giveGameWorldBack();
    }
    if (MainController::userData) {
        // Unhooks the server only if it still points here; another world may have been started
        // since and registered itself.
        if (ServerExecutor* server = MainController::userData->getServerExecutor();
            server && server->getMiniWorld() == this) {
            server->setMiniWorld(nullptr);
        }
    }
    engine::log("~MiniWorld -------------------");
}

// Callers let go of their own map and hero first. Does nothing without a game world, and checks
// its map and hero separately, as either may be missing.
void MiniWorld::giveGameWorldBack() {
    // Units find their ways on the newest map, and the newest hero is the one; the game world's are those again.
    if (const GameWorld* world = GameWorld::current()) {
        if (world->getGameMap()) {
            world->getGameMap()->restorePathFinder();
        }
        if (world->user) {
            world->user->becomeInstance();
        }
    }
}

bool MiniWorld::init(const engine::Point& position) {
    if (!Layer::init()) {
        return false;
    }
    Node::setPosition(position);
    return true;
}

void MiniWorld::startMiniWorldWithLua(const std::string& path) {
    // Also drops the map, units and hero of the last run, so that the new script begins with an
    // empty world.
    stopMiniWorldWithLua();
    executor_ = MiniWorldLuaExecutor::create(path, this);
    executor_->begin(new MiniWorldScriptAPI(executor_.get()));
    scheduleUpdate();
    // Comes before getServerExecutor, whose result is used at once on the next line.
    MainController::userData->setServerStart();
    MainController::userData->getServerExecutor()->setMiniWorld(this);
    engine::log("startMiniWorldWithLua--------------");
}

void MiniWorld::stopMiniWorldWithLua() {
    // The executor goes first, so that no script is left to act on the world while it is being
    // emptied. With nothing running, the rest is still done.
    executor_.reset();
    unscheduleUpdate();
    if (MainController::userData) {
        MainController::userData->setServerStop();
    }
    restoreMiniWorld();
    engine::log("stopMiniWorldWithLua--------------");
}

void MiniWorld::restoreMiniWorld() {
    // Noted before both are reset. A world that never had a map or hero has taken nothing over, so
    // it has nothing to give back.
    const bool shown = map_ || user_;
    if (map_) {
        map_->removeFromParent();
        map_.reset();
    }
    units_.clear();
    if (resetFast_ && MainController::userData) {
        MainController::userData->backupAllFast();
    }
    user_.reset();
    if (shown) {
        giveGameWorldBack();
    }
}

void MiniWorld::setSceneMap(Event* event) {
    // The cast is unchecked, here as in the other event methods: the event posted for a method
    // must be of the type it expects.
    const auto* scene = static_cast<const MiniLuaMap::MapEventSetSceneMap*>(event);
    if (parserMapConfigTo(scene->sceneId, &sceneMapInfo_)) {
        engine::log("parserMapConfig complete");
    }
    // Kept in cells, and set even when the scene could not be read; doChangeMap turns it into
    // pixels.
    userStartCell_ = {static_cast<float>(scene->bornX), static_cast<float>(scene->bornY)};
}

bool MiniWorld::parserMapConfigTo(int sceneId, SceneMapInfo* info) {
    if (!info) {
        return false;
    }
    const auto file = parseScene(sceneId);
    const XMLNode* scene = find(file.get(), {kScene});
    if (!scene) {
        return false;
    }
    // Both names are written before the units are looked for, so a scene without scene__units
    // returns false with them already filled in.
    info->projectName = textOf(scene, {"scene__node", "cpj__project__name"});
    info->objectId = textOf(scene, {"scene__node", "cpj__object__id"});
    const XMLNode* units = scene->findChild("scene__units");
    if (!units) {
        return false;
    }
    for (const auto& unit : units->children()) {
        engine::log("%s", unit->getName().c_str());
        if (unit->getName() != kImmutable) {
            continue;
        }
        const XMLNode* x = unit->findChild("x");
        const XMLNode* y = unit->findChild("y");
        const XMLNode* abilities = unit->findChild("abilities");
        if (!x || !y || !abilities) {
            continue;
        }
        auto portal = std::make_unique<SceneMapInfo::MapPortalData>();
        // These defaults stay for a unit without a transport ability. It is still added to the
        // portals, with map id 0.
        portal->setMapId(0);
        portal->setMapCanPK(true);
        portal->setMapName(kUnknownName);
        // The low 16 bits of the whole number, as the editor's coordinates are kept.
        portal->addPortalCoord(static_cast<int16_t>(static_cast<int32_t>(x->getValueAsFloat())),
                               static_cast<int16_t>(static_cast<int32_t>(y->getValueAsFloat())));
        if (const XMLNode* next = find(abilities, {kTransport, "next__scene__id"})) {
            portal->setMapId(static_cast<int16_t>(next->getValueAsInt()));
            readTarget(*portal, next->getValueAsInt());
        }
        info->portals.push_back(std::move(portal));
    }
    return true;
}

void MiniWorld::doChangeMap(Event* event) {
    if (map_) {
        map_->removeFromParent();
        // The old map's units left with it; nothing may walk them any more. Their entries stay, empty, as those of
        // removed units do, until the world is restored. Until the script makes its hero again, the game world's is
        // the one.
        std::ranges::fill(units_, nullptr);
        user_.reset();
        giveGameWorldBack();
    }
    map_ = GameMap::create();
    addChild(map_);
    cameraFocus_ = std::make_unique<CameraFocusData>(map_);
    map_->loading(sceneMapInfo_.projectName, sceneMapInfo_.objectId, getContentSize());
    // The middle of the start cell in pixels: cell 10 gives 10 * 32 + 16 = 336.
    setMapCamera({userStartCell_.x * kCell + kCell / 2, userStartCell_.y * kCell + kCell / 2});
    cameraFocus_->setSize(getContentSize());
    // Applies a scale that setMapScale stored before there was a map; 1 needs no scaling.
    if (mapScale_ != 1) {
        map_->scaleMap(mapScale_, mapCamera_);
    }
    // Set only after the map has been loaded and scaled, so whoever waits for the event does not
    // find a half-built map.
    static_cast<MiniLuaMap::MapEventChangeMap*>(event)->done = true;
    map_->setVisible(mapVisible_);
}

void MiniWorld::setMapVisible(Event* event) {
    const bool visible = static_cast<const MiniLuaMap::MapEventSetVisible*>(event)->visible;
    if (map_) {
        map_->setVisible(visible);
    } else {
        // Without a map the wish is kept, and doChangeMap applies it to the map it makes.
        mapVisible_ = visible;
    }
}

void MiniWorld::setMapScale(Event* event) {
    const float scale = static_cast<const MiniLuaMap::MapEventSetScale*>(event)->scale;
    if (map_) {
        map_->scaleMap(scale, mapCamera_);
    } else {
        mapScale_ = scale;
    }
}

void MiniWorld::visit() {
    const engine::Rect frame = nodeToWorldTransform().apply(engine::Rect({}, getContentSize()));
    // Quads batched before this world must be drawn before the scissor is on, or they would be cut
    // to its frame.
    engine::batch::flush();
    glEnable(GL_SCISSOR_TEST);
    engine::Director::instance().setScissorInView(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    GameWorld::drawFiguresFaintAcrossNames(*this, figuresRoom_);
    Layer::visit();
    // The world's own quads have to reach GL while the scissor still holds; flushed after
    // glDisable, they would spill over the frame.
    engine::batch::flush();
    glDisable(GL_SCISSOR_TEST);
}

void MiniWorld::onEnter() {
    Layer::onEnter();
}

void MiniWorld::onEnterTransitionDidFinish() {
    // Under an odd number of flipped ancestors, such as one guide step, the world would stand
    // upside down, so it flips itself too. Scales of 1, -1 and 0.5 multiply to -0.5 and cause a
    // flip; two flipped ancestors cancel out. The scale is set and not multiplied, so entering
    // again does not undo it.
    float scaleY = 1;
    for (const Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        scaleY *= ancestor->getScaleY();
    }
    if (scaleY < 0) {
        setScaleY(-1);
    }
    Layer::onEnterTransitionDidFinish();
}

void MiniWorld::update(float dt) {
    // The script's events are played first, so that what they order already counts in this frame's
    // movement, camera and server step.
    if (executor_) {
        executor_->update(dt);
    }
    playerMove(dt);
    if (user_) {
        user_->processSync();
    }
    doCameraFollow(dt);
    if (ServerExecutor* server = MainController::userData->getServerExecutor()) {
        server->update(dt);
    }
    // Negative, as at the start, means that no wait is being counted; from 0 up it grows by one
    // each update.
    if (waitFrame_ >= 0) {
        ++waitFrame_;
    }
    // Comes after the units and the camera have moved, so the names are judged where they will be
    // drawn.
    keepNamesWhole();
}

void MiniWorld::keepNamesWhole() {
    // What was hidden in the last frame shows again, and gives way again below only if it is still cut.
    GameWorld::showHiddenTextsAgain(namesCut_);
    // Left only after the hidden names were shown again, so none stays hidden once the map is
    // gone.
    if (!map_) {
        return;
    }
    // The world draws only inside its frame, whose edges cut the names as the screen's cut those of the game's world.
    const engine::Rect frame = nodeToWorldTransform().apply(engine::Rect({}, getContentSize()));
    // A frame that sticks out of the screen is cut by both: one from -50 to 350 on a screen
    // starting at 0 shows 0 to 350.
    const engine::Rect shown = frame.intersection(engine::Director::instance().getScreenRect());
    GameWorld::hideTextsCutByTheScreen(*this, user_.get(), shown, namesCut_, heroCut_);
    // Uses the boxes in heroCut_ that the call above has just filled, so it has to follow it.
    if (user_) {
        user_->keepHeadTextsClearOf(heroCut_);
    }
    GameWorld::drawFiguresFaintAcrossNames(*this, figuresRoom_);
}

}  // namespace velora
