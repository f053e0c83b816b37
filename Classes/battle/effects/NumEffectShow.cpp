#include "Classes/battle/effects/NumEffectShow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/config/TextId.h"
#include "Classes/battle/DamagedData.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/text/CharMapLabel.h"
#include "platform/engine/text/Label.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

using namespace engine::act;
using engine::Point;

/// A strip of the ten digits.
struct Digits {
    const char* path;
    int width;
    int height;

    engine::Node* write(int32_t number) const {
        return engine::CharMapLabel::create(std::to_string(number), path, width, height, '0');
    }
};
constexpr Digits kTaken{"num/1.png", 23, 28};
constexpr Digits kDealt{"num/5.png", 23, 28};
constexpr Digits kCritical{"num/4.png", 20, 26};
constexpr Digits kMercenaryDealt{"num/y5.png", 23, 28};
constexpr Digits kMercenaryCritical{"num/y4.png", 20, 26};
constexpr Digits kHealth{"num/2.png", 23, 28};
constexpr Digits kMana{"num/3.png", 16, 19};

/// The picture of each state that shows beside the unit. Any later one is its own picture, and rises from it.
constexpr std::array kSideStatePictures{2, 3, 4, 5, 3, 3};
constexpr TextId kBonusName{TextTable::Menu, 124};
constexpr int kStackSlots = 7;
/// Recoveries and the bonus are written above whatever else the node holds.
constexpr int kTextZOrder = 1;
/// A number whose action never ends is taken away after this many seconds.
constexpr float kLongestLife = 5;

/// Between the figures of two hits beside each other.
constexpr float kHitGap = 12;
/// From one row of hits to the next below: more than a figure is high, scaled up, with the most that it rises or arcs
/// beyond one that started before it.
constexpr float kHitRow = 48;
/// The places of four rows, which the stack index alone picks from; there are as many rows below as a crowd of hits
/// needs.
constexpr int kRowsOfPlaces = 4;
/// The sideways arc of the player's own damage.
constexpr float kTakenArc = 40;

struct HitPlace {
    Point point;
    /// The figure begins at the point; otherwise it ends there.
    bool right;
};

int slotOf(const DamagedData& record) {
    return std::abs(record.stackIndex % kStackSlots);
}

bool isRight(int place) {
    return place % 2 == 1;
}

/// Where the figure of a hit lands. This departs from a landing point drawn at random within the unit's spread, which
/// let two figures of one blow lie on each other: the figures of a burst take places on either side of the head, a gap
/// between them, two to a row, and the rows go down. A figure rises or arcs less than a row as it fades, so one below
/// those before it never meets them, nor the one beside it. For that the player's own damage arcs away from the head
/// on either side, where it always arced to the right, across the place beside it.
HitPlace placeOfHit(const DamagedData& record, int place) {
    const bool right = isRight(place);
    const float top = record.spread.height + (record.value2 == 1 ? 55 : 50);
    const float x = kHitGap / 2;
    return {{right ? x : -x, top - static_cast<float>(place / 2) * kHitRow}, right};
}

/// Where a figure of a hit has moved from its landing point `seconds` after it began, at what scale, and whether it
/// still shows. The pop of a critical hit's figure, larger than it rests, is meant to burst over what is near and
/// counts at its resting size.
struct Pose {
    Point offset;
    float scale = 1;
    bool shown = false;
};

Pose poseOfHit(const DamagedData& record, bool right, float seconds) {
    const float t = seconds;
    if (record.hurtsSelf) {
        // One jump of 20 up, the arc sideways, in a second; the pop grows it in the first 0.3 s.
        const float x = (right ? kTakenArc : -kTakenArc) * t;
        return {{x, 80 * t * (1 - t)}, t < 0.3f && record.value2 != 0 ? 1.2f : 1.0f, t >= 0 && t < 1};
    }
    if (record.value2 == 1) {
        return {{0, t < 0.5f ? 60 * t : 30 + 100 * (t - 0.5f)}, 1.2f, t >= 0 && t < 0.8f};
    }
    return {
        {0, t < 0.3f ? 100 * t : std::min(45.0f, 30 + 75 * (t - 0.3f))}, t < 0.3f ? 1.1f : 1.0f, t >= 0 && t < 0.6f};
}

engine::Action* pop(float growTime, float scale, float shrinkTime, float rest) {
    return sequence(scaleTo(growTime, scale), scaleTo(shrinkTime, rest));
}

