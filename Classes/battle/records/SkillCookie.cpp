/*
 * Keeps the client's copy of the skill book, joined by skill id, and stands between the rest of
 * the game and the server. Requests arrive as notifications and are answered from the copy where
 * it will do, or else sent on. Level-ups and rune changes are shown before the server has agreed,
 * and `lvups_` and `runeChanges_` remember what was shown before, so that it can be put back.
 * Replies change the copy first and are then posted to whoever shows it. Since a book or a
 * statement of points may cross a change still under way, the handlers weigh which of the two is
 * newer.
 */
#include "Classes/battle/records/SkillCookie.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/ShellNotifications.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/app/script/VLLuaSupport.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/role/RoleStateMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/WorldNotifications.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr TextId kTooFewPoints{TextTable::SkillUi, 310};
constexpr Sound kLevelUpSound{36};
// How many badges, counted from `kCornerTypeFirstSkillRune`, go into the total in `unlockRunes`.
constexpr int kRuneBadges = 4;

UserData& player() {
    return *MainController::userData;
}

// Gives 0, false or a null reference for an unknown id and, unlike `operator[]`, adds no entry, so
// the const getters can use it.
template <class Map>
typename Map::mapped_type valueIn(const Map& map, uint32_t id) {
    const auto found = map.find(id);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

// Leaves out the unlock level, which `addUnlockLvToSkillData` fills in once the details are there.
engine::Ref<SkillData> skillOf(const SkillCookieData& record) {
    auto skill = engine::makeRef<SkillData>();
    skill->setSkillId(record.skillId);
    skill->setIcon(record.icon);
    skill->setType(record.type);
    skill->setLv(record.level);
    skill->setCurMaxLv(record.curMaxLv);
    skill->setMaxLv(record.maxLv);
    skill->setRuneIcon(record.runeIcon);
    skill->setRuneName(record.runeName);
    return skill;
}

SkillDetailData detailOf(const SkillCookieData& record) {
    SkillDetailData detail;
    detail.skillId = record.skillId;
    detail.icon = record.icon;
    detail.type = record.type;
    detail.level = record.level;
    detail.name = record.name;
    detail.description = record.description;
    detail.runeName = record.runeName;
    detail.detailValues = record.detailValues;
    detail.nextRoleLevel = record.nextRoleLevel;
    detail.nextValue = record.nextValue;
    detail.newRune = record.newRune;
    detail.nextPoints = record.nextPoints;
    return detail;
}

// Copies each rune into a new object, so that switching runes later does not alter the message
// that brought them.
engine::Ref<SkillRuneListdata> runesOf(const SkillCookieData& record) {
    auto list = engine::makeRef<SkillRuneListdata>();
    list->text = record.runeText;
    for (const auto& rune : record.runes) {
        list->runes.push_back(engine::makeRef<SkillRuneData>(*rune));
    }
    return list;
}

}  // namespace

// These may come without a request from here, as a push or as the answer to someone else, so
// `onReceived` must not take them for replies to its own requests.
SkillCookie::SkillCookie() {
    NewSendHandler::listenTo<NetMsgSkillDetailChanged, NetMsgSkillCookieData, NetMsgSkillRuneUnlocked,
                             NetMsgGetSkillPoint, SkillLearnInfoNetMsg>(this);
}

// The book.

SkillData* SkillCookie::getSkillDataById(uint32_t id) const {
    const auto found = std::ranges::find(skillList_, id, &SkillData::getSkillId);
    return found == skillList_.end() ? nullptr : found->get();
}

SkillDetailData* SkillCookie::getSkillDetailById(uint32_t id) const {
    const auto found = std::ranges::find(detailList_, id, &SkillDetailData::skillId);
    return found == detailList_.end() ? nullptr : found->get();
}

SkillRuneListdata* SkillCookie::getSkillRunesById(uint32_t id) const {
    // The temporary reference ends here, but the one in the map keeps the list alive. The pointer
    // therefore holds only until the list is replaced or erased.
    return valueIn(runeLists_, id).get();
}

