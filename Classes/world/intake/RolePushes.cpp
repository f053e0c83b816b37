/*
 * Applies decoded server messages about the hero, the way other players are shown, and the
 * player's mercenaries. GameWorld::receiveRolePush builds a RolePushes for one message, and
 * receive() turns failed messages away and leaves the choice of handler to dispatchTo. One fact
 * may be held in several places, such as the unit on the map, a cached template or roster entry,
 * and the player's record, so many handlers bring those copies into line. The unit, the template
 * and the roster entry are looked up afresh and may each be missing. Banners and windows need the
 * game scene and are left out without it.
 */
#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/NotificationManager.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/battle/panels/UserDeathUI.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/MainUIShortcutBar.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemObtain.h"
#include "Classes/login/sdk/SpecialChannels.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/mercenaries/records/MercenaryEquipMessages.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/records/MercenaryRosterMessages.h"
#include "Classes/mercenaries/records/MercenaryUnitMessages.h"
#include "Classes/net/notices/PromptMessages.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "Classes/net/role/DeathMessages.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/net/role/ProgressMessages.h"
#include "Classes/net/role/RoleStateMessages.h"
#include "Classes/net/role/TitleMessages.h"
#include "Classes/net/world/UnitTemplates.h"
#include "Classes/player/attributes/FightValueChangeInfo.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "Classes/story/guide/records/PlayerHelpTrigger.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/ScreenPlace.h"
#include "Classes/world/WorldNotifications.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprites/Sprite.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

namespace act = engine::act;

// Played on the hero and on the mercenary at the hero's side alike.
constexpr uint32_t kLevelUpEffect = 51001;
/// Each of these has a level and a voice in the table of NPC sounds.
constexpr int kLevelUpVoices[] = {2021, 2019, 2020};
/// What the overseas publisher counts.
constexpr uint16_t kTrackedLevel = 10;
constexpr int kTrackedLevelEvent = 35952;

/// The tags of the scene's banners.
constexpr int kFightStatusTag = 3525;
/// The banner of a fight begun or ended stands in the middle of the screen.
constexpr ScreenPlace kFightBannerPlace{{0.5f, 0.5f}, {}};
// Differs from the fight banner's tag, so that replacing one notice leaves the other standing.
constexpr int kGearScoreTag = 3526;

// Null when the roster has no such mercenary, so callers test the result before they use it.
MercenaryInfo* rosterEntry(uint64_t mercenaryId) {
    MercenaryData* data = MercenaryList::getInstance()->getMercenaryDataByID(mercenaryId);
    return data ? data->getMercenaryInfo() : nullptr;
}

/// For a unit and for a mercenary's attributes.
template <class Holder, class Message>
void takePoints(Holder& holder, uint32_t hp, const Message& message) {
    // Clamping keeps large values positive: an hp of 3000000000 is held at 2147483647, the top of
    // int32_t. The hp is a parameter of its own because the messages name its getter differently,
    // getHp in one and getHP in the other. The maximum of experience is left to the callers for a
    // like reason, since a mercenary's unit calls its setter setExpMax.
    holder.setMaxHP(vl::clampTo<int32_t>(message.getMaxHp()));
    holder.setHP(vl::clampTo<int32_t>(hp));
    holder.setMaxMP(vl::clampTo<int32_t>(message.getMaxMp()));
    holder.setMP(vl::clampTo<int32_t>(message.getMp()));
    holder.setExp(message.getExp());
}

void playLevelUpVoices(uint16_t level) {
    for (const int voice : kLevelUpVoices) {
        // Column 0 of a voice holds its level as text and column 1 the sound to play. The texts
        // must be equal, so level 20 matches just "20". The loop does not stop at a match: voices
        // that share a level are all started.
        if (UtilExt::getNpcSoundById(voice, 0) == std::to_string(level)) {
            SoundController::getInstance()->playTalkSoundEffect(UtilExt::getNpcSoundById(voice, 1));
        }
    }
}