engine::Action* criticalJolt() {
    return sequence(spawn(moveBy(0.5f, {0, 30}), pop(0.05f, 2.5f, 0.25f, 1.2f),
                          sequence(moveBy(0.03f, {20, 0}), moveBy(0.03f, {-20, 0}))),
                    spawn(fadeOut(0.2f), moveBy(0.3f, {0, 30})));
}

}  // namespace

int NumEffectShow::placeOf(const DamagedData& record) {
    const int slot = slotOf(record);
    const bool right = (slot + (record.stackIndex > 0 ? 1 : 0)) % 2 == 0;
    return slot / 2 * 2 + (right ? 1 : 0);
}

namespace {

/// A figure's size at rest.
engine::Size figureSize(const DamagedData& record) {
    const Digits& digits = record.hurtsSelf ? kTaken : record.value2 == 1 ? kCritical : kDealt;
    return {static_cast<float>(std::to_string(record.value1).size() * digits.width), static_cast<float>(digits.height)};
}

/// The box of a figure of `size` in a pose about its landing point, in the number's own space.
engine::Rect boxOf(const HitPlace& landing, const Pose& pose, engine::Size size) {
    if (!pose.shown) {
        return {};
    }
    const float width = size.width * pose.scale;
    const float height = size.height * pose.scale;
    const Point at = landing.point + pose.offset;
    return {at.x - (landing.right ? 0 : width), at.y - height / 2, width, height};
}

}  // namespace

engine::Rect NumEffectShow::hitFigureAt(const DamagedData& record, int place, float seconds) {
    const HitPlace landing = placeOfHit(record, place);
    return boxOf(landing, poseOfHit(record, landing.right, seconds), figureSize(record));
}

float NumEffectShow::shownFor() const {
    const engine::Action* action = figureAction_.get();
    return action ? action->getElapsed() : kLongestLife;
}

NumEffectShow::NumEffectShow() : CascadingColor(this) {
    setCascadeOpacityEnabled(true);
}

void NumEffectShow::drawFaint(bool faint) {
    // Set each time, so that the pieces added since take it too.
    setOpacity(faint ? static_cast<uint8_t>(std::lround(255 * kFaintShare)) : 255);
}

NumEffectShow* NumEffectShow::getNode(const DamagedData& record, int hitPlace) {
    return engine::initialised(new NumEffectShow, &NumEffectShow::setNumEffect, record, hitPlace);
}

bool NumEffectShow::setNumEffect(const DamagedData& record, int hitPlace) {
    removeAllChildren();
    drawFaint(false);
    switch (record.kind) {
        case DamagedData::kHit:
            showHit(record, hitPlace >= 0 ? hitPlace : placeOf(record));
            break;
        case DamagedData::kState:
            showState(record);
            break;
        case DamagedData::kRecoveryHp:
        case DamagedData::kRecoveryMp:
            showRecovery(record);
            break;
        case DamagedData::kKill:
            showKill(record);
            break;
        case DamagedData::kBonus:
            showBonus(record);
            break;
        default:
            return false;
    }
    scheduleOnce(&NumEffectShow::finishShow, kLongestLife);
    return true;
}

void NumEffectShow::finishShow() {
    if (getParent()) {
        if (NumEffectShowManager* pool = NumEffectShowManager::existing()) {
            pool->pushNode(this);
        }
        removeFromParent();
    }
}

engine::Action* NumEffectShow::play(Node* piece, Point position, engine::Action* action, int zOrder) {
    if (!piece) {
        return nullptr;
    }
    piece->setAnchorPoint({0.5f, 0.5f});
    piece->setPosition(position);
    engine::Action* running = piece->runAction(sequence(action, call([this] { finishShow(); })));
    addChild(piece, zOrder);
    return running;
}