// Null for an unknown skill and for a level without figures, such as the one after the last. The
// pointer leads into `levelConfigs_` and must not be kept across a new book.
const SkillConfigData* SkillCookie::getSkillConfig(uint32_t id, uint16_t level) const {
    const auto levels = levelConfigs_.find(id);
    return levels != levelConfigs_.end() && levels->second.contains(level) ? &levels->second.at(level) : nullptr;
}

uint16_t SkillCookie::getPendingLv(uint32_t id) const {
    return valueIn(pendingLevels_, id);
}

bool SkillCookie::getRunePending(uint32_t id) const {
    return valueIn(runePending_, id);
}

// The position in `detailList_` serves as the number of the skill's badge. An unknown skill gives
// 0 too, the same as the first one.
uint32_t SkillCookie::getSkillRunesCornerIndexById(uint32_t id) const {
    const auto found = std::ranges::find(detailList_, id, &SkillDetailData::skillId);
    return found == detailList_.end() ? 0 : static_cast<uint32_t>(found - detailList_.begin());
}

// Meant for an actual wish to level up, since it may raise a warning; `isSkillLvAvailable` asks
// silently. A missing configuration or too low a hero level is refused without a word.
bool SkillCookie::canSkillLvup(uint32_t id, uint16_t level) const {
    const SkillConfigData* config = getSkillConfig(id, level);
    if (!config || heroLevel() < config->roleLevel) {
        return false;
    }
    if (player().getUsedSkillPoint() < config->points) {
        warn(kTooFewPoints);
        return false;
    }
    // At least one point must be free, because `requestLvup` takes one off without checking again.
    return player().getCurSkillPoint() != 0;
}

bool SkillCookie::isSkillLvAvailable(uint32_t id, uint16_t level) const {
    const SkillConfigData* config = getSkillConfig(id, level);
    return config && heroLevel() >= config->roleLevel && player().getCurSkillPoint() >= config->points;
}

// Refuses a rune that already has the wanted state, so a repeated tap shows no second change. A
// skill whose runes have not been fetched has no list and is refused as well.
bool SkillCookie::canRuneOP(uint32_t skillId, uint32_t runeId, uint8_t state) const {
    const SkillRuneListdata* list = getSkillRunesById(skillId);
    return list && std::ranges::any_of(list->runes, [&](const SkillRuneData* rune) {
               return rune->skillId == skillId && rune->runeId == runeId && rune->state != SkillRuneData::kLocked &&
                      rune->state != state && rune->unlockLevel <= heroLevel();
           });
}

// Builds the four collections anew from one set of records. The order of the records becomes that
// of `detailList_`, and so decides which badge belongs to which skill.
void SkillCookie::initSkillCookies(const std::vector<SkillCookieData>& records) {
    clearDatas();
    for (const SkillCookieData& record : records) {
        skillList_.push_back(skillOf(record));
        insertSkillDetail(detailOf(record));
        runeLists_[record.skillId] = runesOf(record);
        levelConfigs_[record.skillId] = record.configs;
    }
}

// `pendingLevels_` and `runePending_` are left alone: they belong to requests, which may still be
// under way when a new book arrives.
void SkillCookie::clearDatas() {
    skillList_.clear();
    detailList_.clear();
    runeLists_.clear();
    levelConfigs_.clear();
}

void SkillCookie::insertSkillDetail(const SkillDetailData& detail) {
    // A known detail is overwritten in place, so its position, and with it the number of its
    // badge, stays the same.
    if (SkillDetailData* known = getSkillDetailById(detail.skillId)) {
        *known = detail;
    } else {
        detailList_.push_back(engine::makeRef<SkillDetailData>(detail));
    }
}

void SkillCookie::addUnlockLvToSkillData(uint32_t id) {
    SkillData* skill = getSkillDataById(id);
    if (const SkillDetailData* detail = getSkillDetailById(id); skill && detail) {
        skill->setUnlockLv(detail->nextRoleLevel);
    }
}

void SkillCookie::setNewRunes(uint32_t id, uint16_t count) {
    if (SkillDetailData* detail = getSkillDetailById(id)) {
        detail->newRune = count;
    }
}

