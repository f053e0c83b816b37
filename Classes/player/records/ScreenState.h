/*
 * Keeps values that one screen writes and another reads later, all in memory. A setter replaces
 * its value with no range check and no notification, so a reader has to ask again to see a change.
 * Reading changes nothing either: a request or flag stays until it is written over. Before the
 * first write a reader gets the initial value given below, and not all of these are zero or false.
 * The list of newly opened features works differently, as it grows by one id per call until it is
 * cleared.
 */
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace velora {

/// The part of `UserData` in which screens leave settings, counts and flags for each other.
class ScreenState {
public:
    // Power saving

    int8_t getAutoECSetState() const { return autoECSetState_; }
    void setAutoECSetState(int8_t value) { autoECSetState_ = value; }
    float getAutoECSetTime() const { return autoECSetTime_; }
    void setAutoECSetTime(float value) { autoECSetTime_ = value; }
    int8_t getAutoFrameQuality() const { return autoFrameQuality_; }
    // Value and flag are separate for frame quality and for luminance: setting one never touches
    // the other, so changing both takes two calls.
    void setAutoFrameQuality(int8_t value) { autoFrameQuality_ = value; }
    bool getAutoFrameQualityFlag() const { return autoFrameQualityFlag_; }
    void setAutoFrameQualityFlag(bool value) { autoFrameQualityFlag_ = value; }
    float getAutoLuminance() const { return autoLuminance_; }
    void setAutoLuminance(float value) { autoLuminance_ = value; }
    bool getAutoLuminanceFlag() const { return autoLuminanceFlag_; }
    void setAutoLuminanceFlag(bool value) { autoLuminanceFlag_ = value; }
    bool getAutoEffectSoundFlag() const { return autoEffectSoundFlag_; }
    void setAutoEffectSoundFlag(bool value) { autoEffectSoundFlag_ = value; }
    bool getAutoFPSFlag() const { return autoFPSFlag_; }
    void setAutoFPSFlag(bool autoFPSFlag) { autoFPSFlag_ = autoFPSFlag; }

    // The heads-up display

    uint32_t getGuideTag() const { return guideTag_; }
    void setGuideTag(uint32_t guideTag) { guideTag_ = guideTag; }
    uint32_t getGuideAlert() const { return guideAlert_; }
    void setGuideAlert(uint32_t guideAlert) { guideAlert_ = guideAlert; }
    bool getTaskPanelLastState() const { return taskPanelLastState_; }
    void setTaskPanelLastState(bool value) { taskPanelLastState_ = value; }
    bool getShowOtherPlayer() const { return showOtherPlayer_; }
    void setShowOtherPlayer(bool value) { showOtherPlayer_ = value; }
    int32_t getTouchChatLineIndex() const { return touchChatLineIndex_; }
    void setTouchChatLineIndex(int32_t value) { touchChatLineIndex_ = value; }
    bool getInitShortBar() const { return initShortBar_; }
    void setInitShortBar(bool initShortBar) { initShortBar_ = initShortBar; }
    uint32_t getShowIad() const { return showIad_; }
    void setShowIad(uint32_t showIad) { showIad_ = showIad; }
    /// The screen to open once the next map is entered, or this.
    static constexpr int32_t kNoAutoOpenUi = -1;
    int32_t getAutoOpenUiId() const { return autoOpenUiId_; }
    // Reading the id doesn't use it up, so the screen stays requested until `kNoAutoOpenUi` is
    // stored. An id of 0 doesn't withdraw the request, since the empty value is -1.
    void setAutoOpenUiId(int32_t autoOpenUiId) { autoOpenUiId_ = autoOpenUiId; }
    bool getAutoAttack() const { return autoAttack_; }
    void setAutoAttack(bool autoAttack) { autoAttack_ = autoAttack; }
    bool getIsNeedShowSkipPop() const { return isNeedShowSkipPop_; }
    void setIsNeedShowSkipPop(bool value) { isNeedShowSkipPop_ = value; }
    bool getIsQueueMode() const { return isQueueMode_; }
    void setIsQueueMode(bool isQueueMode) { isQueueMode_ = isQueueMode; }
    float getBattleShowTime() const { return battleShowTime_; }
    void setBattleShowTime(float value) { battleShowTime_ = value; }
    uint32_t getBattleShowTimeLimit() const { return battleShowTimeLimit_; }
    void setBattleShowTimeLimit(uint32_t value) { battleShowTimeLimit_ = value; }
    uint64_t getLoadingTime() const { return loadingTime_; }
    void setLoadingTime(uint64_t loadingTime) { loadingTime_ = loadingTime; }

    // Counts and icons

    int32_t getMaxCombo() const { return maxCombo_; }
    void setMaxCombo(int32_t maxCombo) { maxCombo_ = maxCombo; }
    int32_t getMailPrice() const { return mailPrice_; }
    void setMailPrice(int32_t mailPrice) { mailPrice_ = mailPrice; }
    uint32_t getFriendInfoNum() const { return friendInfoNum_; }
    void setFriendInfoNum(uint32_t value) { friendInfoNum_ = value; }
    int32_t getAchieveNum() const { return achieveNum_; }
    void setAchieveNum(int32_t achieveNum) { achieveNum_ = achieveNum; }
    uint16_t getNewMailNum() const { return newMailNum_; }
    // The parameter has 16 bits, so a count above 65535 wraps on the way in: 65537 arrives as 1.
    void setNewMailNum(uint16_t newMailNum) { newMailNum_ = newMailNum; }
    /// Whether the reward list has something to collect.
    bool getJiaNianHuaHasReward() const { return jiaNianHuaHasReward_; }
    void setJiaNianHuaHasReward(bool value) { jiaNianHuaHasReward_ = value; }
    bool getShowFirstPayIcon() const { return showFirstPayIcon_; }
    void setShowFirstPayIcon(bool value) { showFirstPayIcon_ = value; }
    /// The icon of the announcements.
    bool getShowGongGaoIcon() const { return showGongGaoIcon_; }
    void setShowGongGaoIcon(bool value) { showGongGaoIcon_ = value; }
    bool getShowSlicedDownloadIcon() const { return showSlicedDownloadIcon_; }
    void setShowSlicedDownloadIcon(bool value) { showSlicedDownloadIcon_ = value; }
    uint8_t getShowFundsIcon() const { return showFundsIcon_; }
    // Unlike the flags for the icons above, this is a number, so values above 1 are kept as they
    // are.
    void setShowFundsIcon(uint8_t value) { showFundsIcon_ = value; }
    int32_t getLoginRewardNum() const { return loginRewardNum_; }
    void setLoginRewardNum(int32_t value) { loginRewardNum_ = value; }

    // Features that have just opened

    int32_t getNewFunctionID() const { return newFunctionID_; }
    void setNewFunctionID(int32_t value) { newFunctionID_ = value; }
    // Returns a copy, so a caller can go through it while ids are appended or the list is cleared.
    std::vector<int32_t> getNewFunctionData() const { return newFunctionData_; }
    /// Appends an id that is above 0.
    void setNewFunctionData(int32_t id) {
        // Drops 0 and negative ids but not repeats: 5, 0, 5 leaves 5, 5, in order of arrival.
        if (id > 0) {
            newFunctionData_.push_back(id);
        }
    }
    // Leaves `newFunctionID_` as it is; that has its own setter.
    void cleanNewFunctionData() { newFunctionData_.clear(); }

    // The fields from here to `equipBreakFlag` have no accessors and are written in place, as
    // `UserData::initGame` does to set `mailTipCount` back to 0.
    bool mainMenuShown = false;
    int16_t mailTipCount = 0;  ///< like the next two, shows an icon on the warning bar
    bool manorMatureTip = false;
    bool levelUpTip = false;
    // Has seven entries, with indexes 0 to 6, so an index into the 19 entries of
    // `RoleRecord::EquipArray` can be out of range here. The braces start every slot as intact.
    std::array<uint8_t, 7> equipBreakFlag{};  ///< by equipment slot: 0 intact, 1 worn, 2 broken

protected:
    // Not virtual, so it is protected: outside code can't delete an object through a `ScreenState`
    // pointer.
    ~ScreenState() = default;

private:
    int8_t autoECSetState_ = 0;
    float autoECSetTime_ = 0;
    int8_t autoFrameQuality_ = 0;
    bool autoFrameQualityFlag_ = false;
    // Starts at 1 while `autoLuminanceFlag_` starts false, so an unset luminance reads as 1, not
    // 0.
    float autoLuminance_ = 1;
    bool autoLuminanceFlag_ = false;
    bool autoEffectSoundFlag_ = false;
    bool autoFPSFlag_ = false;
    uint32_t guideTag_ = 0;
    uint32_t guideAlert_ = 0;
    bool taskPanelLastState_ = true;
    bool showOtherPlayer_ = false;
    // Starts at -1, which can't be mistaken for the first index of a list counted from 0.
    int32_t touchChatLineIndex_ = -1;
    bool initShortBar_ = true;
    uint32_t showIad_ = 1;
    int32_t autoOpenUiId_ = kNoAutoOpenUi;
    bool autoAttack_ = false;
    bool isNeedShowSkipPop_ = true;
    bool isQueueMode_ = false;
    float battleShowTime_ = 0;
    uint32_t battleShowTimeLimit_ = 0;
    uint64_t loadingTime_ = 0;
    int32_t maxCombo_ = 0;
    int32_t mailPrice_ = 0;
    uint32_t friendInfoNum_ = 0;
    int32_t achieveNum_ = 0;
    uint16_t newMailNum_ = 0;
    bool jiaNianHuaHasReward_ = false;
    bool showFirstPayIcon_ = false;
    bool showGongGaoIcon_ = false;
    bool showSlicedDownloadIcon_ = false;
    uint8_t showFundsIcon_ = 0;
    // Starts at 255 rather than 0, so a value other than 0 doesn't prove that a count has been
    // stored yet.
    int32_t loginRewardNum_ = 255;
    int32_t newFunctionID_ = 0;
    std::vector<int32_t> newFunctionData_;
};

}  // namespace velora