void NumEffectShow::showHit(const DamagedData& record, int where) {
    const bool critical = record.value2 == 1;
    const User* hero = User::getInstance();
    const bool byMercenary = hero && hero->IsSelfBattleMercenary(record.attackerId);
    const HitPlace place = placeOfHit(record, where);

    engine::Node* figure = nullptr;
    engine::Node* glow = nullptr;
    if (record.hurtsSelf) {
        figure = kTaken.write(record.value1);
        figureAction_ = play(figure, place.point,
                             spawn(jumpBy(1, {place.right ? kTakenArc : -kTakenArc, 0}, 20, 1),
                                   pop(0.1f, record.value2 != 0 ? 1.2f : 1, 0.2f, 1), fadeOut(1)));
    } else if (critical) {
        glow = ui::UIResourcesManage::create("num/cribg.png");
        play(glow, place.point, criticalJolt());
        figure = (byMercenary ? kMercenaryCritical : kCritical).write(record.value1);
        figureAction_ = play(figure, place.point, criticalJolt());
    } else {
        figure = (byMercenary ? kMercenaryDealt : kDealt).write(record.value1);
        figureAction_ = play(figure, place.point,
                             sequence(spawn(moveBy(0.3f, {0, 30}), pop(0.05f, 1.1f, 0.25f, 1)),
                                      spawn(fadeOut(0.3f), moveBy(0.2f, {0, 15}))));
    }
    if (figure) {
        figure->setAnchorPoint({place.right ? 0.0f : 1.0f, 0.5f});
        // A critical's glow stands behind its own figure, not half over the one beside it: it turns and grows about
        // the same landing point as the figure, with its middle at the figure's middle.
        const float glowWidth = glow ? glow->getContentSize().width : 0;
        if (glowWidth > 0) {
            const float halfFigure = figure->getContentSize().width / 2;
            glow->setAnchorPoint({0.5f + (place.right ? -halfFigure : halfFigure) / glowWidth, 0.5f});
        }
    }
}

void NumEffectShow::showState(const DamagedData& record) {
    const bool beside = record.value1 >= 0 && record.value1 < std::ssize(kSideStatePictures);
    engine::Sprite* picture = ui::UIResourcesManage::create(
        vl::stringFormat("num/m{0%d}.png", beside ? kSideStatePictures[record.value1] : record.value1));
    if (!picture) {
        return;
    }
    if (beside) {
        const bool right = (slotOf(record) + (record.stackIndex > 0 ? 1 : 0)) % 2 == 0;
        const float x = vl::getRandomF(0, 20) + record.spread.width;
        play(picture, {right ? x : -x, -vl::getRandomF(0, record.spread.height)},
             sequence(fadeIn(0.2f), delay(0.5f), fadeOut(0.2f)));
        picture->setAnchorPoint({right ? 0 : 1, 0.5f});
    } else {
        play(picture, {0, -record.spread.height},
             sequence(fadeIn(0.2f), moveBy(0.3f, {0, 30}), delay(0.5f), fadeOut(0.2f)));
        picture->setAnchorPoint({0.5f, 1});
    }
}

void NumEffectShow::showRecovery(const DamagedData& record) {
    const float base = record.isRecoveryHp() ? 30 : 15;
    const float top = static_cast<float>(slotOf(record)) * 4 + base + 30;
    const float halfway = (vl::getRandomF(top / 4, top / 2) + base) * 0.3f + base;
    play((record.isRecoveryHp() ? kHealth : kMana).write(record.value1), {},
         sequence(spawn(fadeIn(0.4f), moveTo(0.4f, {0, halfway})), spawn(fadeOut(0.6f), moveTo(0.6f, {0, top}))),
         kTextZOrder);
}

void NumEffectShow::showKill(const DamagedData& record) {
    play(ui::UIResourcesManage::create("num/kill.png"),
         {record.spread.width / 2, MainController::userData->getShowHorse() ? 80 : 30},
         sequence(pop(0.2f, 2, 0.1f, 1), delay(1), spawn(moveBy(1, {0, 50}), fadeOut(1))));
}

void NumEffectShow::showBonus(const DamagedData& record) {
    const std::string text = vl::stringFormat("{0%s}+{1%d}", kBonusName.text(), record.value1);
    play(engine::Label::labelWithStringCBG(text, "song", 20, 8, 0x00FF00, 0), {},
         sequence(moveTo(0.4f, {0, 15}), delay(0.5f), spawn(fadeOut(0.6f), moveTo(0.6f, {0, 50}))), kTextZOrder);
}

NumEffectShowManager* NumEffectShowManager::getInstance() {
    return LoginSession::hold<NumEffectShowManager>(LoginStore::numberEffects, [] { return new NumEffectShowManager; });
}

NumEffectShowManager* NumEffectShowManager::existing() {
    return LoginSession::existing<NumEffectShowManager>(LoginStore::numberEffects);
}

NumEffectShow* NumEffectShowManager::getNode(const DamagedData& record, Point at) {
    const int place = record.isHit() ? freePlace(record, at) : -1;
    NumEffectShow* node = nullptr;
    if (free_.empty()) {
        node = NumEffectShow::getNode(record, place);
    } else {
        node = free_.back();
        node->retain();  // for `initialised`, which hands this reference to the autorelease pool
        free_.pop_back();
        node = engine::initialised(node, &NumEffectShow::setNumEffect, record, place);
    }
    if (node && place >= 0) {
        Held held{.record = record, .at = at, .place = place, .figure = node, .track = {}, .way = {}};
        held.way = track(record, place, at, held.track);
        held_.push_back(held);
    }
    return node;
}