// Sets the level in the skill and in its detail, and works out what the next level asks for. It
// serves both ways, for showing a level-up and for taking it back. A level above the skill's
// maximum changes nothing.
void SkillCookie::updateSkillDataToLv(uint32_t id, uint16_t level) {
    SkillData* skill = getSkillDataById(id);
    if (!skill || skill->getMaxLv() < level) {
        return;
    }
    skill->setLv(level);
    if (SkillDetailData* detail = getSkillDetailById(id)) {
        // Going to level 5 looks up the figures of level 6. At the last level there are none: the
        // role level and value become 0, while the points keep their former figure.
        const SkillConfigData* next = getSkillConfig(id, level + 1);
        detail->level = level;
        detail->nextRoleLevel = next ? next->roleLevel : 0;
        detail->nextValue = next ? next->value : 0;
        detail->nextPoints = next ? next->points : detail->nextPoints;
    }
}

// Switches one rune in the copy and sends nothing. Without a fetched list, or with a state other
// than the two below, it does nothing.
void SkillCookie::updateRuneToState(uint32_t skillId, uint32_t runeId, uint8_t state, bool sounded) {
    const SkillRuneListdata* list = getSkillRunesById(skillId);
    if (!list || list->runes.empty()) {
        return;
    }
    if (state == SkillRuneData::kInactive) {
        runeDeActived(skillId, *list, runeId);
    } else if (state == SkillRuneData::kActive) {
        runeActived(skillId, *list, runeId, sounded);
    }
}

void SkillCookie::runeActived(uint32_t skillId, const SkillRuneListdata& list, uint32_t runeId, bool sounded) {
    SkillData* skill = getSkillDataById(skillId);
    SkillDetailData* detail = getSkillDetailById(skillId);
    // Keeps one rune active at most. With 7 chosen, 8 active and 9 locked, 7 becomes active, 8
    // inactive, and 9 stays locked.
    for (SkillRuneData* rune : list.runes) {
        if (rune->state == SkillRuneData::kLocked) {
            continue;
        }
        rune->state = rune->runeId == runeId ? SkillRuneData::kActive : SkillRuneData::kInactive;
        if (rune->runeId == runeId && skill) {
            skill->setRuneIcon(rune->icon);
            if (detail) {
                detail->runeName = rune->name;
                skill->setRuneName(rune->name);
            }
            if (sounded) {
                playSound(Sound::RuneOn);
            }
        }
    }
}

void SkillCookie::runeDeActived(uint32_t skillId, const SkillRuneListdata& list, uint32_t runeId) {
    const auto rune = std::ranges::find(list.runes, runeId, &SkillRuneData::runeId);
    if (rune == list.runes.end()) {
        return;
    }
    (*rune)->state = SkillRuneData::kInactive;
    // Corrections come in any order: an idle rune must not wipe the active one that came before it, or the skill
    // would show no rune while one is active.
    if (std::ranges::count(list.runes, SkillRuneData::kActive, &SkillRuneData::state) != 0) {
        return;
    }
    // Reached only when no rune is active any more, so the skill and its detail stop showing one.
    if (SkillData* skill = getSkillDataById(skillId)) {
        skill->setRuneIcon(0);
    }
    if (SkillDetailData* detail = getSkillDetailById(skillId)) {
        detail->runeName.clear();
    }
}

void SkillCookie::roleLvup(uint16_t level) {
    for (SkillData* skill : skillList_) {
        const auto levels = levelConfigs_.find(skill->getSkillId());
        if (levels == levelConfigs_.end()) {
            continue;
        }
        // Stopping at the first level out of reach relies on the levels coming in rising order,
        // each asking for no less than the one before.
        for (const auto& [skillLevel, config] : levels->second) {
            if (!isSkillLvAvailable(skill->getSkillId(), skillLevel)) {
                break;
            }
            // The reachable maximum only rises here. With level 3, a maximum of 4 and levels up to
            // 6 within reach, it goes to 5 and then to 6.
            if (skillLevel > std::max(skill->getLv(), skill->getCurMaxLv())) {
                skill->setCurMaxLv(skillLevel);
            }
        }
        if (const SkillRuneListdata* list = getSkillRunesById(skill->getSkillId()); list && !list->runes.empty()) {
            unlockRunes(*list, level);
        }
    }
}

