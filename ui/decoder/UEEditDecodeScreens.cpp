// The list of screens, and the way from a touched component to those who listen.

#include <algorithm>
#include <iterator>

#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace ui {

// The lowest freed id comes first: with 1 and 3 freed and nextSurfaceId_ at 5, the answer is 1,
// and 5 once none is free. Nothing is reserved here, so a repeated call gives the same id until
// the set or the counter changes.
int UEEditDecode::requestAnSurfaceId() const {
    return freeSurfaceIds_.empty() ? nextSurfaceId_ : *freeSurfaceIds_.begin();
}

UESurfaceNode* UEEditDecode::getSurfaceWithId(int id) const {
    const auto found = surfacesById_.find(id);
    return found == surfacesById_.end() ? nullptr : found->second;
}

// Where several surfaces share a name, the first in list order wins; getMultiSurfaceWithName gives
// them all in that order.
UESurfaceNode* UEEditDecode::getSurfaceWithName(const std::string& name) const {
    const auto found = std::ranges::find_if(surfaces_, ScreenNodeFinder{name});
    return found == surfaces_.end() ? nullptr : *found;
}

std::vector<UESurfaceNode*> UEEditDecode::getMultiSurfaceWithName(const std::string& name) const {
    std::vector<UESurfaceNode*> found;
    std::ranges::copy_if(surfaces_, std::back_inserter(found), ScreenNodeFinder{name});
    return found;
}

bool UEEditDecode::getIsEnableUiAnchor(int surfaceId) const {
    const UESurfaceNode* surface = getSurfaceWithId(surfaceId);
    return surface && surface->getIsEnableUiAnchor();
}

bool UEEditDecode::getIsEnableUiAnchor(const std::string& surfaceName) const {
    const UESurfaceNode* surface = getSurfaceWithName(surfaceName);
    return surface && surface->getIsEnableUiAnchor();
}

// Null is refused and leaves the current surface as it was, whereas the two lookups below clear it
// when they find nothing.
bool UEEditDecode::setCurSurface(UESurfaceNode* surface) {
    if (surface) {
        current_ = surface;
    }
    return surface != nullptr;
}

bool UEEditDecode::setCurSurfaceWithId(int id) {
    current_ = getSurfaceWithId(id);
    return current_ != nullptr;
}

bool UEEditDecode::setCurSurfaceWithName(const std::string& name) {
    current_ = getSurfaceWithName(name);
    return current_ != nullptr;
}

void UEEditDecode::closeCurSurface() {
    if (!current_) {
        return;
    }
    current_->safeRemoveFromParent(true);
    const auto other = std::find_if(surfaces_.rbegin(), surfaces_.rend(),
                                    [this](const UESurfaceNode* surface) { return surface != current_; });
    if (other != surfaces_.rend()) {
        current_ = *other;
    }
}

// Only marks the surface. It leaves its parent at the end of its own next visit(), so a caller may
// still use it after this returns.
void UEEditDecode::closeSurface(UESurfaceNode* surface) {
    if (surface) {
        surface->setClose(true);
    }
}

// Called from the surface's destructor, while its id can still be read. The id is given back only
// if the surface was still listed, so a second call cannot free it twice.
void UEEditDecode::removeSurfaceNode(UESurfaceNode* surface) {
    if (std::erase(surfaces_, surface) > 0) {
        surfacesById_.erase(surface->getId());
        // Only the highest id handed out lowers the counter. With nextSurfaceId_ at 5 and 2 and 3
        // freed, removing 4 lowers it to 4, and the loop then takes 3 and 2 out of the set and
        // ends at 2. Removing 1 instead would just put 1 in the set.
        if (surface->getId() == nextSurfaceId_ - 1) {
            --nextSurfaceId_;
            // Ids freed before, now at the top, go back to counting.
            while (!freeSurfaceIds_.empty() && *freeSurfaceIds_.rbegin() == nextSurfaceId_ - 1) {
                freeSurfaceIds_.erase(std::prev(freeSurfaceIds_.end()));
                --nextSurfaceId_;
            }
        } else {
            freeSurfaceIds_.insert(surface->getId());
        }
    }
    // Comes after the erase, so that the last surface in the list cannot be the one that is going.
    if (current_ == surface) {
        current_ = surfaces_.empty() ? nullptr : surfaces_.back();
    }
    // Told last, when the list no longer holds the surface. Listeners get an object in the middle
    // of its destruction and must not keep the pointer.
    tryCreateOrDestory(surface, kSurfaceDestroyed);
}