void tellChannelOfLevel(uint16_t level) {
    ThirdSdkMgr& channel = *ThirdSdkMgr::instance();
    // The event goes out only for a level of exactly 10, and only if the channel is the Harlo one
    // and its SDK object exists.
    if (level == kTrackedLevel && channel.getIsHarloSDK() && channel.getHarloSDK()) {
        channel.getHarloSDK()->partyTrackStatistics(kTrackedLevelEvent);
    }
    // This is a copy, so the new level reaches the manager only through setSdkGameInfo. That has
    // to happen before roleLevelUp, or the manager would still hold the old level when it reports.
    SdkGameInfo facts = channel.getSdkGameInfo();
    facts.setLevel(level);
    channel.setSdkGameInfo(std::move(facts));
    channel.roleLevelUp();
}

}  // namespace

/// The messages about the player's role and mercenaries, and about how other players are called.
class GameWorld::RolePushes {
public:
    // world.user and MainController::userData are dereferenced while the object is built, so both
    // must exist even for a message that turns out to have failed.
    explicit RolePushes(GameWorld& world) : world_(world), hero_(*world.user) {}

    bool receive(NormalNetMsg& message) {
        using Self = RolePushes;
        // A failed message gives false and no handler runs. A new handler must also be named in
        // this list to be reached. onVip stands in it twice, once for each message class it is
        // instantiated with.
        return message.succeeded() &&
               message.dispatchTo(this, &Self::onExp, &Self::onAward, &Self::onLevelUp, &Self::onGearScore,
                                  &Self::onGearScoreChange, &Self::onFightStatus, &Self::onDeath, &Self::onBloodStones,
                                  &Self::onNewTitle, &Self::onFunctionLimits, &Self::onNewFeature, &Self::onGuide,
                                  &Self::onNotifySwitches, &Self::onReminders, &Self::onVip<VipMainInfoNetMsg>,
                                  &Self::onVip<VipLvChangeNotify>, &Self::onElement, &Self::onKillCount, &Self::onName,
                                  &Self::onTitle, &Self::onMercenaryLevelUp, &Self::onMercenaryExp,
                                  &Self::onMercenaryWeapon, &Self::onMercenarySaved, &Self::onMercenarySkills,
                                  &Self::onSlotConditions, &Self::onSlotsUnlockable);
    }

private:
    // The hero

    void onExp(UpdateExpNetMsg& update) { hero_.setExp(update.getCurrentExp()); }
    void onBloodStones(BloodStoneChangeNetMsg& change) { world_.refreshBloodStone(vl::clampTo<int>(change.getNum())); }

    void onAward(ShowGoldAndExpNetMsg& award) {
        // The amounts go to the effect on the unit only; this handler sets no totals, and without
        // the unit it does nothing.
        if (Unit* unit = world_.getSpFromId(award.getUnitId())) {
            world_.addAwardEffect(unit, vl::clampTo<int>(award.getGold()), vl::clampTo<int>(award.getExp()));
        }
    }

    void onLevelUp(LevelUpNetMsg& message) {
        // Gets the level from before the change, so it must stay ahead of setLevel: on a rise from
        // 19 to 20 it is called with 19.
        world_.updateMercenaryCornerByUnLock(hero_.getLevel());
        const uint16_t level = message.getLevel();
        hero_.setLevel(level);
        takePoints(hero_, message.getHp(), message);
        hero_.setMaxExp(message.getMaxExp());
        record_.levelUpTip = true;
        playLevelUpVoices(level);
        hero_.addEffect(kLevelUpEffect, 0, 0, 1);
        // Posted after the level, points and experience are set, so an observer that reads the
        // hero finds the new values.
        NotificationRoleLvup::create(level)->post();
        tellChannelOfLevel(level);
    }