// The list is const, but its runes are reached through references, so their states can be changed
// here.
void SkillCookie::unlockRunes(const SkillRuneListdata& list, uint16_t level) const {
    for (SkillRuneData* rune : list.runes) {
        if (rune->state == SkillRuneData::kLocked && rune->unlockLevel <= level) {
            rune->state = SkillRuneData::kInactive;
            // A rune unlocked for the third skill in `detailList_` adds one to the badge at
            // `kCornerTypeFirstSkillRune` + 2.
            const uint32_t badge = kCornerTypeFirstSkillRune + getSkillRunesCornerIndexById(rune->skillId);
            player().setCornerInfo(badge, vl::addClamped(player().getCornerInfo(badge), 1), true);
        }
    }
    // The total is added up afresh from the single badges, not counted along, so it also follows
    // badges that were changed elsewhere.
    int32_t sum = 0;
    for (int index = 0; index < kRuneBadges; ++index) {
        sum = vl::sumOfCounts(sum, player().getCornerInfo(kCornerTypeFirstSkillRune + index));
    }
    player().setCornerInfo(kCornerTypeGetNewSkillRune, sum, true);
}

std::string SkillCookie::loadSkillDescFromScript(uint32_t skillId, LuaApiWrapper_Caster* caster,
                                                 LuaApiWrapper_Skill* skill) {
    constexpr int kScript = 101;  // one script describes all skills
    if (!caster || !skill || skillId == 0) {
        return {};
    }
    VLLuaSupport* lua = VLLuaSupport::shareSupport();
    lua->loadLuaFile(vl::stringFormat("luascript/skill/Skill_{0%d}.lua", kScript).c_str());
    // Filled with zeros, so a script that writes nothing leaves an empty description. The script's
    // result has to fit these 1024 bytes.
    char text[1024] = {};
    ParamGroup arguments;
    ParamGroup results;
    arguments.pushParam(new ParamData(caster, "LuaApiWrapper_Caster", 4));
    arguments.pushParam(new ParamData(skill, "LuaApiWrapper_Skill", 4));
    results.pushParam(new ParamData(text, ParamData::kString, sizeof text));
    lua->callLuaByLuaParam("Skill101", "Description", arguments, results);
    return text;
}

// Broadcasts.

void SkillCookie::postSkillData(SkillData* skill) {
    // The posting methods accept null, so callers can hand over the result of a search unchecked.
    if (skill) {
        NotificationSkillData::create(skill)->post();
    }
}

void SkillCookie::postSkillDetail(SkillDetailData* detail) const {
    if (detail) {
        NotificationSkillDetail::create(detail, getSkillDataById(detail->skillId))->post();
    }
}

void SkillCookie::postRuneList(SkillRuneListdata* list) {
    if (list) {
        NotificationRuneList::create(list)->post();
    }
}

void SkillCookie::postSkill(uint32_t id) const {
    postSkillData(getSkillDataById(id));
    postSkillDetail(getSkillDetailById(id));
}

// The way in for the rest of the game: a request to handle, a hero's new level, or a closed rune
// window, after which the skill is posted again.
void SkillCookie::onNotificated(engine::Object* notification) {
    if (const auto* offer = dynamic_cast<NotificationNetMsg*>(notification); offer && offer->getNetMsg()) {
        processNetRequest(offer->getNetMsg());
    } else if (const auto* grown = dynamic_cast<NotificationRoleLvup*>(notification)) {
        roleLvup(grown->level);
    } else if (const auto* closed = dynamic_cast<NotificationRuneClosed*>(notification)) {
        postSkill(closed->skillId);
    }
}

// Requests.

void SkillCookie::processNetRequest(NormalNetMsg* message) {
    message->dispatchTo(this, &SkillCookie::requestList, &SkillCookie::requestDetail, &SkillCookie::requestLvup,
                        &SkillCookie::requestRunes, &SkillCookie::requestRuneOP, &SkillCookie::reportRunesOpened,
                        &SkillCookie::requestReset);
}

void SkillCookie::requestList(NetMsgSkillList& request) {
    // An empty copy counts as not fetched, so a player without skills causes a request each time.
    skillList_.empty() ? send(request) : NotificationSkillList::create(skillList_)->post();
}

