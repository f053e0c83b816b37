/*
 * Unpacks the server's world map replies into records, and finds a map's holder among those the
 * player's record knows. Each `read` pops its fields in the order of the package, so moving or
 * dropping one pop would misread everything after it.
 */
#include "Classes/world/navigation/WorldMapMessages.h"

#include "Classes/app/MainController.h"
#include "Classes/player/records/UserData.h"

namespace velora {

// `NetMsgWorldMapDetail::read` leaves `mapName` empty, so copying it from a reply would blank the
// name held here.
void WorldMapDetailData::copyFrom(const WorldMapDetailData& other) {
    mapId = other.mapId;
    elements = other.elements;
    widthTiles = other.widthTiles;
    heightTiles = other.heightTiles;
}

void WorldMapBigMapSlotData::read(NetPackage* package) {
    mapId = package->popU32();
    state = package->popAnByte();
    extraValue = package->popU32();
    lockText = package->popString();
}

const MapHoldInfoData* MapHoldInfoData::ofMap(uint32_t mapId) {
    for (const MapHoldInfoData* hold : MainController::userData->getMapHoldInfos()) {
        if (hold->getMapId() == mapId) {
            // The first entry for the map decides, even if it says that nobody holds it.
            return hold->getLegionIcon() != kNobody ? hold : nullptr;
        }
    }
    return nullptr;
}

void NetMsgWorldMapDetail::read(NetPackage* package) {
    WorldMapDetailData& detail = detailData.emplace();
    for (auto left = package->popCount<uint16_t>(); left > 0; --left) {
        WorldMapElementData& entry = detail.elements.emplace_back();
        entry.id = package->popU32();
        entry.kind = package->popAnByte();
        entry.funcFlags = package->popU32();
        entry.level = package->popU16();
        entry.name = package->popString();
        entry.tileX = package->popAnByte();
        entry.tileY = package->popAnByte();
        entry.extraText = package->popString();
        // The package does not repeat the map for these entries, so they take the one that was
        // asked for. An exit below brings a map of its own.
        entry.mapId = mapId;
    }
    for (auto left = package->popCount<uint16_t>(); left > 0; --left) {
        WorldMapElementData& exit = detail.elements.emplace_back();
        exit.kind = WorldMapElementData::kExit;
        exit.tileX = package->popAnByte();
        exit.tileY = package->popAnByte();
        exit.name = package->popString();
        exit.mapId = package->popU32();
    }
    detail.widthTiles = package->popU16();
    detail.heightTiles = package->popU16();
    detail.mapId = mapId;
}

void WorldMapHoldInfoNetMsg::read(NetPackage* package) {
    holds_.resize(package->popCount<uint16_t>());
    for (auto& hold : holds_) {
        // `resize` leaves new references null, so each needs its object before the setters run.
        hold = engine::makeRef<MapHoldInfoData>();
        hold->setLegionName(package->popString());
        hold->setLegionIcon(package->popAnByte());
        hold->setMapId(package->popU32());
    }
}

}  // namespace velora