    void onGearScore(RoleGSNetMsg& reply) {
        // The score is held twice, by the hero and by the player's record, and both are set
        // together.
        hero_.setGS(reply.gearScore);
        record_.setGs(reply.gearScore);
    }

    void onGearScoreChange(FightValueChangeNetMsg& change) {
        if (scene_) {
            // The former notice goes first, so that quick changes in a row do not pile up and the
            // tag belongs to one notice at a time.
            scene_->removeChildByTag(kGearScoreTag);
            if (auto* notice = FightValueChangeInfo::create(&change)) {
                scene_->addChild(notice, 0, kGearScoreTag);
            }
        }
    }

    void onFightStatus(FightStatusChangeNetMsg& change) {
        if (!scene_) {
            return;
        }
        // Ends the banner of the previous change, which may still be fading, before a new one
        // takes over its tag.
        world_.finishShowCallBack(scene_->getChildByTag(kFightStatusTag));
        // A status of 0 means that a fight begins; any other value shows the banner for its end.
        const bool begins = change.getFightStatus() == 0;
        if (auto* banner = engine::Sprite::create(begins ? "res://fonts/enterFight.png" : "res://fonts/outFitht.png")) {
            // The banner starts out transparent so that it does not flash before the fade begins.
            // It fades in for 0.5 seconds, stays for 1.5, fades out for 1 and then removes itself,
            // 3 seconds in all.
            banner->setOpacity(0);
            banner->runAction(act::sequence(act::fadeIn(0.5f), act::delay(1.5f), act::fadeOut(1), act::removeSelf()));
            scene_->addChild(banner, 0, kFightStatusTag);
            keepOnScreen(*banner, kFightBannerPlace);
        }
    }

    void onDeath(UserDeathNetMsg& death) {
        // The world keeps the terms apart from the window, and does so even when there is no scene
        // to show it in.
        world_.reliveTerms_ = death.getReliveData();
        if (scene_) {
            // The clearing has to come before the death window opens, or it would take that window
            // away as well.
            scene_->removeAllUIComponent();
            openWindow(UserDeathUI::create(death.getReliveData()));
        }
        hero_.cancelAutoRun();
    }

    void onNewTitle(GetNewTitleNetMsg& title) {
        openWindow(ItemObtain::creat(ItemObtain::kTitle, 0, 0, title.getTitleName(), 0, 0));
    }

    // Features and settings

    void onFunctionLimits(GameFunctionLimitNetMsg& limits) {
        const auto& table = limits.getFunctionLimitInfo();
        // Null stands for a message without a table. The table is set before the icons are built
        // and the notification goes out, so both come after the new limits are in place.
        UtilExt::setFunctionLimitInfo(table ? &*table : nullptr);
        // The flag is cleared below, so later messages do not build the icons again unless it is
        // set anew.
        if (record_.getInitShortBar()) {
            if (MainUIShortcutBar* bar = hudPart(&MainUI::getShortCutBar)) {
                bar->initFunctionIcon();
            }
            record_.setInitShortBar(false);
        }
        // The hero's level has not changed here; the post makes the observers of a level-up run
        // again under the new limits.
        NotificationRoleLvup::create(hero_.getLevel())->post();
    }

    void onNewFeature(NewFeatureNetMsg& notice) { record_.setNewFunctionData(notice.featureId); }

    void onGuide(PlayerHelpStartNetMsg& start) {
        PlayerHelpTrigger::getInstance()->addLevelUpHelp(start.getScriptId());
    }

    void onNotifySwitches(GetSystemNotifyConfigNetMsg& reply) {
        GameSetData::getInstance()->setNotifyConfigValue(reply.getConfigValue());
    }

    void onReminders(NotificationDataNetMsg& schedule) {
        NotificationManager::getInstance()->updatePushData(schedule.getData());
    }

    template <class Standing>
    void onVip(Standing& standing) {
        // The record takes either message class through the same call, which is why one template
        // serves both.
        record_.setVipInfo(&standing);
    }

