/*
 * Ties a mercenary's avatar, AI and name display together, and reports the hero's own mercenaries
 * to the server. Movement callbacks only note changes in the move report; update then runs the AI
 * and sends the noted moves and the pending attack, in that order, for the hero's own alone. Death
 * stops the AI and replaces the name plate with a notice. Whether the mercenary is the hero's is
 * asked anew each time by comparing the owner's role id.
 */
#include "Classes/units/kinds/MercenaryUnit.h"

#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/TextId.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/mercenaries/MercenaryPathEffect.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/records/MercenaryUnitMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/ai/SpriteAI.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/text/Label.h"

namespace velora {
namespace {

constexpr int16_t kStartSpeed = 80;
constexpr float kScale = 0.9f;

constexpr int kTicksBetweenTrailMarks = 3;
constexpr float kTrailMarkTime = 0.8f;

constexpr TextId kFallen{TextTable::Mercenary, 85};
constexpr uint32_t kFallenColor = 0x7ECEF4;
constexpr float kNoticeGap = 10;
// The first slot takes the colour string for the level and the second the unit's name, in the
// order of the arguments in showNamePlate.
constexpr const char* kNameMarkup = R"(<f size = 16 color="{0%s}">{1%s}</f>)";
constexpr float kNameGap = 30;

}  // namespace

bool MercenaryUnit::init() {
    setRect(kFigureRect);
    setShowShadow();
    setMoveSpeed(kStartSpeed);
    setUnitTouch(true, kMercenaryTouch);
    mercenarySprite_ = MercenarySprite::initMercenarySprite(SpriteBase::kDownRight);
    setAvatar(mercenarySprite_);
    setScale(kScale);
    return true;
}

void MercenaryUnit::update(float dt) {
    // Death cuts off the whole tick: no AI, no cooldowns, no trail and no reports.
    if (getDead()) {
        return;
    }
    UnitSprite::update(dt);
    // The AI runs before the reports below, so that what it decides in this tick can go out in the
    // same tick. Skill cooldowns advance here only while there is an AI.
    if (SpriteAI* ai = getSpriteAI()) {
        ai->updateAI(dt);
        updateSkillCD(dt);
    }
    if (isMyMercenary()) {
        report_.age += dt;
        processSendPos();
        processSendSkill();
    }
    if (mercenarySprite_->getIsIceQueen()) {
        leaveIceTrail();
    }
}

int MercenaryUnit::loadSprite() {
    if (!getDelayLoad()) {
        return kNothingLoaded;
    }
    const int result = mercenarySprite_->loadSprite();
    // A setShowName call made before the picture was there could only store its wish in showName_,
    // so it is repeated now that the sprite is loaded.
    setShowName(showName_);
    finishLoading();
    return result;
}

bool MercenaryUnit::isMyMercenary() const {
    const User* hero = User::getInstance();
    // False as long as there is no world or no hero. Code behind this test, such as the sending in
    // update, may therefore use User::getInstance() without a null check.
    return GameWorld::current() && hero && hero->getRoleId() == masterId_;
}

void MercenaryUnit::leaveIceTrail() {
    // After a mark the counter climbs from 0 to 3 over three ticks, so the fourth is the first
    // that can leave another. A mercenary standing on its last mark keeps the full counter and
    // leaves one on the first tick after its whole-number position changes.
    if (trailCounter_ < kTicksBetweenTrailMarks) {
        ++trailCounter_;
        return;
    }
    UnitWorld* world = getWorld();
    if (!world || tiles::whole(getPosition()) == trailPoint_) {
        return;
    }
    trailCounter_ = 0;
    trailPoint_ = tiles::whole(getPosition());
    if (auto* mark = MercenaryPathEffect::create(MercenarySprite::kIceQueenTrail, kTrailMarkTime)) {
        mark->setPosition(getPosition());
        world->addSp(mark, false, false, AddSpriteListener::kUnitContainer);
    }
}

void MercenaryUnit::move(float) {
    if (moveData_.moving) {
        preSendPos(MoveReport::kMoving);
    }
}

void MercenaryUnit::changeDir(uint16_t direction) {
    if (direction != getDirection()) {
        avatar_->changeDir(static_cast<int16_t>(direction));
        preSendPos(moveData_.moving ? MoveReport::kMoving : MoveReport::kStanding);
    }
}

void MercenaryUnit::toWait() {
    UnitSprite::toWait();
    preSendPos(MoveReport::kStanding);
}

void MercenaryUnit::preSendPos(int8_t state) {
    // Only takes a note. It also runs for mercenaries of other owners, whose notes update never
    // flushes.
    report_.note(getPosition(), getDirection(), state, moveData_.speed);
}

void MercenaryUnit::processSendPos() {
    report_.flush(checkSend(), [this](int8_t state) { sendMove(state); });
}

void MercenaryUnit::sendMove(int8_t state) const {
    // Direction and speed come from the noted report, while position and heading are read at the
    // moment of sending. The cast drops the fraction of the coordinates: 12.9 is sent as 12.
    NewSendHandler::sendNetMsg(new MercenaryMoveNetMsg(getUnitId(), User::getInstance()->getSendMapId(),
                                                       static_cast<int>(getPositionX()),
                                                       static_cast<int>(getPositionY()), report_.direction, state,
                                                       report_.speed, static_cast<int>(moveData_.heading)));
}

uint8_t MercenaryUnit::doSkillFast(SkillFast* skill) {
    if (!isSkillUsable(skill).usable) {
        return kSkillRefused;
    }
    cancelChannel();
    // Busy needs both conditions: an avatar that is not waiting and charge time still left. Both
    // early returns come before setCdNow, so a skill that was not cast does not start its
    // cooldown.
    if (!avatar_->isWaiting() && charge_.left > 0) {
        return kSkillBusy;
    }
    setDirectionToTarget();
    castFromSlot(*skill);
    skill->setCdNow(skill->getSkillDisplay()->getCDMaxTime());
    return kSkillUsed;
}

void MercenaryUnit::processSendSkill() {
    if (const PendingAttack attack = pendingAttack_.take()) {
        NewSendHandler::sendNetMsg(new MercenaryAttackNetMsg(getUnitId(), attack.targetId, attack.skillId),
                                   GameWorld::current());
    }
}

void MercenaryUnit::toDeath() {
    // The base class goes first, because setShowName below asks getDead() to choose between the
    // death notice and the name plate.
    UnitSprite::toDeath();
    if (SpriteAI* ai = getSpriteAI()) {
        ai->stopAI();
    }
    if (isMyMercenary()) {
        NotificationMercenaryDead::create()->post();
        User::getInstance()->setMercenaryBattle(getUnitId(), 0);
    }
    setShowName(true);
    removeChildByTag(kMarkerTag);
}

void MercenaryUnit::setSelectedEffect(bool on) {
    setSelect(on, isEnemy() ? 1 : 0);
    setShowName(on);
}

void MercenaryUnit::setShowName(bool show) {
    // The player's setting overrides a false, so deselecting does not hide the name while that
    // setting is on.
    showName_ = show || GameSetData::getInstance()->isShowRoleMercenaryName();
    if (mercenarySprite_->getDelayLoad() || !getPicture()) {
        return;
    }
    // The old plate is always dropped and built anew, which lets a changed level colour or name
    // show.
    removeChildByTag(kNameTag);
    if (!isMyMercenary()) {
        return;
    }
    if (getDead()) {
        showDeathNotice();
    } else if (showName_) {
        showNamePlate();
    }
}

void MercenaryUnit::showDeathNotice() {
    if (!getChildByTag(kDeathNoticeTag)) {
        engine::Label* notice = decorations::addLabel(this, kDeathNoticeTag, kFallen.text() + "\n", kFallenColor,
                                                      getPictureTop() - kNoticeGap);
        // The unit is drawn at 0.9, so its text is enlarged by 1 / 0.9, about 1.11, and ends up at
        // its normal size. The tag test above keeps a repeated call from adding a second notice.
        notice->setScaleX(notice->getScaleX() / kScale);
        notice->setScaleY(notice->getScaleY() / kScale);
    }
}

void MercenaryUnit::showNamePlate() {
    removeChildByTag(kDeathNoticeTag);
    TextShow* plate = decorations::addRichLine(this, kNameTag, decorations::kTextZOrder);
    plate->setScale(plate->getScale() / kScale);
    plate->setPosition(0, getPictureTop() - kNameGap);
    plate->setXMLText(GameMarkup::format(kNameMarkup, GameMarkup(MercenaryList::getMercenaryColorString(getLevel())),
                                         OutsideText{getUnitName()}),
                      vl::TextAnchor::Center);
}

}  // namespace velora
