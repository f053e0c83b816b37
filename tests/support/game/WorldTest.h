#pragma once

#include "Classes/app/GameScene.h"
#include "Classes/player/hero/User.h"
#include "Classes/world/GameWorld.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/WorldWire.h"

namespace rig {

/// The real game scene, with the hero standing on one of the sample's maps. What the client asks on the way in has been
/// taken from `server` already. A package is handled as soon as it is sent, and no game time passes meanwhile.
class WorldTest : public GameTest {
public:
    explicit WorldTest(const WireMap& map = {}, const WireRole& role = {});

    /// Each is replaced by a change of map.
    static velora::GameScene& gameScene() { return *velora::GameScene::getInstance(); }
    static velora::GameWorld& world() { return *velora::GameWorld::current(); }
    static velora::User& hero() { return *world().user; }

    /// Opens a window in the game scene, and lets it finish appearing.
    template <class Window>
    Window* open(Window* window) {
        gameScene().addUIComponent(window);
        settle();
        return window;
    }

    /// Sends a unit's template and its entry into view, and lets it load. Null if the world has made none.
    template <class Kind = velora::Unit>
    Kind* spawn(const WireUnit& unit) {
        introduce(unit);
        return world().findUnit<Kind>(unit.id);
    }

    /// Takes the hero into the game scene on that map, as the constructor does: again after the game went back to the
    /// login, where the player may have chosen another of his roles.
    void enterWorld(const WireMap& map = {}, const WireRole& role = {}, uint32_t roleId = kHeroRoleId);
    /// Goes to another map, through the loading scene.
    void travel(const WireMap& map);
    /// The link lost, and restored as the player asks: the scene logs in again without leaving, and every request that
    /// was under way is given up.
    void reconnect();
    /// The same up to the re-login's last request: the reply that enters the game again is the test's to send.
    void reconnectUntilEntering();
    /// Lets game time pass until the condition holds; false if it does not within that many seconds.
    [[nodiscard]] bool passUntil(const std::function<bool()>& condition, float seconds = 10);

    /// Where a point of the map is on the screen.
    static engine::Point onScreen(engine::Point mapPoint);
    void tapMap(engine::Point mapPoint) { tapAt(onScreen(mapPoint)); }
    void tapUnit(const velora::Unit* unit);

    /// The requests of the last way into a map.
    std::vector<ClientFrame> entryRequests;

private:
    void introduce(const WireUnit& unit);
    void awaitWorld();
};

}  // namespace rig