    // Any player. A change goes to the cached template and to the unit in view, whichever there are.

    template <class Message>
    std::pair<PlayerInfo*, Player*> whoIs(const Message& message) const {
        // The lookups take 32 bits, so the id is narrowed once here. Either pointer may be null,
        // independently of the other, and handlers test them one by one.
        const auto roleId = static_cast<uint32_t>(message.getRoleId());
        return {world_.getPlayerModeByRoleId(roleId), world_.getPlayerFromRoleId(roleId)};
    }

    void onElement(EleTypeChangeNotifyNetMsg& change) {
        const auto [info, player] = whoIs(change);
        if (info) {
            info->setEleType(change.getEleType());
        }
        if (player) {
            player->setEleType(change.getEleType());
        }
        // The hero's element has a further copy in the player's record. The id is narrowed as in
        // whoIs, so that both comparisons see the same number.
        if (static_cast<uint32_t>(change.getRoleId()) == hero_.getRoleId()) {
            record_.setEleType(change.getEleType());
        }
    }

    void onKillCount(KillCountUpdateNetMsg& update) {
        const auto [info, player] = whoIs(update);
        // Only a value of 1 enlarges the count; any other shows it at its usual size.
        const bool enlarged = update.getNeedScaleView() == 1;
        if (info) {
            info->setShowKillingCount(update.getRoleKillCount());
            info->setIsScaleKillingCount(enlarged);
        }
        if (player) {
            player->refreshHeadKillingCount(update.getRoleKillCount(), enlarged);
        }
    }

    void onName(NickNameChangeNetMsg& change) {
        const auto [info, player] = whoIs(change);
        if (info) {
            info->setName(change.getNickName());
        }
        if (player) {
            player->setUnitName(change.getNickName());
            // Follows the new name and applies the player's current setting, so a rename does not
            // turn on names that the player has switched off.
            player->setShowName(GameSetData::getInstance()->isPlayerInfo());
        }
    }

    void onTitle(TitleChangeNetMsg& change) {
        const auto [info, player] = whoIs(change);
        if (info) {
            info->setFirstTitle(change.getTitleName());
        }
        if (player) {
            player->setTitle(change.getTitleName());
        }
    }

    // The player's mercenaries

    /// The unit at the hero's side, if it is that mercenary.
    MercenaryUnit* companion(uint64_t mercenaryId) const {
        // The hero's unit id finds the unit, and the mercenary id then confirms it. Null therefore
        // means that no such unit is in the world or that another mercenary stands at the hero's
        // side.
        auto* unit = world_.findUnit<MercenaryUnit>(hero_.getMercenaryUnitId());
        return unit && unit->getMercenaryId() == mercenaryId ? unit : nullptr;
    }

    void onMercenaryLevelUp(MercenaryLevelUpNetMsg& message) {
        MercenaryInfo* entry = rosterEntry(message.getMercenaryId());
        // The roster entry is required: without it the unit is not updated either.
        if (!entry) {
            return;
        }
        entry->getMercenaryBaseInfo()->setLevel(message.getLevel());
        takePoints(*entry->getMercenaryAttribute(), message.getHP(), message);
        entry->getMercenaryAttribute()->setMaxExp(message.getMaxExp());
        if (MercenaryUnit* unit = companion(message.getMercenaryId())) {
            unit->setLevel(message.getLevel());
            // The unit holds its own level, points and experience apart from the roster entry, so
            // the same values are written a second time.
            takePoints(*unit, message.getHP(), message);
            unit->setExpMax(message.getMaxExp());
            unit->addEffect(kLevelUpEffect, 0, 0, 0);
        }
    }

