/*
 * Builds a player's avatar from eleven stacked layers and runs its actions. The clothes layer is
 * the body: setAction and changeDir choose its art from action, mount, profession and direction,
 * doing steps it, and setFrame copies its art and frame to the other layers and the weapon flash.
 * During an attack the listeners hear of a frame before the body steps on. Code that changes the
 * body's art or frame has to call setFrame afterwards, or the layers fall out of step.
 */
#include "Classes/units/avatars/PlayerSprite.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/ParticleManage.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "platform/engine/base/Random.h"
#include "velorasoft/core/math/Math.h"

namespace velora {

namespace {

constexpr int kProfessionCount = 3;

struct ActionRow {
    int16_t onFoot[kProfessionCount];
    int16_t riding[kProfessionCount];
    int16_t next;
};

// Indexed by Action, so the rows must keep the order of the enum; row 3 fills the gap before
// kAttack. The columns go by profession index, and next is the action that follows at the end of
// the animation. Battle wait with index 1 plays 18 on foot and 24 riding.
constexpr ActionRow kActions[] = {
    {{2, 2, 2}, {24, 24, 24}, SpriteBase::kLoop},             // wait
    {{4, 4, 4}, {26, 26, 26}, SpriteBase::kLoop},             // walk
    {{6, 18, 12}, {24, 24, 24}, SpriteBase::kLoop},           // battle wait
    {{8, 20, 14}, {28, 40, 32}, SpriteBase::kLoop},           // unused
    {{10, 22, 16}, {30, 38, 34}, PlayerSprite::kBattleWait},  // attack
    {{10, 22, 16}, {32, 44, 38}, PlayerSprite::kBattleWait},  // second attack
    {{8, 20, 14}, {28, 36, 34}, SpriteBase::kLoop},           // charge
    {{10, 22, 16}, {30, 42, 32}, PlayerSprite::kBattleWait},  // use item
    {{2, 2, 2}, {24, 24, 24}, SpriteBase::kLoop},             // cheer
    {{46, 46, 46}, {46, 46, 46}, SpriteBase::kLoop},          // dead
    {{8, 22, 16}, {30, 42, 34}, SpriteBase::kLoop},           // channel
};

struct Stacking {
    int fromBehind;
    int fromFront;
};

// The hundreds give the order and the last two digits repeat the part number, so no two layers
// share a z-order. The back piece has 1004 from behind but 204 from the front, where the weapon
// leads with 1005.
constexpr Stacking kStacking[PlayerSprite::kPartCount] = {
    {500, 500},   // clothes
    {401, 401},   // trousers
    {202, 302},   // back hair
    {903, 803},   // face
    {1004, 204},  // back piece
    {705, 1005},  // weapon
    {106, 106},   // back of the mount
    {607, 907},   // mount
    {8, 8},       // shield
    {309, 609},   // head
    {810, 710},   // hair
};

/// By riding, attack and variant.
constexpr int16_t kFlashArt[2][2][2] = {{{2, 4}, {2, 4}}, {{6, 10}, {8, 12}}};
constexpr const char* kFlashFiles[kProfessionCount] = {
    "vista2d/effect/zs_attack/output/effect.xml.bin",
    "vista2d/effect/qs_attack/output/effect.xml.bin",
    "vista2d/effect/yx_attack/output/effect.xml.bin",
};
constexpr const char* kFlashSprite = "attack";
constexpr float kFlashMemoryLevel = 100;
constexpr int kFlashTag = 100;
constexpr int kFlashZOrder = 100;

constexpr int kLayersTag = 2;
constexpr int kLayersZOrder = 50;

constexpr int kLastWindUpFrame = 2;
constexpr int kReleaseFrame = 6;
constexpr int kRidingChargeFrame = 2;
/// Its attack counts when the projectile leaves, not after the wind-up.
constexpr uint8_t kRangerProfession = 21;

/// The first of two alike for each.
struct ProfessionSounds {
    int profession;
    uint32_t fire;
    uint32_t hit;
};
constexpr ProfessionSounds kSounds[] = {{1, 14, 20}, {11, 16, 22}, {21, 18, 24}};

const ProfessionSounds* soundsOf(int profession) {
    const auto* found = std::ranges::find(kSounds, profession, &ProfessionSounds::profession);
    return found == std::end(kSounds) ? nullptr : found;
}

}  // namespace

// The flash that init made is taken off again; with weaponFlash_ empty, loadWeaponFlash and
// syncWeaponFlash do nothing.
PlayerSprite* PlayerSprite::initPlayerSprite() {
    auto* avatar = engine::create<PlayerSprite>();
    avatar->weaponFlash_->removeFromParent();
    avatar->weaponFlash_.reset();
    return avatar;
}

PlayerSprite* PlayerSprite::initPlayerSprite(uint8_t pro, uint8_t gender) {
    auto* avatar = engine::create<PlayerSprite>();
    avatar->setGender(gender);
    avatar->setPro(pro);
    return avatar;
}

PlayerSprite::PlayerSprite() : equip_(defaultEquipment(0, 0)) {}

// ParticleManage leaves its nodes on the layers when destroyed, so the effects are removed first.
PlayerSprite::~PlayerSprite() {
    if (particles_) {
        particles_->removeAllEffect();
    }
}

bool PlayerSprite::init() {
    equipWeapon_ = false;
    direction_ = kDownLeft;
    layerNode_ = engine::create<engine::Node>();
    addChild(layerNode_, kLayersZOrder, kLayersTag);
    for (int part = 0; part < kPartCount; ++part) {
        parts_[part] = SpriteExt1::spriteWithNULL(this);
        parts_[part]->setIdentify(part);
        layerNode_->addChild(parts_[part], zOrderOf(part), part);
    }
    body_ = parts_[kClothesPart];
    addWeaponEffect();
    setAction(kWait);
    return true;
}

SpriteBase* PlayerSprite::copySpriteSelf() {
    PlayerSprite* copy = initPlayerSprite(pro_, gender_);
    // The user flag goes first, because the display settings are checked against it while
    // equipment is drawn. The frame comes last, and setFrame hands it on to the layers.
    copy->setIsUser(getIsUser());
    copy->setEquipArray(equip_);
    copy->changeHorse(mount_.id, mount_.offset, mount_.effect, false);
    copy->changeDir(direction_);
    copy->setAction(current_);
    copy->body_->setCurrentFrame(body_->getCurentFrame());
    copy->setFrame();
    copy->weaponFlash_->removeAnim();
    return copy;
}

void PlayerSprite::setGender(uint8_t gender) {
    gender_ = std::min<uint8_t>(gender, 1);
}

// Professions 1, 11 and 21 give 0, 1 and 2. From 30 on the index falls back to 0, which keeps the
// lookups by profession in range.
int PlayerSprite::proIndexOf(uint8_t pro) {
    const int index = pro / 10;
    return index < kProfessionCount ? index : 0;
}

void PlayerSprite::setPro(uint8_t pro) {
    pro_ = pro;
    proIndex_ = static_cast<uint8_t>(proIndexOf(pro));
    loadWeaponFlash();
}

SpriteExt1* PlayerSprite::getPart(int part) const {
    return part >= 0 && part < kPartCount ? parts_[part] : nullptr;
}

int PlayerSprite::artOf(int action) const {
    const ActionRow& row = kActions[action];
    return facingArt((riding_ ? row.riding : row.onFoot)[proIndex_], direction_);
}

void PlayerSprite::setAction(int action) {
    // The same action is refused only while the body already plays its art. After a change of
    // mount or profession artOf can give another number, and then setAction(current_) goes through
    // and redraws.
    if (action < 0 || action >= std::ssize(kActions) ||
        (action == current_ && body_->getCurrentAction() == artOf(action))) {
        return;
    }
    current_ = static_cast<int16_t>(action);
    body_->setAction(artOf(action), true);
    setFrame();
}

void PlayerSprite::setWalk() {
    if (current_ == kWait || current_ == kBattleWait || body_->isEnd()) {
        setAction(kWalk);
    }
}

void PlayerSprite::setAttackAction() {
    attackVariant_ = static_cast<uint8_t>(vl::getRandomI(0, 2));
    // During an attack the two take turns, so setAction sees a new action each time; otherwise
    // chance decides. With a mount and mounts shown it is always the first attack, and a call
    // during that one leaves the action as it is.
    bool second = isAttacking() ? current_ == kAttack : engine::Random::below(2) == 1;
    if (mount_.id != 0 && MainController::userData && MainController::userData->getShowHorse()) {
        second = false;
    }
    setAction(second ? kSecondAttack : kAttack);
}

void PlayerSprite::battleToWait() {
    if (current_ == kBattleWait) {
        toWait();
    }
}

void PlayerSprite::setBattle(bool battle) {
    // Only the plain wait responds, and false leaves it as it is; battleToWait leads back out of
    // battle wait.
    if (current_ == kWait) {
        setAction(battle ? kBattleWait : kWait);
    }
}

bool PlayerSprite::isFireAction() const {
    return current_ >= kAttack && current_ != kDead;
}

void PlayerSprite::changeDir(int16_t direction) {
    if (direction == direction_ || !isDirection(direction)) {
        return;
    }
    direction_ = direction;
    body_->setAction(artOf(current_), false);
    setFrame();
    resetZorder();
}

void PlayerSprite::doing(float /*dt*/) {
    if (!playing_ || !body_) {
        return;
    }
    // A listener may take the avatar off its unit.
    const engine::Ref<PlayerSprite> kept = this;
    dismountIfHidden();
    // bodyShown_ keeps the last answer, so the action is set again once for each time the body
    // becomes loaded.
    if (bodyShown_ != isBodyLoaded()) {
        bodyShown_ = !bodyShown_;
        if (bodyShown_) {
            setAction(current_);
        }
    }
    // Reported before the step, because stepBody may leave the attack when its last frame is
    // reached.
    if (isAttacking()) {
        reportAttackFrame();
    }
    stepBody();
    setFrame();
}

void PlayerSprite::reportAttackFrame() {
    if (PlayerSpriteListner* listener = getPlayerSpriteListner();
        listener && body_->getCurentFrame() == kReleaseFrame) {
        listener->flySkillBegin();
    }
    // The listener gets this call on every tick from frame 3 until the attack ends, whereas
    // flySkillBegin needs frame 6 exactly.
    if (atkActionListener_ && pro_ != kRangerProfession && body_->getCurentFrame() > kLastWindUpFrame) {
        atkActionListener_->getAtkFrame();
    }
}

void PlayerSprite::stepBody() {
    // A mounted charge is held on one frame. Otherwise the body advances to its end, where
    // kActions decides: attacks and item use go over to battle wait, and a kLoop row stays in its
    // action.
    if (riding_ && current_ == kCharge) {
        body_->setCurrentFrame(kRidingChargeFrame);
    } else if (!body_->isEnd()) {
        body_->changeToNextFrame();
    } else if (const int next = kActions[current_].next; next == kLoop) {
        body_->updateFrame();
    } else {
        setAction(next);
    }
}

void PlayerSprite::setAtkActionListener(AtkActionListener* listener) {
    atkActionListener_ = listener;
}

uint32_t PlayerSprite::getFireSound() const {
    const ProfessionSounds* sounds = soundsOf(pro_);
    return (sounds ? sounds->fire : 0) + static_cast<uint32_t>(vl::getRandomI(0, 2));
}

uint32_t PlayerSprite::getHitSound(int pro, bool second) const {
    const ProfessionSounds* sounds = soundsOf(pro);
    return sounds ? sounds->hit + (second ? 1 : 0) : 0;
}

int PlayerSprite::zOrderOf(int part) const {
    return facesAway(direction_) ? kStacking[part].fromBehind : kStacking[part].fromFront;
}

void PlayerSprite::resetZorder() {
    for (int part = 0; part < kPartCount; ++part) {
        layerNode_->reorderChild(parts_[part], zOrderOf(part));
    }
}

void PlayerSprite::setFrame() {
    const int art = body_->getCurrentAction();
    const int frame = body_->getCurentFrame();
    for (SpriteExt1* layer : std::span(parts_).subspan(kClothesPart + 1)) {
        layer->setActionAndFrame(art, frame);
    }
    syncTail();
    syncWeaponFlash();
}

void PlayerSprite::addWeaponEffect() {
    weaponFlash_ = SpriteExt1::spriteWithNULL();
    weaponFlash_->setNeedVisible(false);
    parts_[kWeaponPart]->addChild(weaponFlash_, kFlashZOrder, kFlashTag);
}

void PlayerSprite::loadWeaponFlash() {
    const bool inCity = MainController::userData && MainController::userData->getIsMajorCity();
    if (weaponFlash_ && !inCity) {
        weaponFlash_->loadAnimation(kFlashFiles[proIndex_], kFlashSprite, false, true, kFlashMemoryLevel);
    }
}

void PlayerSprite::syncWeaponFlash() {
    if (!weaponFlash_) {
        return;
    }
    weaponFlash_->setNeedVisible(isAttacking());
    if (isAttacking()) {
        // The flash has no clock of its own and takes the body's frame. Riding, a second attack of
        // variant 1 uses 12; on foot both attacks share 2 and 4.
        const int art = kFlashArt[riding_][current_ == kSecondAttack][attackVariant_];
        weaponFlash_->setActionAndFrame(facingArt(art, direction_), body_->getCurentFrame());
    }
}

void PlayerSprite::setAlpha(float alpha) {
    for (SpriteExt1* layer : parts_) {
        layer->setAlpha(alpha);
    }
    fadeMountEffects(alpha);
}

void PlayerSprite::visit() {
    if (particles_) {
        // Done in visit and not in doing, which returns early while paused, so the particles are
        // still updated then.
        particles_->updateFrame(body_->getCurrentAnimate(), body_->getCurentFrame(), body_->getNodeScaleX());
    }
    SpriteBase::visit();
}

}  // namespace velora
