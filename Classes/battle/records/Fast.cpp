/*
 * Reads the contents of shortcut slots from network packages and keeps their cool-downs. The type
 * byte picks a skill, an item or an empty slot, and each kind then takes its own fields from the
 * package in a fixed order, so a field read too many or too few spoils what follows. A skill with
 * a rune carries a second record and keeps both contents as separate objects. Every slot object
 * enters its address in a set held by the login session, through which code with a bare address
 * can ask whether the slot still exists.
 */
#include "Classes/battle/records/Fast.h"

#include <algorithm>
#include <set>

#include "Classes/app/Session.h"
#include "Classes/net/NetPackage.h"
#include "platform/engine/base/Log.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

// Not among the types of `Fast::Type`: it occurs in lists only, with a body that has to be passed
// over so that the next entry is read from its start.
constexpr uint8_t kUnusedEntry = 3;
constexpr uint32_t kUnusedEntrySize = 3;

using LiveSlots = std::set<const Fast*>;

/// Of the login's; a slot that goes after its login ended has left already.
LiveSlots* liveSlots() {
    // Null before the first slot of a login and after a purge, so callers check it.
    return LoginSession::existing<LiveSlots>(LoginStore::fastSlots);
}

engine::Sprite* createIcon(const char* folder, int number) {
    return ui::UIResourcesManage::create(engine::format("%s/%d.png", folder, number), false);
}

/// Items count in hundredths of a second; the rest is dropped.
float popItemTime(NetPackage* package) {
    // The division is done in whole numbers, before the conversion: 1259 hundredths give 125
    // tenths.
    const uint32_t tenths = package->popU32() / 10;
    return static_cast<float>(tenths);
}

}  // namespace

// Adding here and removing in the destructor covers every kind of slot, so derived classes need
// not register.
Fast::Fast(Type type) : type_(type) {
    FastProtect::add(this);
}

Fast::~Fast() {
    FastProtect::remove(this);
}

engine::Ref<Fast> Fast::createFromPackage(uint8_t type, NetPackage* package) {
    if (type == kSkill || type == kPetSkill) {
        const auto skill = engine::makeRef<SkillFast>();
        skill->readFast(package);
        // Set after reading, because `SkillFast::readFast` sets `kSkill` itself and would
        // overwrite the type of a pet's skill.
        skill->setType(type);
        return skill;
    }
    if (type == kItem || type == kSecondItem) {
        const auto item = engine::makeRef<ItemFast>();
        item->readFast(package);
        // The count follows the item's record, so it can be taken only after `readFast`.
        item->setNum(package->popI32());
        item->setType(type);
        return item;
    }
    // Takes nothing from the package.
    return engine::makeRef<NULLFast>();
}

// A pet's skill gives null here and takes no bytes, though `createFromPackage` would read a record
// for it.
engine::Ref<Fast> Fast::readListEntry(uint8_t type, NetPackage* package) {
    if (type == kSkill || type == kItem || type == kSecondItem) {
        return createFromPackage(type, package);
    }
    if (type == kUnusedEntry) {
        package->skip(kUnusedEntrySize);
    }
    return nullptr;
}

void SkillShow::readSkillShow(NetPackage* package) {
    level_ = package->popAnByte();
    name_ = package->popString();
    icon_ = package->popU16();
}

void SkillFast::readFast(NetPackage* package) {
    setType(kSkill);
    setAvailable(package->popAnByte() != 0);
    readOwnFast(package);
    // The rune id is the last field of the own record; anything but 0 says that the variant's
    // record follows directly.
    if (runnesSkillId_ != 0) {
        readRunnesFast(package);
        initOwnSkillFast();
    }
}