void NumEffectShowManager::pushNode(NumEffectShow* node) {
    std::erase_if(held_, [&](const Held& held) { return held.figure == node; });
    free_.emplace_back(node);
}

namespace {

/// From one look ahead at where two figures will be to the next: less than a figure moves in a frame.
constexpr float kLookAhead = 1.0f / 60;

/// A box of a number's own space where the number stands at `at` of the map, which it shows upside down.
engine::Rect inTheMap(Point at, const engine::Rect& box) {
    return {at.x + box.getMinX(), at.y - box.getMaxY(), box.size.width, box.size.height};
}

bool isEmpty(const engine::Rect& box) {
    return box.size.width <= 0;
}

/// The poses of a figure of a hit at each look ahead from when it begins, on the left of the head and on the right:
/// the same in every row.
using Flight = std::array<std::array<Pose, NumEffectShowManager::kLooksAhead>, 2>;

Flight flightOf(const DamagedData& record) {
    Flight flight;
    for (const bool right : {false, true}) {
        for (size_t look = 0; look < flight[right].size(); ++look) {
            flight[right][look] = poseOfHit(record, right, static_cast<float>(look) * kLookAhead);
        }
    }
    return flight;
}

/// Fills `boxes` with where a figure of `size` in its `flight` will be at `place` of a head at `at` of the map, and
/// gives the whole of its way, an empty box if it never shows.
engine::Rect wayOf(const DamagedData& record, const Flight& flight, engine::Size size, int place, Point at,
                   NumEffectShowManager::Track& boxes) {
    const HitPlace landing = placeOfHit(record, place);
    engine::Rect way;
    for (size_t look = 0; look < boxes.size(); ++look) {
        const engine::Rect box = boxOf(landing, flight[landing.right][look], size);
        boxes[look] = isEmpty(box) ? engine::Rect{} : inTheMap(at, box);
        if (!isEmpty(boxes[look])) {
            way = isEmpty(way) ? boxes[look] : way.unionWith(boxes[look]);
        }
    }
    return way;
}

}  // namespace

engine::Rect NumEffectShowManager::track(const DamagedData& record, int place, Point at, Track& boxes) {
    return wayOf(record, flightOf(record), figureSize(record), place, at, boxes);
}