void SkillCookie::requestDetail(NetMsgSkillDetail& request) {
    SkillDetailData* detail = getSkillDetailById(request.skillId);
    // A detail is good enough unless it lags behind a level already asked for: one at level 4 is
    // fetched anew while 5 is pending. Details of normal attacks are fetched every time.
    const bool isCurrent =
        detail && detail->level >= getPendingLv(request.skillId) && detail->type != SkillData::kNormalAttackType;
    isCurrent ? postSkillDetail(detail) : send(request);
}

// Shows the new level at once and notes how to take it back. One level-up runs at a time:
// `lvupReady_` stays false until the reply comes or the request counts as unanswered.
void SkillCookie::requestLvup(NetMsgSkillLvup& request) {
    const uint32_t id = request.skillId;
    const SkillData* skill = getSkillDataById(id);
    // An unknown skill gives 0 here and is turned away by the next condition before anything uses
    // the number.
    const auto next = static_cast<uint16_t>(skill ? skill->getLv() + 1 : 0);
    if (!skill || !canSkillLvup(id, next) || !lvupReady_) {
        return;
    }
    lvupReady_ = false;
    // Both former values must be taken before the new level is shown, as `undoLvup` returns to
    // them.
    const auto before = static_cast<uint16_t>(skill->getLv());
    const uint16_t pendingBefore = getPendingLv(id);
    updateSkillDataToLv(id, next);
    postSkill(id);
    pendingLevels_[id] = std::max(pendingBefore, next);
    send(request);
    playSound(kLevelUpSound);
    player().setCurSkillPoint(player().getCurSkillPoint() - 1);
    // Noted after the point was taken, since the record holds the points as now shown. From level
    // 4 with 3 points and nothing pending it holds 4, 5, 0 and 2, and the present count of level
    // statements.
    lvups_.sent(id, LvupShown{before, next, pendingBefore, player().getCurSkillPoint(), levelsStated_}, &request);
}

void SkillCookie::requestRunes(NetMsgSkillRuneList& request) {
    SkillRuneListdata* list = getSkillRunesById(request.skillId);
    list && !list->runes.empty() ? postRuneList(list) : send(request);
}

void SkillCookie::requestRuneOP(NetMsgSkillRuneOP& request) {
    // Shown at once only if the copy allows it and no other change of this skill awaits its reply.
    const bool applied = canRuneOP(request.skillId, request.runeId, request.state) && !getRunePending(request.skillId);
    const bool known = getSkillDataById(request.skillId) != nullptr;
    // Must be taken before `updateRuneToState`, or an undo would return to the new rune.
    const RuneShown before = runeShown(request.skillId);
    if (applied) {
        curRuneId_ = request.runeId;
        curRuneState_ = request.state;
        runePending_[request.skillId] = true;
        updateRuneToState(request.skillId, request.runeId, request.state);
        NotificationRuneOP::create(getSkillRunesById(request.skillId), request.state)->post();
    }
    // Sent even when nothing was shown, which leaves the decision to the server.
    send(request);
    // Without the skill in the copy there is no shown rune to put back, so nothing is noted.
    if (applied && known) {
        runeChanges_.sent(request.skillId, {before, runeShown(request.skillId), request.runeId, request.state},
                          &request);
    }
}

SkillCookie::RuneShown SkillCookie::runeShown(uint32_t skillId) const {
    const SkillData* skill = getSkillDataById(skillId);
    const SkillDetailData* detail = getSkillDetailById(skillId);
    if (!skill) {
        return {};
    }
    return {static_cast<uint16_t>(skill->getRuneIcon()), skill->getRuneName(), detail ? detail->runeName : ""};
}

void SkillCookie::reportRunesOpened(NetMsgSkillRuneOpened& report) {
    // The mark for new runes goes out at once, without waiting for an answer; the message has no
    // response.
    setNewRunes(report.skillId, 0);
    NewSendHandler::sendNetMsg(engine::Ref(&report));
}

// Replies.