// Creation is reported from the surface's onEnter, so one that enters a scene again is reported
// again. Other kinds are ignored.
void UEEditDecode::tryCreateOrDestory(UESurfaceNode* surface, short kind) {
    if (kind == kSurfaceCreated) {
        globalListeners_.notify(&UEDecodeListener::onCreateSurface, surface);
    } else if (kind == kSurfaceDestroyed) {
        globalListeners_.notify(&UEDecodeListener::onDestorySurface, surface);
    }
}

void UEEditDecode::setTouchListener(int surfaceId, UECompTouchListener* listener) {
    if (UESurfaceNode* surface = getSurfaceWithId(surfaceId)) {
        surface->setTouchListener(listener);
    }
}

void UEEditDecode::onTouchFromUEComp(vl_uiedit::UEComponent* component) {
    // Any of the listeners may close the window.
    const engine::Ref<vl_uiedit::UEComponent> touched = component;
    // A component's id is that of the surface it belongs to. The reference keeps the surface alive
    // while listeners run.
    const engine::Ref<UESurfaceNode> surface = getSurfaceWithId(component->getId());
    if (!surface) {
        return;
    }
    globalListeners_.forEach([&](UEDecodeListener& listener) {
        // Asked anew for each listener, since an earlier one may have switched the surface's
        // touches off; the rest then hear nothing.
        if (!surface->isForceDisableAllTouch()) {
            listener.onTouchFromUEDecode(surface, component);
        }
    });

    // Read only after the global listeners have run, so a touch listener they replaced or took
    // away is not called.
    const engine::Weak<UECompTouchListener> listener = surface->getTouchListener();
    if (!listener || surface->isForceDisableAllTouch()) {
        return;
    }
    const engine::KeepAlive window(listener.get());
    listener->onTouchFromUEComp(surface, component);
    if (listener) {
        listener->onTouchFromUEComp(std::string(component->getName()), component);
    }
}

// Goes to the surface's own touch listener alone, not to the global ones, and without the event.
void UEEditDecode::onTouchBeganFromUEComp(vl_uiedit::UEComponent* component, const vl::TouchEvent*) {
    const engine::Ref<UESurfaceNode> surface = getSurfaceWithId(component->getId());
    if (UECompTouchListener* listener = surface ? surface->getTouchListener() : nullptr) {
        const engine::KeepAlive window(listener);
        listener->onTouchBeganFromUEComp(surface, component);
    }
}

void UEEditDecode::onTouchMovedFromUEComp(vl_uiedit::UEComponent* component, const vl::TouchEvent* event) {
    const engine::Ref<UESurfaceNode> surface = getSurfaceWithId(component->getId());
    if (UECompTouchListener* listener = surface ? surface->getTouchListener() : nullptr) {
        const engine::KeepAlive window(listener);
        listener->onTouchMovedFromUEComp(surface, component, event);
    }
}

void UEEditDecode::touchEndedSceneBuilder(engine::Node* node) {
    globalListeners_.notify(&UEDecodeListener::touchEndedSceneBuilder, node);
}

void UEEditDecode::addDisableTouchName(const std::string& name) {
    if (std::ranges::count(refusedNames_, name) == 0) {
        refusedNames_.push_back(name);
        setChecksRefusedNames(true);
    }
}

void UEEditDecode::removeDisableTouchName(const std::string& name) {
    // The name is copied because the caller may pass a reference to an element of this very list,
    // which the erase would overwrite while still comparing against it.
    if (std::erase(refusedNames_, std::string(name)) > 0 && refusedNames_.empty()) {
        setChecksRefusedNames(false);
    }
}

// Reaches just the surfaces listed at the moment of the call.
void UEEditDecode::setChecksRefusedNames(bool checks) {
    for (UESurfaceNode* surface : surfaces_) {
        surface->checksRefusedNames_ = checks;
    }
}

// A component is refused when its name is listed and its surface has the check switched on.
// callBack decides only whether onRefused_ is told, not the answer.
bool UEEditDecode::checkNeedDisabled(vl_uiedit::UEComponent* component, bool callBack) {
    if (std::ranges::count(refusedNames_, component->getName()) == 0) {
        return false;
    }
    const UESurfaceNode* surface = getSurfaceWithId(component->getId());
    if (!surface || !surface->isEnableDisableTouch()) {
        return false;
    }
    if (callBack) {
        onRefused_(component);
    }
    return true;
}

}  // namespace ui
