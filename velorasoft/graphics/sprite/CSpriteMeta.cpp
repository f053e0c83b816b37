/*
 * Translates an animation and a step in it into frame numbers of the part table and the collision
 * table, and leaves the drawing and measuring to those. `init` fills lists that run in parallel:
 * part frames, alphas and, for each role, collision frames, indexed by animation and then step.
 * Checking a step against the part frames therefore covers the other lists too. A step out of
 * range becomes frame -1, which both tables treat as empty.
 */
#include "velorasoft/graphics/sprite/CSpriteMeta.h"

#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/sprite/CAnimates.h"
#include "velorasoft/graphics/sprite/CCollides.h"
#include "velorasoft/graphics/values/Lookup.h"

namespace vl {

namespace {

constexpr Color kRoleColors[CD_ROLE_COUNT] = {COLOR_GREEN, COLOR_RED, COLOR_BLUE, COLOR_WHITE};
constexpr float kCrossArm = 8;

// Turns the box inside out, so that the first part included sets all four edges: a part from 5 to
// 9 gives the lesser of far and 5, and the greater of -far and 9. Starting from 0 would draw the
// origin into the box.
void invertBounds(CCD& bounds) {
    constexpr float kFar = 2147483648.0f;
    bounds.left = bounds.top = kFar;
    bounds.right = bounds.bottom = -kFar;
}

}  // namespace

// Empty tables stand in for null ones, because the methods use both pointers without a check.
CSpriteMeta::CSpriteMeta() : CSpriteMeta(std::make_unique<CAnimates>(0, nullptr), std::make_unique<CCollides>(0)) {}

CSpriteMeta::CSpriteMeta(std::unique_ptr<CAnimates> animates, std::unique_ptr<CCollides> collides)
    : animates_(std::move(animates)), collides_(std::move(collides)) {}

// Defined here because the header only declares the two table classes, and `unique_ptr` needs the
// full types to delete them.
CSpriteMeta::~CSpriteMeta() = default;

void CSpriteMeta::init(const SpriteSet& set) {
    const size_t count = set.animations.size();
    // `assign` drops what an earlier call stored, so the steps below are added to empty lists.
    AnimateNames.assign(count, {});
    partFrames_.assign(count, {});
    alphas_.assign(count, {});
    for (auto& table : collisionFrames_) {
        table.assign(count, {});
    }

    for (size_t i = 0; i < count; ++i) {
        AnimateNames[i] = set.animations[i].name;
        for (const SpriteSet::Step& step : set.animations[i].steps) {
            partFrames_[i].push_back(step.frame);
            alphas_[i].push_back(step.alpha);
            // A step adds one entry for each role, even if that role has no boxes in it. This
            // keeps the lists as long as the part frames, as `hasFrame` relies on.
            for (int role = 0; role < CD_ROLE_COUNT; ++role) {
                collisionFrames_[role][i].push_back(step.collisionFrames[role]);
            }
        }
    }
}

ITiles* CSpriteMeta::getTiles() const {
    return animates_->getTiles();
}

int CSpriteMeta::getFrameCount(int animation) const {
    const std::vector<int>* frames = elementAt(partFrames_, animation);
    return frames ? static_cast<int>(frames->size()) : 0;
}

std::string CSpriteMeta::getAnimateName(int animation) const {
    return valueAt(AnimateNames, animation);
}

int CSpriteMeta::getAnimateIndex(const std::string& name) const {
    // Searching from the end makes the last of equal names win: "walk" in walk, run, walk gives 2.
    // Without a match the index runs down to -1.
    int index = getAnimateCount() - 1;
    while (index >= 0 && AnimateNames[index] != name) {
        --index;
    }
    return index;
}

int CSpriteMeta::partFrame(int animation, int frame) const {
    return hasFrame(animation, frame) ? partFrames_[animation][frame] : -1;
}

int CSpriteMeta::collisionFrame(int animation, int frame, int role) const {
    // `hasFrame` knows nothing of roles, so the role is checked on its own before it indexes the
    // array.
    return hasFrame(animation, frame) && getCDAnimates(role) ? collisionFrames_[role][animation][frame] : -1;
}

int CSpriteMeta::getFrameImageCount(int animation, int frame) const {
    return animates_->getComboFrameCount(partFrame(animation, frame));
}

float CSpriteMeta::getFrameImageX(int animation, int frame, int k) const {
    // For a step or part out of range the table answers with a default part, so this and the
    // getters below give 0.
    return animates_->getFrameX(partFrame(animation, frame), k);
}

float CSpriteMeta::getFrameImageY(int animation, int frame, int k) const {
    return animates_->getFrameY(partFrame(animation, frame), k);
}

float CSpriteMeta::getFrameImageWidth(int animation, int frame, int k) const {
    return animates_->getFrameW(partFrame(animation, frame), k);
}

float CSpriteMeta::getFrameImageHeight(int animation, int frame, int k) const {
    return animates_->getFrameH(partFrame(animation, frame), k);
}

int CSpriteMeta::getFrameImageTransform(int animation, int frame, int k) const {
    return animates_->getFrameTransform(partFrame(animation, frame), k);
}

const std::vector<std::vector<int>>* CSpriteMeta::getCDAnimates(int role) const {
    return elementAt(collisionFrames_, role);
}

int CSpriteMeta::getFrameCDCount(int animation, int frame, int role) const {
    // An unknown role gives -1, while a known role without boxes, or a step out of range, gives 0.
    return getCDAnimates(role) ? collides_->getComboFrameCount(collisionFrame(animation, frame, role)) : -1;
}

bool CSpriteMeta::getFrameCD(int animation, int frame, int role, int k, CCD& cd) const {
    return collides_->getFrameCD(collisionFrame(animation, frame, role), k, cd);
}

void CSpriteMeta::getVisibleBounds(CCD& bounds) const {
    // This is the area of the whole table, including parts that no animation uses.
    animates_->getAllBounds(bounds);
}

bool CSpriteMeta::getVisibleBounds(int animation, CCD& bounds) const {
    const std::vector<int>* frames = elementAt(partFrames_, animation);
    // False leaves `bounds` untouched. A known animation gives true even if its frames hold no
    // parts.
    if (!frames) {
        return false;
    }
    invertBounds(bounds);
    // Each frame widens the same box, so the result holds the whole animation.
    for (const int frame : *frames) {
        animates_->includeFrame(frame, bounds);
    }
    return true;
}

bool CSpriteMeta::getVisibleBounds(int animation, int frame, CCD& bounds) const {
    if (!hasFrame(animation, frame)) {
        return false;
    }
    invertBounds(bounds);
    animates_->includeFrame(partFrame(animation, frame), bounds);
    return true;
}

void CSpriteMeta::getCDBounds(CCD& bounds) const {
    collides_->getAllBounds(bounds);
}

void CSpriteMeta::render(Graphics2D* g, int animation, int frame) const {
    if (hasFrame(animation, frame)) {
        // The step's alpha applies to the whole frame, and the table multiplies each part's own
        // into it: a step of 0.5 and a part of 0.5 draw at a quarter of the context's alpha. The
        // old value is put back for whatever is drawn next.
        const float alpha = g->mulAlpha(alphas_[animation][frame]);
        animates_->render(g, partFrames_[animation][frame]);
        g->setAlpha(alpha);
    }
}

void CSpriteMeta::renderDebug(Graphics2D* g, int animation, int frame) const {
    if (!hasFrame(animation, frame)) {
        return;
    }
    // Roles are drawn in order, so where outlines overlap the later role's colour lies on top.
    for (int role = 0; role < CD_ROLE_COUNT; ++role) {
        collides_->render(g, collisionFrame(animation, frame, role), kRoleColors[role]);
    }
    g->setColor(COLOR_WHITE);
    // The two lines cross at the sprite's origin, each 16 long.
    g->drawLine(-kCrossArm, 0, kCrossArm, 0);
    g->drawLine(0, -kCrossArm, 0, kCrossArm);
}

}  // namespace vl