void SkillCookie::onReceived(NormalNetMsg* message) {
    // The server's statement of the points, whoever asked.
    if (message->succeeded() && (message->as<NetMsgGetSkillPoint>() || message->as<SkillLearnInfoNetMsg>())) {
        pointsStated(*message);
        // These points may also be half of what `askBookAgain` asked for. If not, the call changes
        // nothing.
        bookRestated(*message);
        return;
    }
    if (message->as<NetMsgSkillCookieData>() && bookRestated(*message)) {
        return;
    }
    // These three come before the test for success because a refused level-up or rune change has
    // to be handled too: its reply carries the true state.
    if (message->dispatchTo(this, &SkillCookie::onReceivedSkillLvuped, &SkillCookie::onReceivedRuneOP,
                            &SkillCookie::onReceivedRuneUnlock) ||
        !message->succeeded()) {
        return;
    }
    // A reset is a whole book too, so it comes first.
    message->dispatchTo(this, &SkillCookie::onReceivedResetSkillPoint, &SkillCookie::onReceivedAllCookie,
                        &SkillCookie::onReceivedSkillList, &SkillCookie::onReceivedSkillDetail,
                        &SkillCookie::onReceivedRuneList, &SkillCookie::onReceivedDetailChanged);
}

void SkillCookie::pointsStated(const NormalNetMsg& statement) {
    // A level-up under way has been counted by a statement made after it was sent; one that answers a request sent
    // before it states the points that were before. Made after, it is the server's figure whether or not the server
    // had carried the level-up out, and it replaces the points shown: a point given back over it would be one too many.
    lvups_.statedAll(statement, StatementShows::itsOwnFigure);
}

void SkillCookie::onUnanswered(NormalNetMsg* request) {
    // What it showed at once is put back by `lvups_`, as the rune changes' by `runeChanges_`: what the server last
    // stated, until it says what it holds now.
    if (request->as<NetMsgSkillLvup>()) {
        // No reply will come to release the lock, and without this no further level-up could be
        // asked for.
        lvupReady_ = true;
        bookAgain_.lost(request);
    } else if (request->as<NetMsgResetSkillPoint>()) {
        bookAgain_.lost(request);  // a reset may have been made too: the book and the points say what it left
    } else if (const auto* change = request->as<NetMsgSkillRuneOP>()) {
        // Which runes the server holds active is not known here: the runes are asked for anew when next looked at,
        // and meanwhile another change may be made. The skill shows again the rune that it showed before.
        runePending_[change->skillId] = false;
        // With the list gone, `requestRunes` sends a request instead of answering from the copy.
        runeLists_.erase(change->skillId);
    }
}

void SkillCookie::undoRuneChange(uint32_t skillId, const RuneChange& change) {
    // Only while the skill shows what this sending showed: the server's statement of its runes since wins.
    SkillData* skill = getSkillDataById(skillId);
    // The icon and both names are compared with what the change left behind. If any of them
    // differs, something newer has been shown and stays.
    const RuneShown shown = runeShown(skillId);
    if (!skill || shown.icon != change.after.icon || shown.name != change.after.name ||
        shown.detailName != change.after.detailName) {
        return;
    }
    skill->setRuneIcon(change.before.icon);
    skill->setRuneName(change.before.name);
    if (SkillDetailData* detail = getSkillDetailById(skillId)) {
        detail->runeName = change.before.detailName;
    }
    postSkill(skillId);
}

void SkillCookie::undoLvup(uint32_t skillId, const LvupShown& shown) {
    // As a refusal would, but only what this sending changed and what nothing since has stated otherwise: a whole book
    // that came meanwhile holds the server's level, and a point that the player's figures have since replaced stays.
    SkillData* skill = getSkillDataById(skillId);
    // The count tells whether a book has stated the levels since the request. An equal level alone
    // would not do, as the server may have stated that very level.
    const bool levelStands = shown.levelsStated == levelsStated_ && skill && skill->getLv() == shown.levelAfter;
    if (levelStands) {
        updateSkillDataToLv(skillId, shown.levelBefore);
    }
    // Judged after the level was put back. In a plain loss from 4 to 5 the skill is at 4 again by
    // now, so the pending level and the point follow. If a book has confirmed 5, the level counts
    // as taken and the point stays spent.
    const bool levelTaken = skill && skill->getLv() >= shown.levelAfter;
    if (!levelTaken && getPendingLv(skillId) == shown.levelAfter) {
        pendingLevels_[skillId] = shown.pendingBefore;
    }
    // Only if the points are still those that the request left: 2 become 3 again, but a figure
    // that has changed meanwhile is kept.
    if (!levelTaken && player().getCurSkillPoint() == shown.pointsAfter) {
        player().setCurSkillPoint(shown.pointsAfter + 1);
    }
    if (levelStands) {
        postSkill(skillId);
    }
}

