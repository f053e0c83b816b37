/*
 * Takes in the message for entering a map and works out which optional resource packs are still to
 * be fetched. enterMapProcess first copies the message and reads the scene file through takeMap,
 * then settles weather, prompt and story, and ends with the download list. Some later steps
 * overwrite fields set by earlier ones, so the order matters. The download methods share
 * downloadResources_, which holds the names of packs that ResourceData doesn't report as finished.
 */
#include "Classes/player/records/UserData.h"

#include <algorithm>

#include "Classes/app/config/PublicConst.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/hud/WarningIcons.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/notices/PromptMessages.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/story/SNStoryManager.h"
#include "Classes/update/download/ResourceData.h"
#include "platform/engine/base/Log.h"

namespace velora {
namespace {

constexpr const char* kDemoStory = "demo";
constexpr int16_t kFullVolume = 100;

struct OptionalPack {
    int level;
    int fetchedFrom;  ///< a little before it is needed
};

// A pack is wanted from its second number on: level 49 asks for packs 30 and 50, level 57 for the
// same two, and level 58 for all three.
constexpr OptionalPack kOptionalPacks[] = {{30, 29}, {50, 49}, {60, 58}};
constexpr int kPackOfEverything = 0;
constexpr int kHeroLevelCountsFrom = 30;

std::string packName(int level) {
    // Level 30 gives "030". The same name goes into the download list and into the check for a
    // finished download.
    return level == kPackOfEverything ? "all" : engine::format("0%d", level);
}

}  // namespace

int UserData::enterMapProcess(EnterMapNetMsg* message) {
    takeMap(*message);

    std::string storyPath = message->getStoryPath();
    demoStory_ = false;
    // The demo story counts as finished at once: its end is reported to the server, and the
    // emptied path makes takeMapStory clear the pending story.
    if (storyPath == kDemoStory) {
        PublicConst::getInstance()->setDemoStoryState(0);
        storyPath.clear();
        NewSendHandler::sendNetMsg(new StoryOverNetMsg);
    }
    sceneWeather_ = message->getWeather();
    sceneWLevel_ = message->getWLevel();
    sceneWIconId_ = message->getWIconId();
    initChangeMapPromptInfo(message);
    // Has to follow takeMap and the prompt setup, because a single-mode story overrides majorCity_
    // and mapPromptType_.
    takeMapStory(storyPath, message->getFirst());

    SoundController::getInstance()->setBGVolume(kFullVolume);
    showUnderCityGrade_ = false;
    return getSlicedDownloadScene(static_cast<int>(message->getDownloadLv()));
}

void UserData::takeMap(const EnterMapNetMsg& message) {
    userId_ = message.getUserId();
    bornPosition_ = {static_cast<int16_t>(message.getBornX()), static_cast<int16_t>(message.getBornY())};
    bornDirection_ = static_cast<int8_t>(message.getBornDir());
    canPK_ = message.getCanPK();
    if (message.getMajorCity()) {
        AttackWarning::dismiss();
    }
    majorCity_ = message.getMajorCity();
    mapType_ = message.getMapType();
    isEnemyMap_ = message.getIsEnemyMap();
    // On a battlefield map the flag keeps the value it had; entering any other type drops it.
    if (mapType_ != kBattlefieldMap) {
        battlefield_ = false;
    }
    mapId_ = static_cast<uint16_t>(message.getMapId());
    // Resource 42 gives scene_000042. parserMapConfig below may replace the name, so this has to
    // come first.
    sceneResource_ = engine::format("scene_%06d", message.getResourceId());
    backGroundSound_ = message.getBackGroundSound();
    mapName_ = message.getMapName();
    monsterRes_ = message.getMonsterRes();
    npcRes_ = message.getNPCRes();
    // parserMapConfig appends its portals, so those of the previous map have to go before it runs.
    releaseMapPortal();
    parserMapConfig(mapId_);
    mapTipsType_ = message.getMapTipsType();
    showHorse_ = message.getShowHorse();
}

void UserData::takeMapStory(const std::string& storyPath, bool first) {
    hasChangMapStory_ = false;
    if (storyPath.empty()) {
        SNStoryManager::setChangeMapStory(nullptr);
    } else if (PublicConst::getInstance()->isSingleMode()) {
        hasChangMapStory_ = true;
        setStoryExecutor(UtilExt::getLuaPath(storyPath), first, 0, nullptr, nullptr, true);
        majorCity_ = false;
        mapPromptType_ = EnterMapNetMsg::kNoPrompt;
    } else {
        const auto start = engine::makeRef<StoryStartNetMsg>();
        start->setStoryName(storyPath);
        start->setFirst(first);
        SNStoryManager::setChangeMapStory(start);
    }
}

int UserData::getSlicedDownloadScene(int level) {
    // Below 30 only the server's level counts: a hero of 29 with a server level of 20 needs no
    // pack, while at 30 the level is raised to 30 and pack 30 is wanted.
    if (level_ >= kHeroLevelCountsFrom) {
        level = std::max<int>(level, level_);
    }
    std::vector<int> needed;
    for (const OptionalPack& pack : kOptionalPacks) {
        if (level >= pack.fetchedFrom) {
            needed.push_back(pack.level);
        }
    }
    if (!needed.empty()) {
        addDownloadResources(needed);
    }
    return 1;
}

void UserData::addDownloadResources(const std::vector<int>& levels) {
    downloadResources_.clear();
    for (const int level : levels) {
        addDownloadRes(level);
    }
}

void UserData::addDownloadRes(int level) {
    if (!isResourceExist(level)) {
        downloadResources_.push_back(packName(level));
    }
}

bool UserData::needToDownloadAllOthersRes() {
    // Asking the question also rebuilds the list, so names left by an earlier call are lost.
    downloadResources_.clear();
    for (const OptionalPack& pack : kOptionalPacks) {
        addDownloadRes(pack.level);
    }
    return !downloadResources_.empty();
}

bool UserData::isResourceExist(int level) const {
    return ResourceData::getInstnce()->isFinishDownLoad(packName(level));
}

std::vector<int> UserData::getCurLocalRes() const {
    // A 0 in the result stands for the pack named "all".
    std::vector<int> levels = {kPackOfEverything};
    for (const OptionalPack& pack : kOptionalPacks) {
        levels.push_back(pack.level);
    }
    std::erase_if(levels, [this](int level) { return !isResourceExist(level); });
    return levels;
}

}  // namespace velora
