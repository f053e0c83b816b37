#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/battle/records/FastSlots.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/InfoQueue.h"
#include "Classes/player/records/MapRecord.h"
#include "Classes/player/records/RoleRecord.h"
#include "Classes/player/records/ScreenState.h"
#include "Classes/player/records/UserDataListeners.h"
#include "Classes/shop/records/VipNotifyData.h"
#include "platform/engine/base/ListenerList.h"
#include "velorasoft/script/MultiDelegate.h"

namespace vl {
class XMLNode;
}

namespace velora {

class FeeInfo;
class GameScene;
class MercenaryShowInfo;
class MonsterInfo;
class NetPackage;
class NormalNetMsg;
class NpcInfo;
class Pack;
class PackSackExtSizeNotifyMsg;
class PersonalAttributeNetMsg;
class PlayerHelpExecutor;
class PlayerHelpScriptExecutor;
class PlayerInfo;
class ServerExecutor;
class ShopAreaNetMsg;
class SkillDisplay;
class StoryExecutor;
class StrengthCornerTipNetMsg;
class StrengthEquipCornerInfo;
class TaskDataWrap;
class TimeRewardInfoNetMsg;
class User;
struct MercenaryUnlockEquipCondition;

/// Whether one of a mercenary's equipment slots is still locked.
struct MercenaryEquipSlotIsLock {
    int32_t slot = 0;
    bool locked = false;
};

/// Everything that the client knows of the logged-in player. It is `MainController::userData`, made anew for each
/// login. The plain values are in its three record bases. Main thread only.
class UserData : public engine::Object,
                 public RoleRecord,
                 public MapRecord,
                 public ScreenState,
                 public StoryExecutorCloseListener,
                 public PlayerHelpExecutorCloseListener {
public:
    /// The kinds of guide that `isPlayerHelpMode` asks about.
    enum HelpKind : uint8_t { kAnyHelp = 0, kForcedHelp = 1, kOptionalHelp = 2 };

    template <typename Info>
    using InfoQueue = velora::InfoQueue<Info>;

    UserData();
    ~UserData() override;

    /// Lets go of all objects and listeners, and makes those that a new record has. Plain values stay.
    void initGame();
    void deletAll();

    // From the server

    /// Reads the role record, which may come again at any time.
    void fileProcess(NetPackage* package);
    /// Always 1.
    int enterMapProcess(EnterMapNetMsg* message);
    /// Takes the scene's id from its file, and appends its portals to the list.
    void parserMapConfig(int mapId);

    // The hero, which is made anew in each map

    void loadUserData(User* hero);
    void saveUserData(User* hero);

    // Name, purse and listeners

    /// Also posts a `NotificationNickNameUpdated`.
    void setChangeNickName(const std::string& name);
    void setMoney(int32_t money);
    void setDiamond(int32_t diamond);
    void registeredUserUpdateListener(UserUpdateListener* listener);
    void cancellationUserUpdateListener(UserUpdateListener* listener);
    void registeredAddMenuControllerListener(AddMenuControllerListener* listener);
    void cancellationAddMenuControllerListener(AddMenuControllerListener* listener);
    std::vector<AddMenuControllerListener*> getAddMenuControllerListener() const;

    // Bags, each null until the server has sent it

    Pack* getEquipPack() const { return equipPack_; }
    void setEquipPack(Pack* pack);
    Pack* getPacksack() const { return packsack_; }
    void setPacksack(Pack* pack);
    Pack* getMercenaryPacksack() const { return mercenaryPacksack_; }
    void setMercenaryPacksack(Pack* pack);
    Pack* getFashionPacksack() const { return fashionPacksack_; }
    void setFashionPacksack(Pack* pack);
    Pack* getEquipFashionPack() const { return equipFashionPack_; }
    void setEquipFashionPack(Pack* pack);

    // Held messages and stores. The setters take a reference of their own, and leave auto release alone.

    PackSackExtSizeNotifyMsg* getPacksackExtenNetMsg() const { return packsackExtenNetMsg_; }
    void setPacksackExtenNetMsg(PackSackExtSizeNotifyMsg* message);
    /// This and the shop areas are never null, and are sent as they are: `sendNetMsg(userData->getShopArea())`.
    const engine::Ref<PersonalAttributeNetMsg>& getPersonalAttribute() const { return personalAttribute_; }
    void setPersonalAttributeNetMsg(PersonalAttributeNetMsg* message);
    const engine::Ref<ShopAreaNetMsg>& getShopArea() const { return shopArea_; }
    TimeRewardInfoNetMsg* getTimeRewardInfo() const { return timeRewardInfo_; }
    void setTimeRewardInfo(TimeRewardInfoNetMsg* message);
    /// The fee that waits for the player's answer, or null.
    FeeInfo* getFeeInfo() const { return feeInfo_.get(); }
    void setFeeInfo(std::unique_ptr<FeeInfo> fee);
    /// Made on first use, and held by the login (`LoginSession`): a logout ends it, as do `initGame` and the end of
    /// the record that made it.
    TaskDataWrap* getTaskData();
    uint16_t getLegionRankIcon() const;
    void setLegionRankIcon(uint16_t icon);
    const VipNotifyData& getVipInfo() const { return vipInfo_; }
    /// Ignores anything but a `VipLvChangeNotify` or a `VipMainInfoNetMsg` that succeeded.
    void setVipInfo(NormalNetMsg* message);

    // The looks of units, which the world collects

    InfoQueue<MonsterInfo>& getMonsterInfo() { return monsterInfo_; }
    InfoQueue<NpcInfo>& getNpcInfo() { return npcInfo_; }
    InfoQueue<PlayerInfo>& getPlayerInfo() { return playerInfo_; }
    InfoQueue<MercenaryShowInfo>& getMercenaryShowInfo() { return mercenaryShowInfo_; }
    void removeMonsterInfo();
    void removeNpcInfo();
    void removePlayerInfo();
    void removeMercenaryShowInfo();

    // Shortcut slots and skills

    FastSlots& getAllFast() { return allFast_; }
    /// Takes a reference of its own. `fast` may be null; an index past the last slot is ignored.
    void setFast(Fast* fast, uint32_t index);
    void resetAllFast();
    /// Empties the slots for a story's own skills, until `restoreAllFast`.
    void backupAllFast();
    /// Gives the backed-up slots back; without a backup, leaves the slots alone.
    void restoreAllFast();
    /// Takes out the slots that the local skill server has lent.
    void removeAllFastInSkillServer();

    void initSkillDisplayConfig();
    SkillDisplay* getSkillDisplayConfig(int32_t skillId) const;
    /// The first record of a skill stays.
    void addSkillDisplayConfig(int32_t skillId, std::unique_ptr<SkillDisplay> display);

    /// Appends a skill to those that can be learnt, unless it is there.
    void setSkillLearn(uint32_t learnLevel, uint32_t skillId);
    /// The level from which the skill of a shortcut position can be learnt, or 0.
    uint32_t getSkillLearn(uint32_t index) const;
    uint32_t getSkillLearnID(uint32_t index) const;

    // Badges

    /// `id` is a `CornerType`. A badge that was never set is 0.
    int32_t getCornerInfo(uint32_t id) const;
    /// With `notify`, posts a `NotificationCornerInfoUpdated` and then fires `cornerInfoChanged`.
    void setCornerInfo(uint32_t id, int32_t value, bool notify);
    const std::map<uint32_t, int32_t>& getCornerInfoMap() const { return cornerInfo_; }
    uint32_t getMercenaryUnlockCornerInfo(uint64_t mercenaryId) const;
    void setMercenaryUnlockCornerInfo(uint64_t mercenaryId, uint32_t value);
    uint32_t getMercenaryUnlockCornerInfoforLua(const std::string& mercenaryId) const;
    void setMercenaryUnlockCornerInfoforLua(const std::string& mercenaryId, uint32_t value);
    /// By owner: the role or a mercenary. The entries last until the next tip.
    std::map<uint64_t, const StrengthEquipCornerInfo*> getStrengthEquipCornerInfo() const { return strengthEquipInfo_; }
    void setStrengthEquipCornerInfo(StrengthCornerTipNetMsg* tip);
    void delStrengthEquipInfo(uint64_t ownerId);
    /// Counts the strengthening badge again. With no owner left, it keeps its value.
    void updateStrengthEquipCornerInfo();
    bool getShowUnderCityGrade() const { return showUnderCityGrade_; }
    /// True also posts a `NotificationShowUnderCityGrade`.
    void ShowUnderCityGrade(bool show);

    // The equipment slots of mercenaries. Despite their names, both checks answer true for LOCKED.

    const std::vector<MercenaryUnlockEquipCondition>& getMercenaryUnlockEquipCondition() const {
        return unlockConditions_;
    }
    void setMercenaryUnlockEquipCondition(const std::vector<MercenaryUnlockEquipCondition>& conditions);
    /// All zeros for a slot without a condition.
    MercenaryUnlockEquipCondition getEquipCondition(int slot) const;
    bool mercenaryEquipCanUnlock(int slot, int level, int third) const;
    /// The slot last asked about stays open, at any level, if it was open then.
    bool mercenaryEquipIsUnlock(int slot, uint64_t mercenaryId, int level, int third);

    // Optional resource packs, known by the level that needs them; 0 is the pack of everything

    /// The names of the packs that are still to be fetched.
    const std::vector<std::string>& getDownloadResources() const { return downloadResources_; }
    /// Lists the packs for this level or the hero's. Always 1.
    int getSlicedDownloadScene(int level);
    /// Replaces the list.
    void addDownloadResources(const std::vector<int>& levels);
    void addDownloadRes(int level);
    bool needToDownloadAllOthersRes();
    bool isResourceExist(int level) const;
    std::vector<int> getCurLocalRes() const;

    // Stories and guides, of which only one runs at a time

    bool isStoryMode() const { return storyExecutor_ != nullptr; }
    bool isStoryDoing() const;
    StoryExecutor* getStoryExecutor() const { return storyExecutor_; }
    /// Starts a story: after two seconds if `delay` is not 0. Without a listener, the record itself ends it.
    void setStoryExecutor(const std::string& path, bool first, uint8_t delay, GameScene* gameScene,
                          StoryExecutorCloseListener* listener, bool hideUI);
    void storyDelayCallback(float);
    void setStoryOver() override { goStoryOver(true); }
    void goStoryOver(bool sendOver);
    /// Describes the running story's own map in place of the server's.
    void setStoryMapData();
    void createTempUserUnitId();
    /// Whether the story is the opening one of a new player.
    bool getDemoStory() const { return demoStory_; }
    void setDemoStory(bool demoStory) { demoStory_ = demoStory; }
    /// Go back to the login scene when the story ends.
    bool getDemoNetExit() const { return demoNetExit_; }
    void setDemoNetExit(bool demoNetExit) { demoNetExit_ = demoNetExit; }
    /// Reconnect when the story ends.
    bool getDemoNetReconnect() const { return demoNetReconnect_; }
    void setDemoNetReconnect(bool value) { demoNetReconnect_ = value; }

    /// `kind` is a `HelpKind`; a `helpType` of 0 stands for any.
    bool isPlayerHelpMode(uint8_t kind = kAnyHelp, uint8_t helpType = 0) const;
    PlayerHelpExecutor* getPlayerHelpExecutor() const { return playerHelpExecutor_; }
    void setPlayerHelpExecutor(uint32_t helpId, uint8_t helpType);
    /// A guide that is written in native code, so has no script file.
    void setPlayerHelpExecutor(uint32_t helpId, uint8_t helpType, std::unique_ptr<PlayerHelpScriptExecutor> script);
    void setPlayerHelpOver(bool send) override;
    /// Ends that guide if it runs and is optional.
    void skipNonForceHelp(uint32_t helpId);

    // Playing without the server

    ServerExecutor* getServerExecutor() const { return serverExecutor_; }
    void setServerStart();
    void setServerStop() { serverExecutor_.reset(); }
    bool getIsSingleMode() const { return singleMode_; }
    void setSingleMode(bool singleMode) { singleMode_ = singleMode; }
    /// False whatever was set: the mode is switched off.
    bool getIsLowSynchro() const { return false; }
    void setLowSynchro(bool lowSynchro) { lowSynchro_ = lowSynchro; }
    vl::XMLNode* getSingleConfig() const { return singleConfig_.get(); }
    void setSingleRoleData(uint8_t first, uint8_t second, uint8_t third) { singleRoleData_ = {{first, second, third}}; }
    bool haveSingleData() const { return singleRoleData_.has_value(); }
    void singleDataRelease();

    /// While set, locally driven monsters pick targets by themselves.
    bool haveLowSynchroMonster = false;
    /// The badge's id and its value.
    delegates::CMultiDelegate2<int32_t, int32_t> cornerInfoChanged;

private:
    struct LearnableSkill {
        uint32_t skillId;
        uint32_t learnLevel;
    };

    void readNumbers(NetPackage* package);
    void readEquipment(NetPackage* package);
    void readShortcuts(NetPackage* package);
    void readMountAndSettings(NetPackage* package);
    void takeMap(const EnterMapNetMsg& message);
    void takeMapStory(const std::string& storyPath, bool first);
    const MercenaryUnlockEquipCondition* findEquipCondition(int slot) const;
    void leaveAfterStory();

    engine::ListenerList<engine::Weak<UserUpdateListener>> userUpdateListeners_;
    engine::ListenerList<engine::Weak<AddMenuControllerListener>> addMenuControllerListeners_;

    // The hero's automatic run, carried across a change of map.
    void* autoRunData_ = nullptr;
    uint16_t autoRunMapId_ = 0;
    uint16_t autoRunX_ = 0;
    uint16_t autoRunY_ = 0;

    engine::Ref<Pack> equipPack_;
    engine::Ref<Pack> packsack_;
    engine::Ref<Pack> mercenaryPacksack_;
    engine::Ref<Pack> fashionPacksack_;
    engine::Ref<Pack> equipFashionPack_;
    engine::Ref<PackSackExtSizeNotifyMsg> packsackExtenNetMsg_;
    engine::Ref<PersonalAttributeNetMsg> personalAttribute_;
    engine::Ref<ShopAreaNetMsg> shopArea_;
    engine::Ref<TimeRewardInfoNetMsg> timeRewardInfo_;
    std::unique_ptr<FeeInfo> feeInfo_;
    /// The login's, as this record last had it; see `endTaskData`.
    TaskDataWrap* taskData_ = nullptr;
    /// Ends the quests that this record had, unless the login has ended them already.
    void endTaskData();
    VipNotifyData vipInfo_;

    InfoQueue<MonsterInfo> monsterInfo_;
    InfoQueue<NpcInfo> npcInfo_;
    InfoQueue<PlayerInfo> playerInfo_;
    InfoQueue<MercenaryShowInfo> mercenaryShowInfo_;

    FastSlots allFast_;
    /// Empty unless a story has borrowed the slots.
    std::optional<FastSlots> backupFast_;
    std::map<int32_t, std::unique_ptr<SkillDisplay>> skillDisplays_;
    std::vector<LearnableSkill> skillLearnList_;

    std::map<uint32_t, int32_t> cornerInfo_;
    std::map<uint64_t, uint32_t> mercenaryUnlockBadges_;
    engine::Ref<StrengthCornerTipNetMsg> strengthCornerTip_;
    std::map<uint64_t, const StrengthEquipCornerInfo*> strengthEquipInfo_;  ///< points into the tip
    bool showUnderCityGrade_ = false;

    std::vector<MercenaryUnlockEquipCondition> unlockConditions_;
    std::map<uint64_t, MercenaryEquipSlotIsLock> lastAskedSlots_;  ///< by mercenary
    std::vector<std::string> downloadResources_;

    // An executor ends by calling its listener, so it must keep itself alive through that call.
    engine::Ref<StoryExecutor> storyExecutor_;
    engine::Ref<PlayerHelpExecutor> playerHelpExecutor_;
    engine::Ref<ServerExecutor> serverExecutor_;
    uint32_t helpId_ = 0;
    uint8_t helpType_ = 0;  ///< of the guide that runs: 1 for a task's, 2 for a level's
    bool demoStory_ = false;
    bool demoNetExit_ = false;
    bool demoNetReconnect_ = false;
    bool singleMode_ = false;
    bool lowSynchro_ = false;
    std::unique_ptr<vl::XMLNode> singleConfig_;
    std::optional<std::array<uint8_t, 3>> singleRoleData_;
};

}  // namespace velora
