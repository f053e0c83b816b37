/*
 * Declares the messages that place the hero in a map, move the hero on, report weather and start
 * gathering. Those with a request type write their arguments and may read a reply, while the
 * arrival and weather-change messages pass 0 as request type and only read. Members hold defaults
 * until read has run, and the getters simply return them. In the arrival message many fields
 * depend on the prompt type, so a caller should look at that before trusting a default.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Places the hero in a map, on entering the game and at every change of map.
class EnterMapNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9001;
    static constexpr uint16_t kNoPrompt = 0;
    // Both ends of the range count, so types 1, 2 and 3 share one layout.
    static constexpr uint16_t kFirstHeldMapPrompt = 1;
    static constexpr uint16_t kLastHeldMapPrompt = 3;
    // Also inclusive: 10, 11 and 12 bring the under-city fields.
    static constexpr uint16_t kFirstUnderCityPrompt = 10;
    static constexpr uint16_t kLastUnderCityPrompt = 12;
    // A single value, not the start of a range; 101 would bring only the weather details.
    static constexpr uint16_t kFortressPrompt = 100;

    EnterMapNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    /// The entity id of the hero in this map.
    uint64_t getUserId() const { return userId_; }
    /// In tiles.
    uint16_t getBornX() const { return bornX_; }
    uint16_t getBornY() const { return bornY_; }
    uint8_t getBornDir() const { return bornDir_; }
    bool getCanPK() const { return canPK_; }
    bool getMajorCity() const { return majorCity_; }
    uint8_t getMapType() const { return mapType_; }
    // Sent in 16 bits and widened, so after reading it lies between 0 and 65535.
    int32_t getMapId() const { return mapId_; }
    /// The number of the map's scene.
    int32_t getResourceId() const { return resourceId_; }
    uint16_t getBackGroundSound() const { return backGroundSound_; }
    // Refers into the message, so copy the name if it must outlive the message or a further read.
    const std::string& getMapName() const { return mapName_; }
    const std::vector<int16_t>& getMonsterRes() const { return monsterRes_; }
    const std::vector<int16_t>& getNPCRes() const { return npcRes_; }
    uint8_t getMapTipsType() const { return mapTipsType_; }
    bool getShowHorse() const { return showHorse_; }
    uint32_t getDownloadLv() const { return downloadLv_; }
    /// The story to run on entering, or empty.
    const std::string& getStoryPath() const { return storyPath_; }
    // Replaces the path that was read; getFirst is a separate value and does not change with it.
    void setStoryPath(std::string storyPath) { storyPath_ = std::move(storyPath); }
    /// Whether that story runs for the first time.
    bool getFirst() const { return first_; }
    void setFirst(bool first) { first_ = first; }
    // Comes with every arrival, whereas the name, element and two values below come only with a
    // prompt.
    const std::string& getWeather() const { return weather_; }
    uint8_t getWLevel() const { return weatherLevel_; }
    int32_t getWIconId() const { return weatherIconId_; }
    /// The kind of prompt on arrival, or 0. It decides which of the fields below are sent.
    uint16_t getMapPromptType() const { return mapPromptType_; }
    // Empty when the prompt type is 0, even if getWeather returns a word.
    const std::string& getWName() const { return weatherName_; }
    uint8_t getWEleType() const { return weatherElement_; }
    uint32_t getWElePro1() const { return weatherValue1_; }
    uint32_t getWElePro2() const { return weatherValue2_; }
    // Read only for prompt types 1 to 3, together with the icon.
    const std::string& getHoldLegionName() const { return holdLegionName_; }
    int32_t getHoldLegionIcon() const { return holdLegionIcon_; }
    // Read only for prompt types 10 to 12, together with the two names.
    int32_t getUnderCityChapter() const { return underCityChapter_; }
    const std::string& getUnderCityChapterName() const { return underCityChapterName_; }
    const std::string& getUnderCityName() const { return underCityName_; }
    // Read only for prompt type 100, together with the name and the enemy flag.
    int32_t getLegionFortIconId() const { return legionFortIconId_; }
    const std::string& getLegionFortName() const { return legionFortName_; }
    bool getIsEnemyMap() const { return isEnemyMap_; }

    // The cast loses nothing: the list is filled from a count that was itself an int16_t, so it
    // has at most 32767 entries.
    int16_t getMonsterResNum() const { return static_cast<int16_t>(monsterRes_.size()); }
    int16_t getNPCResNum() const { return static_cast<int16_t>(npcRes_.size()); }

private:
    // Expects mapPromptType_ to be set already and to differ from kNoPrompt, because it pops the
    // weather details even when no range matches.
    void readPrompt(NetPackage* package);

    uint64_t userId_ = 0;
    uint16_t bornX_ = 0;
    uint16_t bornY_ = 0;
    uint8_t bornDir_ = 0;
    // This default is the opposite of what a zero byte means on reading, so false here may also
    // mean that nothing was read yet.
    bool canPK_ = false;
    bool majorCity_ = false;
    uint8_t mapType_ = 0;
    int32_t mapId_ = 0;
    int32_t resourceId_ = 0;
    uint16_t backGroundSound_ = 0;
    std::string mapName_;
    std::vector<int16_t> monsterRes_;
    std::vector<int16_t> npcRes_;
    uint8_t mapTipsType_ = 0;
    bool showHorse_ = false;
    uint32_t downloadLv_ = 0;
    std::string storyPath_;
    // As with canPK_, a sent 0 turns this to true.
    bool first_ = false;
    std::string weather_;
    uint8_t weatherLevel_ = 0;
    int32_t weatherIconId_ = -1;
    uint16_t mapPromptType_ = 0;
    std::string weatherName_;
    uint8_t weatherElement_ = 0;
    uint32_t weatherValue1_ = 0;
    uint32_t weatherValue2_ = 0;
    std::string holdLegionName_;
    // Sent as one byte, so a value that was read is 0 to 255 and -1 can only mean that none came.
    int32_t holdLegionIcon_ = -1;
    // Sent as a signed number, so unlike the legion icon a -1 could also come from the server. The
    // prompt type is the surer test.
    int32_t underCityChapter_ = -1;
    std::string underCityChapterName_;
    std::string underCityName_;
    int32_t legionFortIconId_ = -1;
    std::string legionFortName_;
    bool isEnemyMap_ = false;
};

/// The hero has stepped on the portal at a tile.
class ChangeMapNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x9004;
    // The class has no read of its own, so it keeps nothing from this reply.
    static constexpr uint16_t kResponse = 0x9005;

    // The tile and direction are fixed here and written in this same order.
    ChangeMapNetMsg(uint16_t x, uint16_t y, uint8_t dir) : NormalNetMsg(kRequest, kResponse), x_(x), y_(y), dir_(dir) {}
    void write(NetPackage* package) override;

private:
    uint16_t x_ = 0;
    uint16_t y_ = 0;
    uint8_t dir_ = 0;
};

/// Asks where the player's home point is.
class BackToHomeMapPosMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5006;
    static constexpr uint16_t kResponse = 0x5007;

    BackToHomeMapPosMsg() : NormalNetMsg(kRequest, kResponse) {}
    // Overwrites all three values, including those placed by the setters.
    void read(NetPackage* package) override;

    uint32_t getHomeMapId() const { return homeMapId_; }
    void setHomeMapId(uint32_t homeMapId) { homeMapId_ = homeMapId; }
    uint16_t getHomeMapPosX() const { return homeMapPosX_; }
    void setHomeMapPosX(uint16_t homeMapPosX) { homeMapPosX_ = homeMapPosX; }
    uint16_t getHomeMapPosY() const { return homeMapPosY_; }
    void setHomeMapPosY(uint16_t homeMapPosY) { homeMapPosY_ = homeMapPosY; }

private:
    // Starts at 1, not 0, so the id alone does not show whether a reply has arrived.
    uint32_t homeMapId_ = 1;
    uint16_t homeMapPosX_ = 0;
    uint16_t homeMapPosY_ = 0;
};

/// The weather of the current map changes.
class WeatherChangeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9025;

    WeatherChangeNetMsg() : NormalNetMsg(0, kResponse) {}
    // Starts with the same three weather fields as the arrival message, then adds the element,
    // which arrival sends only with a prompt.
    void read(NetPackage* package) override;

    /// The word by which the weather manager knows it.
    const std::string& getWeather() const { return weather_; }
    uint8_t getWLevel() const { return level_; }
    int32_t getWIconId() const { return iconId_; }
    uint8_t getWeatherElementType() const { return elementType_; }

private:
    std::string weather_;
    uint8_t level_ = 0;
    int32_t iconId_ = -1;
    uint8_t elementType_ = 0;
};

/// Fetches the description of the current weather.
class WeatherInfoGetNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x9026;
    static constexpr uint16_t kResponse = 0x9027;

    WeatherInfoGetNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    int32_t getWImageId() const { return imageId_; }
    void setWImageId(int32_t imageId) { imageId_ = imageId; }
    uint8_t getWEleType() const { return elementType_; }
    void setWEleType(uint8_t elementType) { elementType_ = elementType; }
    const std::string& getWName() const { return name_; }
    void setWName(std::string name) { name_ = std::move(name); }
    // Signed here, though the arrival message keeps its weather values unsigned: the same 32 bits
    // can be -1 here and 4294967295 there.
    int32_t getWProp1() const { return value1_; }
    void setWProp1(int32_t value1) { value1_ = value1; }
    int32_t getWProp2() const { return value2_; }
    void setWProp2(int32_t value2) { value2_ = value2; }

private:
    int32_t imageId_ = 0;
    uint8_t elementType_ = 0;
    std::string name_;
    int32_t value1_ = 0;
    int32_t value2_ = 0;
};

/// The hero starts to gather a material.
class GatherNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x910E;
    static constexpr uint16_t kResponse = 0x910F;
    /// The one failure that comes with a warning text.
    static constexpr uint8_t kRefusedWithText = 255;

    GatherNetMsg(uint64_t unitId, int16_t value) : NormalNetMsg(kRequest, kResponse), unitId_(unitId), value_(value) {}
    void write(NetPackage* package) override;
    // Takes the warning text from the package, but only when the result equals kRefusedWithText.
    void unhappyResult(NetPackage* package) override;

private:
    uint64_t unitId_ = 0;
    // Signed here but written as an unsigned 16-bit number, so -1 goes out as 65535.
    int16_t value_ = 0;
};

}  // namespace velora
