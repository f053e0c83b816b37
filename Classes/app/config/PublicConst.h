#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/base/Watchable.h"

namespace velora {

/// What the whole client reads and few places write: the facts of this build, the memory budget, and the names of
/// professions, equipment, ranks and chat faces. GL thread only.
class PublicConst : public engine::Watchable {
public:
    /// The run's (`RunSession`).
    static PublicConst* getInstance();
    /// Forgets the run's constants, as the end of the run does; scripts may call it.
    static void release();
    /// Scripts may call it; there is nothing to do.
    void init() {}

    int getPlatform() const { return platform_; }
    void setPlatform(int platform) { platform_ = platform; }
    int getUpdateVer() const { return updateVersion_; }
    void setUpdateVer(int version) { updateVersion_ = version; }
    std::string getShowVer() const { return showVersion_; }
    void setShowVer(std::string version) { showVersion_ = std::move(version); }
    int getAppid() const { return appId_; }
    void setAppid(int appId) { appId_ = appId; }
    /// The build number.
    int getSVN() const { return buildNumber_; }
    void setSVN(int buildNumber) { buildNumber_ = buildNumber; }
    int getLoginType() const { return loginType_; }
    void setLoginType(int type) { loginType_ = type; }
    uint16_t getChannelId() const { return channelId_; }
    void setChannelId(uint16_t channelId) { channelId_ = channelId; }
    /// The server's advertisement switch.
    uint32_t getShowIad() const { return showIad_; }
    void setShowIad(uint32_t show) { showIad_ = show; }

    int getFirstStoryState() const { return firstStoryState_; }
    void setFirstStoryState(int state) { firstStoryState_ = state; }
    bool isSingleMode() const { return firstStoryState_ == kSingleModeState; }
    /// Of the opening demo story: 1 while it is to be played, 3 if it is skipped, otherwise 0.
    int getDemoStoryState() const { return demoStoryState_; }
    void setDemoStoryState(int state) { demoStoryState_ = state; }

    /// Sets the budget to half the device's memory, at least 256 MB, and measures the process against it.
    void freshTotalMemory();
    /// Refreshes the memory reader's own figures, not those below.
    void countMemeOnUsed();
    /// In megabytes, as of the last `freshTotalMemory`. What is free is negative beyond the budget.
    int getTotalMemory() const { return static_cast<int>(m_pTotalMemory); }
    int getFreeMemory() const;
    int getOnusedMemory() const { return getTotalMemory() - getFreeMemory(); }

    /// Loads the names below, which are empty until then. The packs must be mounted.
    void initText();
    /// Professions are 1, 11 and 21; elements 1 to 5.
    std::string getRecommendProfession(int8_t profession) const;
    std::string getElementAttributeName(int8_t element) const;
    std::string getCountry(char country) const;
    /// The position in `FACE_INDEX` of the code that begins with these two characters, or -1.
    int getFaceIndex(int8_t first, int8_t second) const;

    /// 0 normally; the world raises it to 1 or 2 when memory runs short.
    uint8_t resLimitedLevel = 0;
    /// The memory budget in megabytes.
    uint64_t m_pTotalMemory = 200;

    std::array<std::string, 18> EQUIP_PARTNAME;
    std::array<std::string, 21> EQUIP_TYPENAME;
    std::array<std::string, 14> RANK_NAME;
    std::array<std::string, 3> CAMP_NAME;
    /// In chat, a face is "/" and its code.
    std::array<std::string, 34> FACE_INDEX;

private:
    static constexpr int kSingleModeState = 2;

    std::array<std::string, 3> professionNames_;
    std::array<std::string, 5> elementNames_;
    int64_t freeBytes_ = 0;
    uint16_t channelId_ = 0;
    int platform_ = 0;
    int updateVersion_ = 0;
    std::string showVersion_;
    int appId_ = 0;
    int buildNumber_ = 0;
    int loginType_ = 0;
    int firstStoryState_ = 0;
    int demoStoryState_ = 0;
    uint32_t showIad_ = 0;
};

}  // namespace velora
