/*
 * Converts a touch's stored view coordinates to GL coordinates on each request, then to a node's
 * space if asked.
 */
#include "platform/engine/input/Touch.h"

#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"

namespace engine {
namespace {

Point inSpaceOf(const Object* target, Point location) {
    // The cast yields null for a null target as well as for an object that is no node; both get
    // the GL location.
    const auto* node = dynamic_cast<const Node*>(target);
    return node ? node->convertToNodeSpace(location) : location;
}

}  // namespace

Point Touch::getLocation() const {
    return Director::instance().convertToGL(location_);
}

Point Touch::getPreviousLocation() const {
    return Director::instance().convertToGL(previous_);
}

Point Touch::getLocalPoint(const Object* target) const {
    return inSpaceOf(target, getLocation());
}

Point Touch::getLocalPointPrevious(const Object* target) const {
    return inSpaceOf(target, getPreviousLocation());
}

}  // namespace engine