std::vector<NormalNetMsg*> SkillCookie::askBookAgain() {
    auto* book = new NetMsgSkillCookieData;
    auto* points = new NetMsgGetSkillPoint;
    // The two messages are remembered by address, so that `bookRestated` can tell their replies
    // from a pushed book or someone else's question. A further call replaces the pair, and replies
    // to the earlier one then count as ordinary.
    bookAsked_ = {.book = book, .points = points, .bookCame = false, .pointsCame = std::nullopt};
    NewSendHandler::sendNetMsg(book, this);
    NewSendHandler::sendNetMsg(points, this);
    return {book, points};
}

// Gathers the two replies to `askBookAgain`, in either order, and returns whether this was one of
// them. The points need no test for success here, because `onReceived` hands on only successful
// ones.
bool SkillCookie::bookRestated(NormalNetMsg& reply) {
    if (auto* book = reply.as<NetMsgSkillCookieData>(); book && reply.succeeded() && bookAsked_.book == &reply) {
        onReceivedAllCookie(*book);
        bookAsked_.bookCame = true;
    } else if (const auto* points = reply.as<NetMsgGetSkillPoint>(); points && bookAsked_.points == &reply) {
        bookAsked_.pointsCame.emplace(points->availablePoints, points->usedPoints);
    } else {
        return false;
    }
    // The points wait for the book, so that both are announced together and nobody sees new points
    // beside old levels.
    if (bookAsked_.bookCame && bookAsked_.pointsCame) {
        const auto [available, used] = *bookAsked_.pointsCame;
        // The figures were copied out above, so the request can be cleared first; a later reply
        // then finds nothing waiting.
        bookAsked_ = {};
        player().setCurSkillPoint(available);
        player().setUsedSkillPoint(used);
        // As after a reset: the whole book and the points as the server holds them.
        NotificationResetSkillList::create(available, used, skillList_)->post();
    }
    return true;
}

// To be called after a book or list has replaced the skills. It puts back on top what the player
// was shown and the server has not yet settled.
void SkillCookie::skillsRestated(const NormalNetMsg& statement) {
    // A book that shows the skill as it was may have been made before the server carried out a change still under way.
    runeChanges_.statedAll(statement, [this](uint32_t id, const RuneChange& change) {
        const RuneShown shown = runeShown(id);
        return shown.icon == change.after.icon && shown.name == change.after.name ? StatementShows::theChange
                                                                                  : StatementShows::noChange;
    });
    bool levelsStated = true;
    for (const engine::Ref<SkillData>& skill : skillList_) {
        const uint32_t id = skill->getSkillId();
        if (const RuneChange* change = runeChanges_.underWay(id)) {
            // The rune was heard when the player chose it, so it is shown again without a sound.
            updateRuneToState(id, change->runeId, change->state, false);
        }
        // Asked before the level-up, or showing the level as it was before the level-up's reply came, it may hold the
        // level as it was: the level-up, which only a statement of the points ends, is shown again, and is still undone
        // if it goes unanswered.
        const LvupShown* shown = lvups_.underWay(id);
        const StatementShows level = shown && static_cast<uint16_t>(skill->getLv()) >= shown->levelAfter
                                         ? StatementShows::theChange
                                         : StatementShows::noChange;
        // With a level-up from 4 to 5 under way, an older book holding 4 shows 5 again here.
        if (shown && !lvups_.statesSince(id, statement, level)) {
            updateSkillDataToLv(id, shown->levelAfter);
            levelsStated = false;
        }
    }
    // Counted only if no level had to be shown again. Otherwise the count stays as the level-up
    // noted it, and `undoLvup` can still go back to 4.
    if (levelsStated) {
        ++levelsStated_;
    }
}

// Replaces only the skills; details, runes and level figures stay as they were.
void SkillCookie::onReceivedSkillList(NetMsgSkillList& reply) {
    skillList_ = reply.skills;
    skillsRestated(reply);
    NotificationSkillList::create(skillList_)->post();
}