    void onMercenaryExp(MercenaryExpNetMsg& update) {
        if (MercenaryInfo* entry = rosterEntry(update.getMercenaryId())) {
            entry->getMercenaryAttribute()->setExp(update.getExp());
            // Looked up inside the test for the entry, so experience for a mercenary outside the
            // roster is dropped altogether.
            if (MercenaryUnit* unit = companion(update.getMercenaryId())) {
                unit->setExp(update.getExp());
            }
        }
    }

    void onMercenaryWeapon(MercenaryOwnWeaponChangedNoticeNetMsg& notice) {
        const auto weapon = static_cast<uint32_t>(notice.getAnimId());
        // The entry and the unit are handled separately here, so a missing entry does not stop the
        // unit from changing its weapon.
        if (MercenaryInfo* entry = rosterEntry(notice.getMercenaryId())) {
            entry->getMercenaryBaseInfo()->setWeaponRes(weapon);
        }
        if (MercenaryUnit* unit = companion(notice.getMercenaryId())) {
            unit->getMercenaryrSprite()->addWeapon(weapon);
        }
    }

    void onMercenarySaved(MercenarySaveDataNetMsg& saved) {
        MercenaryInfo* entry = rosterEntry(saved.getMercenaryId());
        if (!entry) {
            return;
        }
        // Writes to the roster entry alone; a unit on the map keeps its values. The numbers are
        // stored as they come, without the clamping of takePoints.
        auto& base = *entry->getMercenaryBaseInfo();
        base.setLevel(saved.getLevel());
        base.setShowIndex(saved.getShowIndex());
        base.setHeadId(static_cast<uint16_t>(saved.getHeadId()));
        auto& attributes = *entry->getMercenaryAttribute();
        attributes.setExp(saved.getExp());
        attributes.setMaxExp(saved.getExpMax());
        attributes.setHP(saved.getHp());
        attributes.setMaxHP(saved.getHpMax());
        attributes.setMP(saved.getMp());
        attributes.setMaxMP(saved.getMpMax());
        attributes.setMoveSpeed(saved.getSpeedMove());
        for (const auto& [slot, fast] : saved.getAllFast()) {
            // A null entry is passed over and does not clear the slot, so a skill stored there
            // earlier stays.
            if (fast) {
                entry->getMercenarySkill()->addSkillFast(fast, static_cast<uint8_t>(slot));
            }
        }
    }

    void onMercenarySkills(MercenaryFastUpdateNetMsg& update) {
        // Asks the world for the unit by mercenary id and does not go through companion(), so it
        // is not tied to the hero's current unit id.
        if (MercenaryUnit* unit = world_.getMercenaryUnitByMercenaryId(update.getMercenaryId())) {
            // The old skills are taken off before the roster's are taught, or skills that are no
            // longer in the roster would stay on the unit.
            unit->removeAISkill();
            teachRosterSkills(*unit);
        }
    }

    void onSlotConditions(MercenaryUnlockSlotDetailNetMsg& reply) {
        record_.setMercenaryUnlockEquipCondition(reply.getMercenaryUnlockEquipConditionList());
    }

    void onSlotsUnlockable(MercenaryUnlockEquipTipNetMsg& tip) {
        const uint64_t id = tip.getMercenaryId();
        // The tip brings an increase, not a total: 3 on record and 2 in the message give 5.
        // addClamped stops at the limit of the type, where a plain sum could wrap round.
        record_.setMercenaryUnlockCornerInfo(id,
                                             vl::addClamped(record_.getMercenaryUnlockCornerInfo(id), tip.getNum()));
    }

    GameWorld& world_;
    User& hero_;
    UserData& record_ = *MainController::userData;
    // Fetched anew for each message, since the object lives no longer than that. It may be null,
    // so handlers test it before use.
    GameScene* scene_ = GameScene::getInstance();
};

// The temporary object is gone when this returns, so nothing may keep a reference to it beyond the
// call.
bool GameWorld::receiveRolePush(NormalNetMsg& message) {
    return RolePushes(*this).receive(message);
}

}  // namespace velora
