// How a unit works through its queue of action packets.

#include "Classes/app/media/SoundController.h"
#include "Classes/units/UnitListeners.h"
#include "Classes/units/UnitSprite.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "Classes/units/kinds/IncidentalImage.h"
#include "Classes/units/motion/FollowTarget.h"
#include "Classes/units/motion/Tiles.h"

namespace velora {
namespace {

using engine::Point;

// Nearer than this counts as having arrived: runMove() and runLastLeg() then drop the packet and
// run the next.
constexpr float kArrivalDistance = 16;
/// A corner may be cut if that bends the last leg by no more than this many degrees.
constexpr float kCutTolerance = 5;
// Long enough that a heading turned into a point this far off keeps nearly its direction when seen
// from a place close by.
constexpr float kFarAhead = 2000;
constexpr float kAfterImageSpacing = 21;
constexpr float kEnlargedScale = 1.2f;
constexpr Sound kEnlargeSound{85};

// Keeps the low two bits, so the result is always 0 to 3 and 5, say, turns into 1. A packet that
// asks to keep the facing has to be recognised before this is called.
int16_t facingOf(const ActPack& pack) {
    return static_cast<int16_t>(pack.direction & 3);
}

/// `below` if `wanted` is less than `current`, `above` if it is greater, else `same`.
float bySide(float wanted, float current, float below, float above, float same) {
    return wanted < current ? below : wanted > current ? above : same;
}

}  // namespace

// Runs the packet at the front of the queue. When runPacket() returns true, or shouldActProcess()
// refuses the packet, getNewAct() takes it off. False means that the packet stays for a later
// call, or that the queue has already been moved on.
void UnitSprite::actProcess() {
    if (actList_.empty()) {
        if (!dead_) {
            toWait();
        }
        return;
    }
    // A copy, since whatever the packet sets off may change the queue.
    const ActPack pack = actList_.front();
    // Tested before death, so that a dead unit still has its skill and channel ended.
    if (pack.kind == ActPack::kCancel) {
        actList_.pop_front();
        avatar_->toWait();
        cancelSkill();
        cancelChannel();
    } else if (dead_) {
        stopMoving();
        removeActList();
    } else if (!shouldActProcess(pack) || runPacket(pack)) {
        getNewAct(pack);
    }
}

bool UnitSprite::runPacket(const ActPack& pack) {
    switch (pack.kind) {
        case ActPack::kStop:
        case ActPack::kStopAtEnd:
            setMoveData(facingOf(pack), false, static_cast<float>(pack.angle));
            // setMoveData() returns before its own toWait() when canMove() is false, so the wait
            // is asked for here too, unless isMoveNext() holds.
            if (!isMoveNext()) {
                toWait();
            }
            return true;
        case ActPack::kMove:
        case ActPack::kReaimedMove:
            return runMove(pack);
        case ActPack::kAttack:
            return runAttack(pack);
        case ActPack::kBlink:
        case ActPack::kPlace:
            avatar_->changeDir(facingOf(pack));
            // The trail is laid before the listener moves the unit, while getPosition() still
            // gives the start of the jump. kPlace jumps without a trail.
            if (pack.kind == ActPack::kBlink) {
                createIncidentalImage(getPosition(), pack.point);
            }
            if (addSpriteListener_) {
                addSpriteListener_->setPosition(this, pack.point);
            }
            return true;
        default:
            return true;
    }
}

// True drops the move at once; that happens when the packet behind it is neither a move, a stop
// nor an attack, such as a blink.
bool UnitSprite::runMove(const ActPack& pack) {
    moveData_.speed = pack.speed;
    const Point here = getPosition();
    // With nothing queued behind it the move has no known end, so the unit follows the packet's
    // heading, and the packet stays at the front to keep it walking.
    if (actList_.size() == 1) {
        setMoveData(facingOf(pack), true, fixMoveDegree(pack.point, static_cast<float>(pack.angle), here));
        return false;
    }
    const Point next = actList_[1].point;
    switch (actList_[1].kind) {
        case ActPack::kMove:
            // The way point is skipped once the following one is no farther away, or within
            // arrival distance. With 40 left and the next point 30 away the unit goes on to the
            // next; with 40 left and the next 90 away it still heads for this one.
            if (const float left = here.distanceTo(pack.point);
                left >= here.distanceTo(next) || left < kArrivalDistance) {
                runNextPacket();
            } else {
                setMoveData(facingOf(pack), true, fixDegree(here, pack.point));
            }
            return false;
        case ActPack::kStop:
        case ActPack::kStopAtEnd:
        case ActPack::kAttack:
            runLastLeg(pack, next);
            return false;
        default:
            return true;
    }
}

void UnitSprite::runLastLeg(const ActPack& pack, Point end) {
    const Point here = getPosition();
    if (here.distanceTo(end) < kArrivalDistance) {
        runNextPacket();
        return;
    }
    const float straight = fixDegree(here, end);
    // With the leg at 90 degrees and the straight line at 92 the corner is cut. At 110 the unit
    // first walks to the corner, until it is within 16 of it.
    if (std::abs(straight - fixDegree(pack.point, end)) > kCutTolerance &&
        here.distanceTo(pack.point) > kArrivalDistance) {
        setMoveData(facingOf(pack), true, fixDegree(here, pack.point));
        return;
    }
    const int16_t direction = getDirFromDegree(static_cast<int>(straight));
    if (direction == facingOf(pack) || pack.kind == ActPack::kReaimedMove) {
        setMoveData(facingOf(pack), true, straight);
        return;
    }
    // The facing has to change, so the front packet is rewritten to start here and is run again.
    // Its kind then satisfies the test above whatever the facing, which ends the recursion after
    // one round. `pack` is the caller's copy and does not change with the queue.
    actList_.front() = {.kind = ActPack::kReaimedMove,
                        .point = here,
                        .direction = direction,
                        .speed = pack.speed,
                        .angle = static_cast<int32_t>(straight)};
    actProcess();
}

// True leaves the removal to getNewAct(). If more packets wait, runNextPacket() has already
// removed this one, and false prevents a second removal.
bool UnitSprite::runAttack(const ActPack& pack) {
    if (pack.direction < SpriteBase::kDirectionCount) {
        avatar_->changeDir(facingOf(pack));
    }
    aimAtSprite(pack.aim);
    if (pack.skillId == kNormalAttackSkill) {
        toAttack();
    } else {
        doSkill(pack.skillDisplay ? &*pack.skillDisplay : nullptr, pack.skillId, getAim());
    }
    if (actList_.size() > 1) {
        runNextPacket();
        return false;
    }
    setMoveData(getDirection(), false, static_cast<float>(pack.angle));
    return true;
}

// Runs the next packet within the same call. A caller inside runPacket() must report false
// afterwards, or getNewAct() would take off one packet too many.
void UnitSprite::runNextPacket() {
    actList_.pop_front();
    actProcess();
}

void UnitSprite::getNewAct(const ActPack& pack) {
    // The packet may have set off something that emptied the queue, and pop_front() needs an
    // element.
    if (actList_.empty()) {
        return;
    }
    actList_.pop_front();
    // After an attack the next packet is not started here but left for a later actProcess().
    if (!actList_.empty() && pack.kind != ActPack::kAttack) {
        actProcess();
    }
    if (pack.direction != ActPack::kKeepDirection &&
        (pack.kind == ActPack::kStopAtEnd || pack.kind == ActPack::kAttack)) {
        avatar_->changeDir(facingOf(pack));
    }
}

// The facing is changed even if the unit cannot move; the moving flag and the heading are then
// left alone. A dead unit can be halted but not set walking.
void UnitSprite::setMoveData(int direction, bool moving, float heading) {
    if (dead_ && moving) {
        return;
    }
    if (SpriteBase::isDirection(direction)) {
        avatar_->changeDir(static_cast<int16_t>(direction));
    }
    if (!canMove()) {
        return;
    }
    moveData_.moving = moving;
    if (moving) {
        // cancelSkill() ends with forceWait(), so it has to come before toMove().
        if (skilling_) {
            cancelSkill();
        }
        toMove();
    } else {
        moveTo_ = {kNoMoveTo, kNoMoveTo};
        toWait();
    }
    moveData_.setHeading(heading);
}

// Replaces whatever was queued. The walk itself begins when actProcess() next runs.
void UnitSprite::doMoveTo(Point target) {
    ActQueue route;
    FollowTarget::caculateAutoRunRoots(route, getPosition(), target);
    walkRoute(std::move(route));
}

void UnitSprite::walkRoute(ActQueue route) {
    actList_ = std::move(route);
    for (ActPack& pack : actList_) {
        // runMove() copies a packet's speed into moveData_, so without this the route would change
        // the unit's speed.
        pack.speed = moveData_.speed;
    }
}

void UnitSprite::setSeverPos(uint32_t column, uint32_t row) {
    serverPosX_ = column;
    serverPosY_ = row;
}

void UnitSprite::fixPosition(Point point) {
    const Point here = getPosition();
    const Point cut = tiles::whole(here);
    const Point below = tiles::whole(point + Point(tiles::kSize - 1, tiles::kSize - 1));
    const Point above = tiles::whole(point);
    // Each axis is corrected by itself, and one on which the unit is already level with the point
    // keeps its exact old value.
    if (const float y = bySide(point.y, cut.y, below.y, above.y, here.y); y != here.y && addSpriteListener_) {
        addSpriteListener_->setPosition(this, {here.x, y});
    }
    setPositionX(bySide(point.x, cut.x, below.x, above.x, here.x));
}

// Each axis depends on the side the unit comes from: going from column 7 to 5 it ends 20 past the
// tile's corner, from 3 to 5 it ends 10 past. An axis already in the right tile is left as it is.
void UnitSprite::restPosition(Point tile) {
    const Point here = getPosition();
    const Point current = tiles::at(here);
    const Point below = tiles::cornerOf(tile) + Point(20, 20);
    const Point above = tiles::cornerOf(tile) + Point(10, 10);
    const Point rest(bySide(tile.x, current.x, below.x, above.x, here.x),
                     bySide(tile.y, current.y, below.y, above.y, here.y));
    if (rest != here && addSpriteListener_) {
        addSpriteListener_->setPosition(this, rest);
    }
}

void UnitSprite::setDirectionToTarget() {
    if (!getAim()) {
        return;
    }
    const Point toAim = tiles::whole(getAim()->getPosition()) - tiles::whole(getPosition());
    // Zero counts as right and as down, so a unit standing exactly on its aim faces kDownRight.
    if (toAim.x < 0) {
        avatar_->changeDir(toAim.y < 0 ? SpriteBase::kUpLeft : SpriteBase::kDownLeft);
    } else {
        avatar_->changeDir(toAim.y < 0 ? SpriteBase::kUpRight : SpriteBase::kDownRight);
    }
}

float UnitSprite::fixDegree(Point from, Point to) {
    return tiles::heading(from, to);
}

Point UnitSprite::createDesPosition(Point point, float heading) {
    return point + tiles::whole(tiles::along(heading, kFarAhead));
}

// Aims at a far point on the packet's own line, so a unit beside that line drifts back to it
// gently: 50 off the line turns it by about 1.4 degrees.
float UnitSprite::fixMoveDegree(Point from, float heading, Point current) {
    return fixDegree(current, createDesPosition(from, heading));
}

// Takes negative degrees and full turns too: -100 becomes 260 and gives kDownRight, 90 gives
// kUpRight, 165 still kUpLeft and 200 kDownLeft.
int16_t UnitSprite::getDirFromDegree(int degree) {
    // The borders lie off the axes, so that a walk along one does not flicker between two facings.
    const int turned = (degree % 360 + 360) % 360;
    if (turned < 15 || turned >= 255) {
        return SpriteBase::kDownRight;
    }
    if (turned < 105) {
        return SpriteBase::kUpRight;
    }
    return turned <= 165 ? SpriteBase::kUpLeft : SpriteBase::kDownLeft;
}

bool UnitSprite::isInRange(Point a, Point b, uint32_t range) {
    return static_cast<uint32_t>(tiles::wholeDistance(a, b)) <= range;
}

void UnitSprite::createIncidentalImage(Point from, Point to) {
    if (!addSpriteListener_ || !isVisible()) {
        return;
    }
    // A jump of 105 makes 5 steps and leaves 4 images, from 0.4 opaque near the start to 0.7 near
    // the end. Below 42 there are fewer than 2 steps and no image, so the loop never divides by
    // zero.
    const auto steps = static_cast<int>(from.distanceTo(to) / kAfterImageSpacing);
    for (int step = 1; step < steps; ++step) {
        const float alpha = 0.8f - static_cast<float>(steps - step) * 0.1f;
        auto* image = IncidentalImage::initIncidentalImage(avatar_->copySpriteSelf(), alpha);
        image->setPosition(tiles::whole(from + (to - from) / static_cast<float>(steps) * static_cast<float>(step)));
        addSpriteListener_->addSp(image, false, false, AddSpriteListener::kUnitContainer);
    }
}

void UnitSprite::createIncidentalImageEx(float x, float y, float scale, float duration) {
    if (addSpriteListener_ && isVisible()) {
        auto* image = IncidentalImageEx::initIncidentalImageEx(avatar_->copySpriteSelf(), scale, duration);
        image->setPosition(x, y);
        addSpriteListener_->addSp(image, false, false, AddSpriteListener::kUnitContainer);
    }
}

void UnitSprite::setShowIncidentalImageEx(bool on) {
    setScale(on ? kEnlargedScale : 1);
    if (on) {
        playSound(kEnlargeSound);
    }
}

}  // namespace velora
