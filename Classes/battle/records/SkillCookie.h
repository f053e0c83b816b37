#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/app/config/CookiePool.h"
#include "Classes/app/config/TextId.h"
#include "Classes/battle/records/SkillBookMessages.h"
#include "Classes/battle/records/SkillNotifications.h"
#include "Classes/net/requests/UnansweredWatch.h"

namespace velora {

class LuaApiWrapper_Caster;

/// The hero's skill book. The windows offer it their requests (`LocalCookie::askFor` for what they wait for,
/// `LocalCookie::request` for the changes that it shows at once); it answers them from what it holds or asks the
/// server, and broadcasts the result. Level-ups and rune changes show at once and are undone if the server refuses.
class SkillCookie : public LocalCookie {
public:
    SkillCookie();

    int cookieType() const override { return kSkillCookie; }
    void onNotificated(engine::Object* notification) override;
    void onReceived(NormalNetMsg* message) override;
    /// A level-up or rune change whose reply will not come: undoes what it showed at once, or forgets what the server
    /// may not hold, so that the next may be asked.
    void onUnanswered(NormalNetMsg* request) override;

    const SkillList& getSkillList() const { return skillList_; }
    /// Of the last rune change that was applied here.
    uint32_t getCurRuneId() const { return curRuneId_; }
    uint8_t getCurRuneState() const { return curRuneState_; }

    // Null for what the book lacks.
    SkillData* getSkillDataById(uint32_t id) const;
    SkillDetailData* getSkillDetailById(uint32_t id) const;
    SkillRuneListdata* getSkillRunesById(uint32_t id) const;
    const SkillConfigData* getSkillConfig(uint32_t id, uint16_t level) const;

    /// The level last asked for or confirmed, or 0.
    uint16_t getPendingLv(uint32_t id) const;
    bool getRunePending(uint32_t id) const;
    /// Which of the rune badges is the skill's; 0 for an unknown one.
    uint32_t getSkillRunesCornerIndexById(uint32_t id) const;

    /// Holds the level's threshold against the used points, and warns the player if they are too few.
    bool canSkillLvup(uint32_t id, uint16_t level) const;
    /// Holds it against the available points.
    bool isSkillLvAvailable(uint32_t id, uint16_t level) const;
    bool canRuneOP(uint32_t skillId, uint32_t runeId, uint8_t state) const;

    /// Replaces the book, and tells nobody.
    void initSkillCookies(const std::vector<SkillCookieData>& records);
    /// Empty if an argument or the script is missing, or the text is too long.
    static std::string loadSkillDescFromScript(uint32_t skillId, LuaApiWrapper_Caster* caster,
                                               LuaApiWrapper_Skill* skill);

private:
    void processNetRequest(NormalNetMsg* message);
    void requestList(NetMsgSkillList& request);
    void requestDetail(NetMsgSkillDetail& request);
    void requestLvup(NetMsgSkillLvup& request);
    void requestRunes(NetMsgSkillRuneList& request);
    void requestRuneOP(NetMsgSkillRuneOP& request);
    void reportRunesOpened(NetMsgSkillRuneOpened& report);
    void requestReset(NetMsgResetSkillPoint& request) { send(request, true); }

    void onReceivedSkillList(NetMsgSkillList& reply);
    void onReceivedSkillDetail(NetMsgSkillDetail& reply);
    void onReceivedSkillLvuped(NetMsgSkillLvup& reply);
    void onReceivedRuneList(NetMsgSkillRuneList& reply);
    void onReceivedRuneOP(NetMsgSkillRuneOP& reply);
    void onReceivedAllCookie(NetMsgSkillCookieData& reply);
    void onReceivedDetailChanged(NetMsgSkillDetailChanged& push);
    void onReceivedRuneUnlock(NetMsgSkillRuneUnlocked& push);
    void onReceivedResetSkillPoint(NetMsgResetSkillPoint& reply);

    void clearDatas();
    void insertSkillDetail(const SkillDetailData& detail);
    void addUnlockLvToSkillData(uint32_t id);
    void setNewRunes(uint32_t id, uint16_t count);
    void updateSkillDataToLv(uint32_t id, uint16_t level);
    /// Without `sounded`, a rune switched on makes no sound: what is shown again rather than chosen.
    void updateRuneToState(uint32_t skillId, uint32_t runeId, uint8_t state, bool sounded = true);
    void runeActived(uint32_t skillId, const SkillRuneListdata& list, uint32_t runeId, bool sounded);
    void runeDeActived(uint32_t skillId, const SkillRuneListdata& list, uint32_t runeId);
    void roleLvup(uint16_t level);
    void unlockRunes(const SkillRuneListdata& list, uint16_t level) const;

