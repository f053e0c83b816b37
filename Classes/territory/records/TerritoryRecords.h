#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The five parts of the manor.
enum TerritoryType : uint8_t {
    kTerritoryManor = 1,
    kTerritoryMine = 2,
    kTerritoryFarm = 3,
    kTerritoryFishing = 4,
    kTerritoryExploration = 5
};

/// One part of the manor, as the main screen shows it.
struct _TERRITORY_UI_DATA {
    uint8_t plotId = 0;  ///< a TerritoryType
    uint8_t state = 0;
    uint32_t seconds = 0;  ///< of production left
    uint16_t level = 0;
    uint32_t stateValue = 0;  ///< shown while the mine or the fishing ground is closed

    void read(NetPackage* package);

    enum State : uint8_t { kProducing = 0, kDone = 1, kClosed = 2, kHidden = 3 };
    bool isProducing() const { return state == kProducing && seconds != 0; }
};

/// A friend whose help the player can take.
struct STerritoryAcceptFriendHelp {
    uint32_t roleId = 0;
    std::string name;

    void read(NetPackage* package);
};

/// Everything on the main screen.
struct _TERRITORY_UI {
    uint8_t buildingState = 0;
    uint32_t buildingSeconds = 0;
    std::vector<_TERRITORY_UI_DATA> plots;
    uint16_t helpCount = 0;
    uint16_t helpMax = 0;
    std::vector<STerritoryAcceptFriendHelp> acceptHelps;

    void read(NetPackage* package);

    enum BuildingState : uint8_t { kIdle = 1, kBuilding = 2 };
};

/// A friend whom the player might help.
struct STerritoryHelpFriend {
    uint32_t roleId = 0;
    std::string name;
    uint8_t pro = 0;
    uint16_t level = 0;
    uint8_t status = 0;
    uint32_t extraNumber = 0;  ///< not shown
    std::string extraText;     ///< not shown
    uint8_t helpState = 0;     ///< 1 to 7
    uint8_t guildFlag = 0;     ///< counted from 0
    std::string guildName;

    void read(NetPackage* package);
};

/// What one help did to one plot.
struct STerritoryHelpResult {
    uint8_t plotId = 0;
    uint32_t seconds = 0;  ///< taken off its production

    void read(NetPackage* package);
};

/// An item of produce, or of a reward.
struct TerritoryProfitItem {
    uint32_t itemId = 0;  ///< a template
    uint32_t count = 0;
    std::string name;
    uint8_t quality = 0;
    uint16_t icon = 0;

    void read(NetPackage* package);
};

/// An item that a building yields at some level.
struct TerritoryLevelUpItem : TerritoryProfitItem {
    uint32_t bonus = 0;
    uint8_t isNew = 0;
    uint8_t listKind = 0;  ///< 0 for the main yield

    void read(NetPackage* package);
};

/// A slot for one exploration.
struct STerritoryExploreLevel {
    uint8_t levelId = 0;
    uint8_t state = 0;
    uint32_t seconds = 0;
    uint32_t finishCost = 0;
    uint64_t mercenaryId = 0;

    void read(NetPackage* package);

    enum State : uint8_t { kEmpty = 1, kExploring = 2, kFinished = 3, kMercenaryChosen = 4 };
};

/// A slot that is still to be opened.
struct STerritoryExploreLevelLocked {
    uint8_t levelId = 0;
    uint16_t roleLevel = 0;
    uint32_t openCost = 0;  ///< diamonds

    void read(NetPackage* package);
};

/// A duration that an exploration can have, and what it yields.
struct STerritoryExploreTimeType {
    uint8_t timeType = 0;
    uint32_t seconds = 0;
    uint32_t cost = 0;
    TerritoryProfitItem item;

    void read(NetPackage* package);
};

/// One quality that an exploration's award can reach.
struct STerritoryExploreQualityConfig {
    uint8_t quality = 0;
    uint32_t value = 0;

    void read(NetPackage* package);
};

/// One building of the building list.
struct _TERRITORY_LIST {
    uint8_t type = 0;
    uint16_t level = 0;
    uint32_t upgradeCost = 0;
    uint16_t needLevel = 0;        ///< of the role, for the next upgrade
    uint32_t upgradeSeconds = 0;   ///< left of a running upgrade
    uint32_t fastCost = 0;         ///< of finishing that at once
    std::string text;              ///< not shown
    uint32_t upgradeDuration = 0;  ///< seconds
    uint8_t isMax = 0;
    uint8_t isOpen = 0;
    uint32_t openLevel = 0;
    uint8_t extra = 0;  ///< not used

    void read(NetPackage* package);
};

}  // namespace velora
