#include "Classes/world/navigation/WorldMapWrap.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/MapType.h"
#include "Classes/world/navigation/WorldMapDetailUI.h"
#include "ui/controls/SimpleAnimat.h"
#include "velorasoft/core/documents/IniSimpleTool.h"

namespace velora {
namespace {

constexpr const char* kConfig = "newtxt/worldmap.ini";
constexpr int kFunctionCount = 30;
/// The bits run down from the top one, but skip 0x8 ahead of this function.
constexpr int kFunctionAfterGap = 28;

}  // namespace

WorldMapWrap::Route& WorldMapWrap::route() {
    return *LoginSession::hold<Route>(LoginStore::worldMapRoute, [] { return new Route; });
}

bool WorldMapWrap::isAutoPathing() {
    return route().m_bAutoPathing;
}

void WorldMapWrap::setAutoPathing(bool running) {
    route().m_bAutoPathing = running;
}

bool WorldMapWrap::isNeedAutoOpen() {
    return route().m_bNeedAutoOpen;
}

void WorldMapWrap::setNeedAutoOpen(bool reopen) {
    route().m_bNeedAutoOpen = reopen;
}

void WorldMapWrap::openUI(bool force, uint32_t mapId) {
    if (!force && !isNeedAutoOpen()) {
        return;
    }
    if (MainController::userData->getMapType() != kMapTypeCommon) {
        setNeedAutoOpen(false);
        return;
    }
    WorldMapDetailUI* window = WorldMapDetailUI::create(mapId);
    openWindow(window);
    setCurBigMapUI(window);
    // A run that ended in the portal has brought the hero here, and opens the map here alone; one that goes on opens
    // it on each map it leads through.
    const GameWorld* world = GameWorld::current();
    if (!force && !(world && world->user && world->user->getAutoRunMapId() != 0)) {
        setNeedAutoOpen(false);
    }
}

engine::Node* WorldMapWrap::shownWindow() {
    const GameScene* scene = GameScene::getInstance();
    const bool mayBeShown = m_pCurBigMapUI && scene && scene->getGameMenu();
    return mayBeShown ? scene->getGameMenu()->findChildRecursion(m_pCurBigMapUI) : nullptr;
}

void WorldMapWrap::closeCurBigMapUI() {
    if (auto* window = dynamic_cast<MenuController*>(shownWindow())) {
        window->setClosed();
    }
    m_pCurBigMapUI.reset();
}

void WorldMapWrap::setCurBigMapUI(engine::Node* window) {
    m_pCurBigMapUI = window;
}

void WorldMapWrap::cancelAutoMove() {
    runEnded();
    if (auto* window = dynamic_cast<WorldMapDetailUI*>(shownWindow())) {
        window->setCurrCheckedBtnState(false);
    }
}

void WorldMapWrap::runEnded() {
    setAutoPathing(false);
    // The map opens again to show the player where a trip brought him: once it has ended by the one he was sent to, or
    // he went his own way, the next map he comes to is none of its doing, nor is the town that a reconnection returns
    // him to. A run whose end lies on the map being left ends with the hero in the portal: it has brought him to the
    // map beyond.
    const GameWorld* world = GameWorld::current();
    if (!(world && world->user && world->user->getIsSendChangeMap())) {
        setNeedAutoOpen(false);
    }
}

std::vector<int> WorldMapWrap::convertNpcFuncFlag(uint32_t flags) {
    std::vector<int> functions;
    for (int id = 0; id < kFunctionCount; ++id) {
        if ((flags & (0x80000000u >> (id < kFunctionAfterGap ? id : id + 1))) != 0) {
            functions.push_back(id);
        }
    }
    return functions;
}

std::optional<std::string> WorldMapWrap::getSetting(const std::string& section, uint32_t key) {
    const vl::IniSimpleToolA* config = GlobalConfig::addConfig(kConfig);
    return config ? std::optional(config->GetString(section, std::to_string(key))) : std::nullopt;
}

ui::SimpleAnimat* WorldMapWrap::createHeroMarker() {
    ui::SimpleAnimat* marker = ui::SimpleAnimat::createFromPathAndSrcId(
        MyResourceManager::getInstance(true), "uieffect/effect_maparrows/output/effect.xml", "maparrows");
    if (marker) {
        marker->play(false);
        marker->setEnableCyc(true);
    }
    return marker;
}

}  // namespace velora