void SkillCookie::onReceivedSkillDetail(NetMsgSkillDetail& reply) {
    // The detail is null until read, so this handler must stay among those that `onReceived` calls
    // only on success.
    insertSkillDetail(*reply.detail);
    postSkillDetail(reply.detail);
}

void SkillCookie::onReceivedSkillLvuped(NetMsgSkillLvup& reply) {
    // Granted or refused, the reply states the true level and points, which nothing is to undo.
    lvups_.statedAll(reply, StatementShows::itsOwnFigure);
    // Lowers the mark too: after a refusal at level 4 the pending 5 becomes 4, and `requestDetail`
    // can use the copy again.
    pendingLevels_[reply.skillId] = reply.level;
    updateSkillDataToLv(reply.skillId, reply.level);
    if (reply.succeeded()) {
        if (SkillDetailData* detail = getSkillDetailById(reply.skillId)) {
            detail->description = reply.description;
            postSkillDetail(detail);
        }
        // On success the points travel in the notification and are not stored here; a refusal
        // writes them into the player's record itself.
        postSkillData(getSkillDataById(reply.skillId));
        NotificationSkillLevelUp::create(reply.availablePoints, reply.usedPoints)->post();
    } else {
        player().setCurSkillPoint(reply.availablePoints);  // gives back the point that the request took
        player().setUsedSkillPoint(reply.usedPoints);
        postSkill(reply.skillId);
    }
    lvupReady_ = true;
}

void SkillCookie::onReceivedRuneList(NetMsgSkillRuneList& reply) {
    // The player is about to see the runes, so none counts as new, and the fresh list replaces any
    // change that was pending.
    setNewRunes(reply.skillId, 0);
    runePending_[reply.skillId] = false;
    runeLists_[reply.skillId] = reply.runeList;
    postRuneList(reply.runeList);
}

void SkillCookie::onReceivedRuneOP(NetMsgSkillRuneOP& reply) {
    runePending_[reply.skillId] = false;
    // A granted change has been on show since the request, so only the mark for it had to go.
    if (reply.succeeded()) {
        return;
    }
    for (const SkillRuneListCorrectData& correction : reply.corrections) {
        updateRuneToState(reply.skillId, correction.runeId, correction.state);
    }
    postRuneList(getSkillRunesById(reply.skillId));
    // Also the skill: choosing a rune closes the window of runes, the one reader of the list, and the skill's row
    // would go on showing the refused rune.
    postSkillData(getSkillDataById(reply.skillId));
}

void SkillCookie::onReceivedAllCookie(NetMsgSkillCookieData& reply) {
    // A book without skills is ignored and the present copy kept.
    if (reply.skills.empty()) {
        return;
    }
    initSkillCookies(reply.skills);
    skillsRestated(reply);
    // Comes last, because a level-up shown again by `skillsRestated` changes the next role level,
    // which is copied from the detail here.
    for (const SkillCookieData& record : reply.skills) {
        addUnlockLvToSkillData(record.skillId);
    }
}

void SkillCookie::onReceivedDetailChanged(NetMsgSkillDetailChanged& push) {
    for (const SkillDetailChangedData& change : push.changes) {
        // Skills without a detail in the copy are passed over; they get the new figures when their
        // detail is fetched.
        if (SkillDetailData* detail = getSkillDetailById(change.skillId)) {
            detail->detailValues = change.detailValues;
            postSkillDetail(detail);
        }
    }
}

void SkillCookie::onReceivedRuneUnlock(NetMsgSkillRuneUnlocked& push) {
    for (const SkillRuneUnlocked& entry : push.unlocked) {
        // The number replaces the former one and is not added to it.
        setNewRunes(entry.skillId, entry.newRune);
    }
}

void SkillCookie::onReceivedResetSkillPoint(NetMsgResetSkillPoint& reply) {
    // Settles level-ups under way before the book is taken over, or `skillsRestated` could show a
    // level again that the reset has taken away.
    pointsStated(reply);
    // Marks from before the reset would lie above the new levels: with 5 still pending, a detail
    // at level 1 would be fetched again each time.
    pendingLevels_.clear();
    onReceivedAllCookie(reply);
    NotificationResetSkillList::create(reply.availablePoints, reply.usedPoints, skillList_)->post();
}

}  // namespace velora
