#pragma once

#include <cstdint>

#include "platform/engine/base/Watchable.h"

namespace velora {

/// The player's display, sound and notification settings. A setter takes effect at once, but only `saveGameSetData`
/// makes it last. The settings screen is a script. GL thread only.
class GameSetData : public engine::Watchable {
public:
    /// Whose skill effects, mounts, pets or fashion equipment are drawn.
    enum ShowLevel { kShowNobody = 1, kShowOwn = 2, kShowEverybody = 3 };
    /// What is written above a unit. Any other number counts as everything.
    enum HeadInfo { kNoHeadInfo = 1, kNamesOnly = 2, kFullHeadInfo = 3 };
    enum SaveGroup { kAllGroups = -1, kGeneralGroup = 1, kDisplayGroup = 2, kNotifyGroup = 3 };

    /// Loads the stored settings and applies them.
    GameSetData();
    ~GameSetData() override;

    static GameSetData* getInstance();
    static void deleteObject();

    void loadGameSetData();
    /// Saving the notification switches also sends them to the server.
    void saveGameSetData(int group);

    /// A temporary change, as during a video, is heard but not remembered.
    void setBgSound(bool on, bool temporary);
    void setEffectSound(bool on, bool temporary);
    bool isBgSound() const { return music_; }
    bool isEffectSound() const { return soundEffects_; }
    /// 0 to 100; not stored.
    void setBgVolumn(uint16_t volume);
    void setEffectVolum(uint16_t volume);
    uint16_t getBgVolumn() const { return musicVolume_; }
    uint16_t getEffectVolumn() const { return effectVolume_; }

    void setHeadInfoShowState(int state);
    int getHeadInfoState() const { return headInfoState_; }
    bool isPlayerInfo() const { return headInfoState_ != kNoHeadInfo; }
    bool isShowRoleInfoName() const { return isPlayerInfo(); }
    bool isShowRoleMercenaryName() const { return isPlayerInfo(); }
    bool isShowRoleInfoTitle() const { return isPlayerInfo() && headInfoState_ != kNamesOnly; }
    bool isShowRoleLegionName() const { return isShowRoleInfoTitle(); }

    /// The alert at low health; it is off during the demo story.
    void setBloodAlertSwitch(bool on);
    bool isOpenBloodAlert() const;

    /// How many other players the server keeps this client informed of, 1 to 3. A change is sent at once.
    void setSyncPlayerLevel(int level);
    int getSyncPlayerLevel() const { return syncPlayerLevel_; }

    void setSkillShowLevel(int level) { skillShowLevel_ = level; }
    int getSkillShowLevel() const { return skillShowLevel_; }
    void setHorseShowLevel(int level);
    /// The demo story shows every mount.
    int getHorseShowLevel() const;
    void setPetShowLevel(int level);
    int getPetShowLevel() const { return petShowLevel_; }
    void setFashionShowEquipLevel(int level);
    int getFashionEquipShowLevel() const { return fashionShowLevel_; }
    void setShowWorldMapEffect(bool on);
    bool isShowWorldMapEffect() const { return mapEffects_; }
    void setShowMapWeatherEffect(bool on);
    bool isShowMapWeatherEffect() const { return weather_; }

    /// Kinds 1 to 5 are bits 0 to 4 of the value, which the server keeps too.
    bool getIsNotifySwitchON(int kind) const;
    void setNotifySwitchStatus(bool on, int kind);
    int getNotifyConfigValue() const { return notifySwitches_; }
    void setNotifyConfigValue(int value) { notifySwitches_ = value; }

    /// Whether this run has offered a reduced display for lack of memory, and whether the player accepts one.
    bool getIsPopLowMemAlert() const { return lowMemoryAlertShown_; }
    void setIsPopLowMemAlert(bool shown) { lowMemoryAlertShown_ = shown; }
    bool getIsAgreeLowShow() const { return agreesToLowShow_; }
    void setIsAgreeLowShow(bool agrees) { agreesToLowShow_ = agrees; }

    /// Whether the player has ever saved settings.
    bool isUserChangeConfig() const { return userChangedConfig_; }

    /// Saves energy: the brightness becomes `factor` times what it was at the start.
    void setEnergyByValue(float factor);
    void setScreenBrightness(int brightness);

    // Flags that scripts keep here for one run.
    bool isAbleTeamInvite() const { return acceptsTeamInvites_; }
    void setAbleTeamInvite(bool able) { acceptsTeamInvites_ = able; }
    bool isUnderCiytFeeFlag() const { return underCityFee_; }
    void setunderCiytFeeFlag(bool flag) { underCityFee_ = flag; }
    bool isUnderCiytBotFlag() const { return underCityBot_; }
    void setunderCiytBotFlag(bool flag) { underCityBot_ = flag; }
    bool getFriend() const { return friend_; }
    void setFriend(bool flag) { friend_ = flag; }

    // Settings that scripts still call, but that the player cannot change.
    void setFrameQuality(int, bool) {}
    int getImageQualityLevel() const { return kImageQualityLevel; }
    void setPlayerInfo(bool) {}
    void setStateIcon(bool) {}
    bool isStateIcon() const { return false; }
    void setEnergy(bool) {}
    bool getEnergy() const { return false; }
    bool isShowOtherRoleFashionEquip() const { return true; }
    bool isShowOtherRoleSkill() const { return true; }

private:
    static constexpr int kImageQualityLevel = 3;
    static constexpr int kDefaultSyncLevel = 3;
    /// None of the five switches is set, until the server tells otherwise.
    static constexpr int kDefaultNotifySwitches = 32;

    struct Unloaded {};
    explicit GameSetData(Unloaded);

    bool music_ = true;
    bool soundEffects_ = true;
    uint16_t musicVolume_ = 50;
    uint16_t effectVolume_ = 50;
    int headInfoState_ = kFullHeadInfo;
    bool bloodAlert_ = true;
    int syncPlayerLevel_ = kDefaultSyncLevel;
    int skillShowLevel_ = kShowEverybody;
    int horseShowLevel_ = kShowEverybody;
    int petShowLevel_ = kShowEverybody;
    int fashionShowLevel_ = kShowEverybody;
    bool mapEffects_ = true;
    bool weather_ = true;
    int notifySwitches_ = kDefaultNotifySwitches;
    bool lowMemoryAlertShown_ = false;
    bool agreesToLowShow_ = true;
    bool userChangedConfig_ = false;
    int startBrightness_;
    bool acceptsTeamInvites_ = true;
    bool underCityFee_ = false;
    bool underCityBot_ = false;
    bool friend_ = false;
};

}  // namespace velora
