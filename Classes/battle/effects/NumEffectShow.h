#pragma once

#include <array>
#include <vector>

#include "Classes/battle/DamagedData.h"
#include "platform/engine/scene/Colorable.h"
#include "velorasoft/graphics/node/VLNode.h"

namespace velora {

/// A number or a word that floats up from a unit. Its y axis points up, so the map must flip it. When it has faded it
/// leaves its parent for the pool. Its opacity is passed down to its pieces on top of their own, which their fading
/// sets: a figure drawn faint fades out as faint, and shows whole again at whatever its fading has left.
class NumEffectShow : public vl::VLNode, public engine::CascadingColor {
public:
    /// How much of itself a figure is drawn where it lies across a name: enough to see the blow land.
    static constexpr float kFaintShare = 0.3f;

    NumEffectShow();

    /// Where the figure of a hit lands about its unit's head, as `NumEffectShowManager` hands the places out: two a
    /// row, one either side of the head, the rows going down. This one follows from the record's stack index.
    static int placeOf(const DamagedData& record);

    /// The box, in the number's own space, of the figure of a hit that lands at `place`, `seconds` after it began:
    /// empty once it has gone.
    static engine::Rect hitFigureAt(const DamagedData& record, int place, float seconds);

    /// Null for a kind of record that is not shown. A hit's figure lands at `hitPlace`, or else at its own place.
    static NumEffectShow* getNode(const DamagedData& record, int hitPlace = -1);
    bool setNumEffect(const DamagedData& record, int hitPlace = -1);
    void finishShow();
    /// Draws all its pieces at `kFaintShare` of themselves, or whole.
    void drawFaint(bool faint);
    bool isDrawnFaint() const { return getOpacity() < 255; }
    /// How long the figure of a hit has shown; the longest that any number lives, once it has gone.
    float shownFor() const;

    void visit() override { Node::visit(); }

private:
    void showHit(const DamagedData& record, int place);
    void showState(const DamagedData& record);
    void showRecovery(const DamagedData& record);
    void showKill(const DamagedData& record);
    void showBonus(const DamagedData& record);
    /// Adds a piece, centred on a point, and finishes when its action has. A piece without a picture is null.
    /// The action that it runs, or null for no piece.
    engine::Action* play(Node* piece, engine::Point position, engine::Action* action, int zOrder = 0);

    /// What moves the figure of a hit, while it runs.
    engine::Weak<engine::Action> figureAction_;
};

/// Recycles the floating numbers, of which a fight makes many a second. Held by the login, whose end lets go of the
/// numbers and their pictures.
class NumEffectShowManager {
public:
    static NumEffectShowManager* getInstance();
    /// Null while the login holds none: after it ended, a number that has played is not kept.
    static NumEffectShowManager* existing();

    /// Autoreleased; null for a kind of record that is not shown. `at` is the point of the map where the world puts it.
    NumEffectShow* getNode(const DamagedData& record, engine::Point at);
    /// Takes back a number that has played, and the place about its unit's head that it held.
    void pushNode(NumEffectShow* node);
    void clearList() { free_.clear(); }

    /// The looks ahead, a frame apart, that outlast the figure that shows longest, the player's own damage, which
    /// fades in a second.
    static constexpr size_t kLooksAhead = 61;
    /// Where a figure of a hit will be in the map in each look ahead from when it begins, an empty box once it has
    /// gone.
    using Track = std::array<engine::Rect, kLooksAhead>;

private:
    /// A place about a unit's head where the figure of a hit shows now, standing at `at` of the map.
    struct Held {
        DamagedData record;
        engine::Point at;
        int place;
        engine::Weak<NumEffectShow> figure;
        Track track{};
        /// The whole of its way, which `track` lies in.
        engine::Rect way;
    };

    /// Fills `boxes` with where a figure at `place` will be, and gives the whole of its way, an empty box if it never
    /// shows.
    static engine::Rect track(const DamagedData& record, int place, engine::Point at, Track& boxes);
    int freePlace(const DamagedData& record, engine::Point at);

    std::vector<engine::Ref<NumEffectShow>> free_;
    std::vector<Held> held_;
    /// Where `freePlace` looks ahead at the place it tries.
    Track looks_{};
    /// What `freePlace` knows of the figures showing, kept between calls for their room: the places that the struck
    /// unit's own figures hold, in order; by side of the head, the figures (their indices in `held_`) whose ways cross
    /// the column of that side's places, in the order of their tops; and those whose ways cross the place it tries.
    std::vector<int> ownPlaces_;
    std::array<std::vector<size_t>, 2> columns_;
    std::vector<size_t> near_;
};

}  // namespace velora
