/*
 * Holds the state of the current map in plain fields: the map itself, its scene, contests and
 * dungeons, the prompt on arrival, and who holds it. The class is a base to derive from: fields
 * that have a getter but no setter, such as the map id, are left to the derived class to write.
 * Most setters only store their value, and no field is updated when another changes, so the map
 * type and the contest flags must each be set. initChangeMapPromptInfo() is the one method that
 * fills a whole group at once, and checkMap() only reads.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace velora {

// Used here only through a pointer and Refs, so these declarations stand in for their headers.
class EnterMapNetMsg;
class MapHoldInfoData;
class MapPortalData;

/// The part of `UserData` that describes the map in which the hero stands.
class MapRecord {
public:
    using MapHoldInfos = std::vector<engine::Ref<MapHoldInfoData>>;

    // A value of the map type. isInBattlefield() does not compare the type with it but returns a
    // flag of its own.
    static constexpr uint8_t kBattlefieldMap = 3;

    // Without a setter: only the derived class changes it.
    uint16_t getMapId() const { return mapId_; }
    uint8_t getMapType() const { return mapType_; }
    void setMapType(uint8_t mapType) { mapType_ = mapType; }
    uint16_t getMapResouceId() const { return mapResouceId_; }
    void setMapResouceId(uint16_t mapResouceId) { mapResouceId_ = mapResouceId; }
    uint16_t getBackGroundSound() const { return backGroundSound_; }
    void setBackGroundSound(uint16_t value) { backGroundSound_ = value; }
    // A reference into the record, like the other strings and lists here: it shows the next map's
    // value after a change, so copy what must last.
    const std::string& getMapName() const { return mapName_; }
    // Taken by value and moved, so that a temporary string is not copied.
    void setMapName(std::string mapName) { mapName_ = std::move(mapName); }
    uint8_t getMapTipsType() const { return mapTipsType_; }
    bool getIsEnemyMap() const { return isEnemyMap_; }
    void setIsEnemyMap(bool enemy) { isEnemyMap_ = enemy; }
    bool getCanPK() const { return canPK_; }
    bool getShowHorse() const { return showHorse_; }
    bool getIsMajorCity() const { return majorCity_; }
    void setMajorCity(bool majorCity) { majorCity_ = majorCity; }
    /// In tiles.
    engine::Point getBornPosition() const { return bornPosition_; }
    void setBornPosition(engine::Point bornPosition) { bornPosition_ = bornPosition; }
    int8_t getBornDirection() const { return bornDirection_; }
    void setBornDirection(int8_t value) { bornDirection_ = value; }
    /// Whether entering the map started a story.
    bool getHasChangMapStory() const { return hasChangMapStory_; }
    void setHasChangMapStory(bool value) { hasChangMapStory_ = value; }

    // The scene

    const std::string& getSceneResource() const { return sceneResource_; }
    void setSceneResource(std::string value) { sceneResource_ = std::move(value); }
    const std::string& getSceneId() const { return sceneId_; }
    void setSceneId(std::string sceneId) { sceneId_ = std::move(sceneId); }
    const std::string& getSceneWeather() const { return sceneWeather_; }
    void setSceneWeather(std::string sceneWeather) { sceneWeather_ = std::move(sceneWeather); }
    uint8_t getSceneWLevel() const { return sceneWLevel_; }
    void setSceneWLevel(uint8_t sceneWLevel) { sceneWLevel_ = sceneWLevel; }
    int32_t getSceneWIconId() const { return sceneWIconId_; }
    void setSceneWIconId(int32_t sceneWIconId) { sceneWIconId_ = sceneWIconId; }
    /// The looks to preload.
    const std::vector<int16_t>& getMonsterRes() const { return monsterRes_; }
    // Narrowed to 16 bits, so it is exact for up to 32767 looks.
    int16_t getMonsterResNum() const { return static_cast<int16_t>(monsterRes_.size()); }
    const std::vector<int16_t>& getNPCRes() const { return npcRes_; }
    int16_t getNPCResNum() const { return static_cast<int16_t>(npcRes_.size()); }
    /// In the order of the scene file.
    const std::vector<engine::Ref<MapPortalData>>& getMapPortal() const { return mapPortal_; }
    // Empties the list and gives up its hold on the portals; a portal then lives on only if
    // something else holds a Ref to it. A reference from getMapPortal() stays valid and sees the
    // empty list.
    void releaseMapPortal() { mapPortal_.clear(); }

    // Contests and dungeons

    bool isInBattlefield() const { return battlefield_; }
    void setBattlefieldFlag(bool battlefield) { battlefield_ = battlefield; }
    bool isInPvpMatch() const { return pvpMatch_; }
    void setPvpMatchFlag(bool pvpMatch) { pvpMatch_ = pvpMatch; }
    bool getSealBattleFlag() const { return sealBattleFlag_; }
    void setSealBattleFlag(bool value) { sealBattleFlag_ = value; }
    bool getDeathFlag() const { return deathFlag_; }
    void setDeathFlag(bool deathFlag) { deathFlag_ = deathFlag; }
    int8_t getUnderCityQuality() const { return underCityQuality_; }
    void setUnderCityQuality(int8_t value) { underCityQuality_ = value; }
    int32_t getRaidSate() const { return raidSate_; }
    void setRaidSate(int32_t raidSate) { raidSate_ = raidSate; }
    int32_t getRaidType() const { return raidType_; }
    void setRaidType(int32_t raidType) { raidType_ = raidType; }
    int32_t getRaidChapter() const { return raidChapter_; }
    void setRaidChapter(int32_t raidChapter) { raidChapter_ = raidChapter; }
    int32_t getRaidID() const { return raidID_; }
    void setRaidID(int32_t raidID) { raidID_ = raidID; }
    // -1 until it is first set, which tells an unset value from 0.
    int32_t getNowStrength() const { return nowStrength_; }
    void setNowStrength(int32_t nowStrength) { nowStrength_ = nowStrength; }
    /// 0 if the player is in none of the places that are not allowed; otherwise the number by which scripts know the
    /// first refusal.
    int checkMap(bool allowType1, bool allowBattlefield, bool allowPvp, bool allowSeal, bool allowType10) const;

    // The prompt on arrival

    void initChangeMapPromptInfo(const EnterMapNetMsg* message);
    // Stored as it came, even when it is a type for which initChangeMapPromptInfo() finds no
    // lines; the lines are then empty.
    int32_t getMapPromptType() const { return mapPromptType_; }
    void setMapPromptType(int32_t value) { mapPromptType_ = value; }
    const std::string& getMapPromptStr1() const { return mapPromptStr1_; }
    void setMapPromptStr1(std::string value) { mapPromptStr1_ = std::move(value); }
    const std::string& getMapPromptStr2() const { return mapPromptStr2_; }
    void setMapPromptStr2(std::string value) { mapPromptStr2_ = std::move(value); }
    const std::string& getMapPromptStr3() const { return mapPromptStr3_; }
    void setMapPromptStr3(std::string value) { mapPromptStr3_ = std::move(value); }
    // initChangeMapPromptInfo() gives an icon only for the fortress prompt and -1 for the others.
    // The holder of the map has its own icon in getCurrMapLegionIcon().
    int32_t getMapPromptLegionIconId() const { return mapPromptLegionIconId_; }
    void setMapPromptLegionIconId(int32_t value) { mapPromptLegionIconId_ = value; }
    /// The weather's name, followed by its element and two values.
    const std::string& getMapPromptWName() const { return mapPromptWName_; }
    void setMapPromptWName(std::string value) { mapPromptWName_ = std::move(value); }
    uint8_t getMapPromptWEleType() const { return mapPromptWEleType_; }
    void setMapPromptWEleType(uint8_t value) { mapPromptWEleType_ = value; }
    int32_t getMapPromptWElePro1() const { return mapPromptWElePro1_; }
    void setMapPromptWElePro1(int32_t value) { mapPromptWElePro1_ = value; }
    int32_t getMapPromptWElePro2() const { return mapPromptWElePro2_; }
    void setMapPromptWElePro2(int32_t value) { mapPromptWElePro2_ = value; }
    // Not touched by initChangeMapPromptInfo(), so it keeps its value from map to map until it is
    // set.
    bool getIsCloseMapWeatherPrompt() const { return isCloseMapWeatherPrompt_; }
    void setIsCloseMapWeatherPrompt(bool value) { isCloseMapWeatherPrompt_ = value; }

    // Who holds what

    int32_t getCurrMapLegionIcon() const { return currMapLegionIcon_; }
    void setCurrMapLegionIcon(int32_t value) { currMapLegionIcon_ = value; }
    const std::string& getCurrMapLegionName() const { return currMapLegionName_; }
    void setCurrMapLegionName(std::string value) { currMapLegionName_ = std::move(value); }
    /// For all maps; filled only while the world map is open.
    const MapHoldInfos& getMapHoldInfos() const { return mapHoldInfos_; }
    // Replaces the whole list; an empty one lets go of the earlier records.
    void setMapHoldInfos(MapHoldInfos holds) { mapHoldInfos_ = std::move(holds); }

protected:
    // Protected and not virtual: a record cannot be deleted through a pointer to MapRecord, so the
    // class needs no virtual table.
    ~MapRecord() = default;

    uint16_t mapId_ = 0;
    uint8_t mapType_ = 0;
    uint16_t mapResouceId_ = 0;
    uint16_t backGroundSound_ = 0;
    std::string mapName_;
    // Starts at 1, unlike the other numbers about the map, which start at 0.
    uint8_t mapTipsType_ = 1;
    bool isEnemyMap_ = false;
    bool canPK_ = false;
    // Horses are shown unless the derived class says otherwise.
    bool showHorse_ = true;
    bool majorCity_ = false;
    engine::Point bornPosition_;
    int8_t bornDirection_ = 0;
    bool hasChangMapStory_ = false;
    std::string sceneResource_;
    std::string sceneId_;
    std::string sceneWeather_;
    uint8_t sceneWLevel_ = 0;
    // -1 stands for no icon, as 0 could be an id.
    int32_t sceneWIconId_ = -1;
    std::vector<int16_t> monsterRes_;
    std::vector<int16_t> npcRes_;
    // Shared ownership: a portal lives at least as long as it is in this list.
    std::vector<engine::Ref<MapPortalData>> mapPortal_;
    bool battlefield_ = false;
    bool pvpMatch_ = false;
    bool sealBattleFlag_ = false;
    bool deathFlag_ = false;
    int8_t underCityQuality_ = 0;
    int32_t raidSate_ = 0;
    int32_t raidType_ = 0;
    int32_t raidChapter_ = 0;
    int32_t raidID_ = 0;
    // Starts at -1, as 0 is a possible amount.
    int32_t nowStrength_ = -1;
    int32_t mapPromptType_ = 0;
    // The heading: the map's name, the chapter line of a dungeon, or the fortress heading.
    std::string mapPromptStr1_;
    // What stands under it: a note about the map, or the name of the dungeon or the fortress.
    std::string mapPromptStr2_;
    // Filled by initChangeMapPromptInfo() only for dungeons, and there not for the first type of
    // their range.
    std::string mapPromptStr3_;
    int32_t mapPromptLegionIconId_ = -1;
    std::string mapPromptWName_;
    uint8_t mapPromptWEleType_ = 0;
    int32_t mapPromptWElePro1_ = 0;
    int32_t mapPromptWElePro2_ = 0;
    bool isCloseMapWeatherPrompt_ = false;
    int32_t currMapLegionIcon_ = -1;
    std::string currMapLegionName_;
    MapHoldInfos mapHoldInfos_;
};

}  // namespace velora
