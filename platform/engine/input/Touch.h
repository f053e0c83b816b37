#pragma once

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Object.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

/// A finger as the host reports it: any id that is unique while it is down, and a place in view coordinates.
struct Finger {
    int id = 0;
    Point location;
};

/// One finger on the screen: the same object from its landing to its lifting.
class Touch : public Object {
public:
    Touch(int id, Point viewLocation) : id_(id), location_(viewLocation), previous_(viewLocation) {}

    /// The smallest number that was free when the finger landed, so 0 is the first finger.
    int getID() const { return id_; }

    /// In pixels from the screen's top-left corner.
    Point getLocationInView() const { return location_; }
    Point getPreviousLocationInView() const { return previous_; }
    /// In GL coordinates.
    Point getLocation() const;
    Point getPreviousLocation() const;
    Point getDelta() const { return getLocation() - getPreviousLocation(); }
    /// In the target's space if it is a node, else in GL coordinates.
    Point getLocalPoint(const Object* target) const;
    Point getLocalPointPrevious(const Object* target) const;

    void moveTo(Point viewLocation) { previous_ = std::exchange(location_, viewLocation); }
    /// As a finger that lands anew at `viewLocation`.
    void startAt(int id, Point viewLocation) {
        id_ = id;
        location_ = previous_ = viewLocation;
    }

private:
    int id_;
    Point location_;
    Point previous_;
};

}  // namespace engine