/// The first place about the unit's head, in the burst's order from the one that its stack index picks, that no figure
/// shown there now holds, nor one in the row just below on that side, which rises into it as it fades, and where the
/// figure never meets one that shows over another unit nearby while both rise and fade. Where all the places of the
/// first rows are taken, a crowd of hits goes on in rows further down: no figure is ever written over one that still
/// shows, whoever's it is.
///
/// A crowd costs little. Each figure's way was looked ahead at once, when it took its place. The places of one side of
/// the head lie in a column, each the first row's way moved down by its rows: the figures whose ways cross a column
/// are gathered once, in the order of their tops, so that a place is compared with the few that reach its rows alone.
/// Those lying almost where the place lies are compared first, for in a bunched crowd nearly every place is taken by
/// such a one, and the place's looks ahead are worked out only as far as they are compared: most places of a crowd
/// are known taken at their first. The places that this unit's own figures hold are looked up, not searched for.
int NumEffectShowManager::freePlace(const DamagedData& record, Point at) {
    std::erase_if(held_, [](const Held& held) { return !held.figure || !held.figure->getParent(); });
    ownPlaces_.clear();
    for (const Held& held : held_) {
        if (held.record.targetId == record.targetId) {
            ownPlaces_.push_back(held.place);
        }
    }
    std::ranges::sort(ownPlaces_);

    const Flight flight = flightOf(record);
    const engine::Size size = figureSize(record);
    // A place's way is the first row's moved down, but for the rounding: a margin far beyond it keeps every figure
    // whose way crosses the place's among those compared. Whether two ways cross is asked of the place's true way.
    const float margin = 1 + (std::abs(at.x) + std::abs(at.y)) / 4096;
    std::array<engine::Rect, 2> firstRow;
    std::array<float, 2> tallest{};
    for (const int side : {0, 1}) {
        firstRow[side] = wayOf(record, flight, size, side, at, looks_);
        std::vector<size_t>& column = columns_[side];
        column.clear();
        for (size_t index = 0; index < held_.size(); ++index) {
            const engine::Rect& theirs = held_[index].way;
            if (!isEmpty(firstRow[side]) && !isEmpty(theirs) && theirs.getMinX() <= firstRow[side].getMaxX() + margin &&
                firstRow[side].getMinX() - margin <= theirs.getMaxX()) {
                column.push_back(index);
                tallest[side] = std::max(tallest[side], theirs.size.height);
            }
        }
        std::ranges::sort(column, {}, [&](size_t index) { return held_[index].way.getMinY(); });
    }

    size_t looked = 0;
    bool wholeWay = false;
    engine::Rect way;
    const auto lookAt = [&](int place, size_t look) -> const engine::Rect& {
        for (const HitPlace landing = placeOfHit(record, place); looked <= look; ++looked) {
            const engine::Rect box = boxOf(landing, flight[landing.right][looked], size);
            looks_[looked] = isEmpty(box) ? engine::Rect{} : inTheMap(at, box);
        }
        return looks_[look];
    };
    // Whether two boxes lie so far on each other that the ways holding them cross, whatever the rounding of the ways.
    const auto deeplyMeet = [&](const engine::Rect& mine, const engine::Rect& theirs) {
        return mine.getMinX() + margin <= theirs.getMaxX() && theirs.getMinX() + margin <= mine.getMaxX() &&
               mine.getMinY() + margin <= theirs.getMaxY() && theirs.getMinY() + margin <= mine.getMaxY();
    };
    const auto meets = [&](int place, const Held& held) {
        // Their figure is between two of its looks ahead at each of this one's.
        const auto first = static_cast<size_t>(held.figure->shownFor() / kLookAhead);
        for (size_t look = 0; first + look < kLooksAhead && !isEmpty(lookAt(place, look)); ++look) {
            for (const size_t theirs : {first + look, first + look + 1}) {
                if (theirs < kLooksAhead && !isEmpty(held.track[theirs]) &&
                    looks_[look].intersectsRect(held.track[theirs])) {
                    if (deeplyMeet(looks_[look], held.track[theirs])) {
                        return true;
                    }
                    // Boxes that barely touch: the whole way says whether the two figures are compared at all.
                    if (!wholeWay) {
                        way = wayOf(record, flight, size, place, at, looks_);
                        looked = kLooksAhead;
                        wholeWay = true;
                    }
                    if (way.intersectsRect(held.way)) {
                        return true;
                    }
                }
            }
        }
        return false;
    };
    const auto meetsAnother = [&](int place) {
        const int side = place % 2;
        const engine::Rect& first = firstRow[side];
        if (isEmpty(first)) {
            return false;
        }
        looked = 0;
        wholeWay = false;
        const engine::Rect near{first.getMinX() - margin,
                                first.getMinY() + static_cast<float>(place / 2) * kHitRow - margin,
                                first.size.width + 2 * margin, first.size.height + 2 * margin};
        const std::vector<size_t>& column = columns_[side];
        const auto top = [&](size_t index) { return held_[index].way.getMinY(); };
        const auto from = std::ranges::lower_bound(column, near.getMinY() - tallest[side] - margin, {}, top);
        const auto to = std::ranges::upper_bound(from, column.end(), near.getMaxY(), {}, top);
        near_.clear();
        for (auto index = from; index != to; ++index) {
            if (near.intersectsRect(held_[*index].way)) {
                near_.push_back(*index);
            }
        }
        const auto apart = [&](size_t index) {
            const engine::Rect& theirs = held_[index].way;
            return std::abs(theirs.getMinY() - near.getMinY()) + std::abs(theirs.getMinX() - near.getMinX());
        };
        std::ranges::sort(near_, {}, apart);
        return std::ranges::any_of(near_, [&](size_t index) { return meets(place, held_[index]); });
    };
    const auto isFree = [&](int place) {
        return !std::ranges::binary_search(ownPlaces_, place) && !std::ranges::binary_search(ownPlaces_, place + 2) &&
               !meetsAnother(place);
    };
    constexpr int kFirstPlaces = kRowsOfPlaces * 2;
    const int wanted = NumEffectShow::placeOf(record);
    for (int step = 0; step < kFirstPlaces; ++step) {
        if (const int place = (wanted + step) % kFirstPlaces; isFree(place)) {
            return place;
        }
    }
    int place = kFirstPlaces;
    while (!isFree(place)) {
        ++place;
    }
    return place;
}

}  // namespace velora
