#include "platform/engine/base/Watchable.h"

namespace engine {

Watchable::~Watchable() {
    expireWeakLink();
}

const std::shared_ptr<Watchable::Link>& Watchable::getWeakLink() const {
    if (!link_) {
        link_ = std::make_shared<Link>(Link{const_cast<Watchable*>(this)});
    }
    return link_;
}

void Watchable::expireWeakLink() {
    // Watchers keep the link they have; one that watches from now on gets a new one.
    if (link_) {
        link_->target = nullptr;
        link_.reset();
    }
}

}  // namespace engine