    // Each posts nothing for null.
    static void postSkillData(SkillData* skill);
    void postSkillDetail(SkillDetailData* detail) const;
    static void postRuneList(SkillRuneListdata* list);
    /// Its record, and then its detail.
    void postSkill(uint32_t id) const;

    SkillList skillList_;
    std::vector<engine::Ref<SkillDetailData>> detailList_;
    std::map<uint32_t, engine::Ref<SkillRuneListdata>> runeLists_;
    std::map<uint32_t, std::map<uint16_t, SkillConfigData>> levelConfigs_;
    std::map<uint32_t, uint16_t> pendingLevels_;
    std::map<uint32_t, bool> runePending_;
    uint32_t curRuneId_ = 0;
    uint8_t curRuneState_ = 0;
    /// False while a level-up waits for its reply.
    bool lvupReady_ = true;

    /// What a level-up showed at once for its skill as it was sent, so that one left unanswered undoes that and no
    /// more.
    struct LvupShown {
        uint16_t levelBefore = 0;
        uint16_t levelAfter = 0;
        uint16_t pendingBefore = 0;
        uint32_t pointsAfter = 0;
        /// How many times the skills' levels had come from the server, not counting a statement asked before a
        /// level-up under way: once more since, the level shown is the server's, not the sending's.
        uint32_t levelsStated = 0;
    };
    /// Once the server states the player's points after the level-up was sent (a reply to a later request, a push, the
    /// level-up's own refusal), they are its, and so is the level: nothing is put back.
    RestoredOnFailure<uint32_t, LvupShown> lvups_{
        [this](uint32_t skillId, const LvupShown& shown) { undoLvup(skillId, shown); }};
    uint32_t levelsStated_ = 0;
    /// The server's statement of the points has come: whether it was made after the level-up under way was sent.
    void pointsStated(const NormalNetMsg& statement);
    /// What a rune change applied here showed in its skill's record and detail before it was sent, and what it showed
    /// after: by skill, as each skill has its own change under way.
    struct RuneShown {
        uint16_t icon = 0;
        std::string name;
        std::string detailName;
    };
    struct RuneChange {
        RuneShown before;
        RuneShown after;
        /// The rune and the state that the change asked for.
        uint32_t runeId = 0;
        uint8_t state = 0;
    };
    RestoredOnFailure<uint32_t, RuneChange> runeChanges_{
        [this](uint32_t skillId, const RuneChange& change) { undoRuneChange(skillId, change); }};
    RuneShown runeShown(uint32_t skillId) const;
    /// The skills' records have just been replaced by those of `statement`: what a change under way showed at once is
    /// theirs now, unless `statement` was asked before the change was sent; then the change, still under way, is shown
    /// again over them as it showed itself.
    void skillsRestated(const NormalNetMsg& statement);
    void undoLvup(uint32_t skillId, const LvupShown& shown);
    void undoRuneChange(uint32_t skillId, const RuneChange& change);

    /// A level-up that went unanswered may have been made by the server: the book and the points are asked anew, as
    /// soon as the link stands, and shown as the server holds them once both have come. Returns the two requests.
    std::vector<NormalNetMsg*> askBookAgain();
    /// A reply to that asking; true if it was one.
    bool bookRestated(NormalNetMsg& reply);
    struct BookAsked {
        engine::Weak<NormalNetMsg> book;
        engine::Weak<NormalNetMsg> points;
        bool bookCame = false;
        std::optional<std::pair<uint32_t, uint32_t>> pointsCame;
    };
    BookAsked bookAsked_;
    /// Asked again on the new link when a reconnect drops them; six minutes unanswered on a link that stands end the
    /// asking, the book shows what the server stated last, and the player is told that the skills are not known yet.
    static constexpr TextId kWhereSkillsShow{TextTable::SkillUi, 404};
    AskAgainWhenLinked bookAgain_{[this] { return askBookAgain(); }, kWhereSkillsShow, [this] { bookAsked_ = {}; }};
};

}  // namespace velora
