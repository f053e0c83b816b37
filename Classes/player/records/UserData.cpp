/*
 * Builds, empties and updates the record of the logged-in player. Construction and `initGame`
 * first run `deletAll`, then make the objects that a new record must have; the destructor runs
 * `deletAll` alone. Purse changes go straight to the registered listeners, which are held weakly,
 * while a name change is posted as a notification. The quests belong to the login, so the record
 * keeps only a plain pointer to them and compares it before ending them. In the checks of
 * mercenaries' equipment slots, true means locked.
 */
#include "Classes/player/records/UserData.h"

#include <algorithm>

#include "Classes/app/Session.h"
#include "Classes/battle/SkillDisplay.h"
#include "Classes/items/records/Pack.h"
#include "Classes/net/bags/BagOperationMessages.h"
#include "Classes/net/notices/FeeMessages.h"
#include "Classes/net/notices/RewardMessages.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/net/role/PersonalAttributeNetMsg.h"
#include "Classes/net/world/UnitTemplates.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/shop/records/ShopAreaNetMsg.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "velorasoft/core/documents/XMLNode.h"

namespace velora {
namespace {

/// Also sweeps out the listeners that have gone without unregistering.
template <typename Listener>
void enrol(engine::ListenerList<engine::Weak<Listener>>& listeners, Listener* listener) {
    // A weak entry reads as null once its listener is gone, so removing null takes such entries
    // out. The cast gives the call the listener's pointer type.
    listeners.remove(static_cast<Listener*>(nullptr));
    if (!listeners.contains(listener)) {
        listeners.add(listener);
    }
}

}  // namespace

UserData::UserData() {
    initGame();
}

UserData::~UserData() {
    deletAll();
}

void UserData::initGame() {
    deletAll();
    mailTipCount = 0;
    resetAllFast();
    // Has to follow `deletAll`, which resets this and the shop areas; callers are promised that
    // neither is null.
    personalAttribute_ = engine::makeRef<PersonalAttributeNetMsg>();
    shopArea_ = engine::makeRef<ShopAreaNetMsg>();
    initSkillDisplayConfig();
}

void UserData::deletAll() {
    timeRewardInfo_.reset();
    equipArray_ = {};
    setServerStop();
    storyExecutor_.reset();
    allFast_ = {};
    // Goes with the slots: a backup kept here would let a later `restoreAllFast` bring back the
    // old ones.
    backupFast_.reset();
    releaseMapPortal();
    monsterRes_.clear();
    npcRes_.clear();
    for (auto* pack : {&equipPack_, &packsack_, &mercenaryPacksack_, &equipFashionPack_, &fashionPacksack_}) {
        pack->reset();
    }
    autoRunMapId_ = autoRunX_ = autoRunY_ = 0;
    userUpdateListeners_.clear();
    addMenuControllerListeners_.clear();
    endTaskData();
    personalAttribute_.reset();
    shopArea_.reset();
    feeInfo_.reset();
    singleDataRelease();
    playerHelpExecutor_.reset();
    packsackExtenNetMsg_.reset();
    // Cleared before the tip is let go, because its values point into that message.
    strengthEquipInfo_.clear();
    strengthCornerTip_.reset();
    cornerInfo_.clear();
    skillLearnList_.clear();
}

void UserData::setChangeNickName(const std::string& name) {
    name_ = name;
    NotificationNickNameUpdated::create(name)->post();
}

void UserData::setMoney(int32_t money) {
    money_ = money;
    // Runs after the store and passes `money_` itself, so if a listener sets the money again,
    // those still to come get the newest sum. It also runs when the sum is unchanged.
    userUpdateListeners_.forEach([this](UserUpdateListener* listener) {
        if (listener != nullptr) {
            listener->updateMoney(money_);
        }
    });
}

void UserData::setDiamond(int32_t diamond) {
    diamond_ = diamond;
    userUpdateListeners_.forEach([this](UserUpdateListener* listener) {
        if (listener != nullptr) {
            listener->updateDiamond(diamond_);
        }
    });
}

void UserData::registeredUserUpdateListener(UserUpdateListener* listener) {
    enrol(userUpdateListeners_, listener);
}

void UserData::cancellationUserUpdateListener(UserUpdateListener* listener) {
    userUpdateListeners_.remove(listener);
}

void UserData::registeredAddMenuControllerListener(AddMenuControllerListener* listener) {
    enrol(addMenuControllerListeners_, listener);
}

void UserData::cancellationAddMenuControllerListener(AddMenuControllerListener* listener) {
    addMenuControllerListeners_.remove(listener);
}

std::vector<AddMenuControllerListener*> UserData::getAddMenuControllerListener() const {
    std::vector<AddMenuControllerListener*> listeners;
    addMenuControllerListeners_.forEach([&](AddMenuControllerListener* listener) { listeners.push_back(listener); });
    std::erase(listeners, nullptr);
    return listeners;
}

void UserData::setEquipPack(Pack* pack) {
    equipPack_ = pack;
}

void UserData::setPacksack(Pack* pack) {
    packsack_ = pack;
}

void UserData::setMercenaryPacksack(Pack* pack) {
    mercenaryPacksack_ = pack;
}

void UserData::setFashionPacksack(Pack* pack) {
    fashionPacksack_ = pack;
}

void UserData::setEquipFashionPack(Pack* pack) {
    equipFashionPack_ = pack;
}

void UserData::setPacksackExtenNetMsg(PackSackExtSizeNotifyMsg* message) {
    packsackExtenNetMsg_ = message;
}

void UserData::setTimeRewardInfo(TimeRewardInfoNetMsg* message) {
    timeRewardInfo_ = message;
}

void UserData::setPersonalAttributeNetMsg(PersonalAttributeNetMsg* message) {
    if (message != nullptr) {
        personalAttribute_ = message;
    }
}

void UserData::setFeeInfo(std::unique_ptr<FeeInfo> fee) {
    feeInfo_ = std::move(fee);
}

TaskDataWrap* UserData::getTaskData() {
    // Asks the login on every call, since a logout may have ended the earlier object, and notes
    // the result for `endTaskData`.
    return taskData_ = LoginSession::hold<TaskDataWrap>(LoginStore::tasks, [] { return new TaskDataWrap; });
}

void UserData::endTaskData() {
    // Drops the quests only if the login still holds the object that this record last got. If a
    // newer record has had others made, the pointers differ and those stay. `std::exchange` nulls
    // the pointer either way.
    if (std::exchange(taskData_, nullptr) == LoginSession::existing<TaskDataWrap>(LoginStore::tasks)) {
        LoginSession::drop(LoginStore::tasks);
    }
}

uint16_t UserData::getLegionRankIcon() const {
    return personalAttribute_ ? personalAttribute_->getLegionRankIcon() : 0;
}

void UserData::setLegionRankIcon(uint16_t icon) {
    if (personalAttribute_) {
        personalAttribute_->setLegionRankIcon(icon);
    }
}

void UserData::setVipInfo(NormalNetMsg* message) {
    if (message == nullptr || !message->succeeded()) {
        return;
    }
    if (const auto* change = message->as<VipLvChangeNotify>()) {
        vipInfo_ = change->m_data;
    } else if (const auto* standing = message->as<VipMainInfoNetMsg>()) {
        vipInfo_ = standing->m_data;
    }
}

void UserData::removeMonsterInfo() {
    monsterInfo_.clear();
}

void UserData::removeNpcInfo() {
    npcInfo_.clear();
}

void UserData::removePlayerInfo() {
    playerInfo_.clear();
}

void UserData::removeMercenaryShowInfo() {
    mercenaryShowInfo_.clear();
}

void UserData::setMercenaryUnlockEquipCondition(const std::vector<MercenaryUnlockEquipCondition>& conditions) {
    unlockConditions_ = conditions;
}

const MercenaryUnlockEquipCondition* UserData::findEquipCondition(int slot) const {
    // Finds the first condition whose `slot` matches; a second one for the same slot is never
    // reached.
    const auto found = std::ranges::find(unlockConditions_, slot, &MercenaryUnlockEquipCondition::slot);
    return found != unlockConditions_.end() ? &*found : nullptr;
}

MercenaryUnlockEquipCondition UserData::getEquipCondition(int slot) const {
    const auto* condition = findEquipCondition(slot);
    return condition != nullptr ? *condition : MercenaryUnlockEquipCondition();
}

bool UserData::mercenaryEquipCanUnlock(int slot, int level, int) const {
    const auto* condition = findEquipCondition(slot);
    // A condition of level 30 gives true at level 29 (30 > 29) and false at 30. A slot without a
    // condition is locked at any level.
    return condition == nullptr || condition->level > static_cast<uint32_t>(level);
}

bool UserData::mercenaryEquipIsUnlock(int slot, uint64_t mercenaryId, int level, int third) {
    const bool locked = mercenaryEquipCanUnlock(slot, level, third);
    const auto asked = lastAskedSlots_.find(mercenaryId);
    if (asked != lastAskedSlots_.end() && asked->second.slot == slot) {
        // For a repeated slot the answer is locked only if both the stored answer and the present
        // one are. Say slot 3 needs level 30: asked at 30, it is stored as open and stays open
        // when asked at 10. Stored as locked, it follows the present level.
        return asked->second.locked && locked;
    }
    // There is one entry per mercenary: asking about another slot overwrites it, and so ends the
    // hold on the earlier slot.
    lastAskedSlots_[mercenaryId] = {slot, locked};
    return locked;
}

void UserData::singleDataRelease() {
    // Leaves `singleMode_` as it was; afterwards `haveSingleData` is false.
    singleConfig_.reset();
    singleRoleData_.reset();
}

}  // namespace velora