void SkillFast::readOwnFast(NetPackage* package) {
    setId(package->popU32());
    skillShow_.readSkillShow(package);
    isActive_ = package->popFlag();
    targetType_ = package->popAnByte();
    targetRange_ = package->popAnByte();
    skillRangeOffset_ = static_cast<int8_t>(targetRange_);
    package->skip(1);
    skillRange_.width = package->popAnByte();
    skillRange_.height = package->popAnByte();
    skillDisplay_.readSkillDisplay(package);
    needUseItemNum_ = package->popI16();
    needMP_ = package->popI32();
    needHP_ = package->popI32();
    skillDisplay_.setFlyEffectSound(package->popU16());
    skillDisplay_.setFlyEffectRes(package->popU16());
    skillDisplay_.setFinishAction(package->popAnByte());
    runnesSkillId_ = package->popI32();

    // The base class holds the cool-down that runs, so the figures read into the display are
    // handed to it.
    setCdNow(skillDisplay_.getCDNowTime());
    setTotalCD(skillDisplay_.getCDMaxTime());
    skillType_ = kOrdinarySkill;
}

void SkillFast::readRunnesFast(NetPackage* package) {
    runnesFast_ = engine::makeRef<SkillFast>();
    // The variant's record has no availability byte of its own, so it takes that of the skill. It
    // is read with `readOwnFast`, which follows no further rune.
    runnesFast_->setAvailable(isAvailable());
    runnesFast_->readOwnFast(package);
    runnesFast_->setSkillType(kRuneVariant);
}

engine::Sprite* SkillFast::getIcon() const {
    return createIcon("skillicon", skillShow_.getIcon());
}

engine::Sprite* SkillFast::getUnuseIcon() const {
    return createIcon("skillicongray", skillShow_.getIcon());
}

void SkillFast::updateCD(float remaining) {
    setCdNow(remaining);
    // Keeps the total from falling below the rest: 80 left of a usual 50 gives a total of 80, and
    // 30 left later gives 50 again.
    setTotalCD(std::max(remaining, skillDisplay_.getCDMaxTime()));
}

void SkillFast::fastCopy(const SkillFast* source) {
    if (source == nullptr) {
        return;
    }
    setAvailable(source->isAvailable());
    setId(source->getId());
    skillShow_.fastCopy(&source->skillShow_);
    isActive_ = source->isActive_;
    targetType_ = source->targetType_;
    targetRange_ = source->targetRange_;
    skillRangeOffset_ = source->skillRangeOffset_;
    skillRange_ = source->skillRange_;
    skillDisplay_.displayCopy(&source->skillDisplay_);
    needUseItemNum_ = source->needUseItemNum_;
    needMP_ = source->needMP_;
    needHP_ = source->needHP_;
    setCdNow(source->getCdNow());
    setTotalCD(source->getTotalCD());
    skillType_ = source->skillType_;
    setType(source->getType());
    // Carries over only whether there is a hold, not its length: a rest of 20 arrives as
    // `kHoldTime`.
    setCanCoolDown(source->getCanCoolDown());
}

void SkillFast::initOwnSkillFast() {
    if (!ownFast_) {
        ownFast_ = engine::makeRef<SkillFast>();
    }
    // The copy leaves out the variants, so the remembered content does not point back to this
    // skill.
    ownFast_->fastCopy(this);
}

void ItemFast::readFast(NetPackage* package) {
    setAvailable(package->popAnByte() != 0);
    setId(package->popU32());
    unitId_ = package->popU64();
    picId_ = package->popU16();
    // The total comes before the rest in the package.
    setTotalCD(popItemTime(package));
    setCdNow(popItemTime(package));
    channelTime_ = static_cast<float>(package->popU32());
}

engine::Sprite* ItemFast::getIcon() const {
    return createIcon("item", picId_);
}

void ItemFast::updateCD(float remaining) {
    setCdNow(remaining);
    // Only the last total is known here, so one raised to 80 stays 80 when 30 are left later.
    setTotalCD(std::max(remaining, getTotalCD()));
}

bool FastProtect::checkFastExist(const Fast* fast) {
    const LiveSlots* slots = liveSlots();
    // Compares addresses and does not look into the object, so the pointer may belong to a slot
    // that is gone.
    return slots && slots->contains(fast);
}

void FastProtect::add(const Fast* fast) {
    LoginSession::hold<LiveSlots>(LoginStore::fastSlots, [] { return new LiveSlots; })->insert(fast);
}

void FastProtect::remove(const Fast* fast) {
    if (LiveSlots* slots = liveSlots()) {
        slots->erase(fast);
    }
}

void FastProtect::purge() {
    LoginSession::drop(LoginStore::fastSlots);
}

}  // namespace velora
