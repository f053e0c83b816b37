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
    if (link_) {
        link_->target = nullptr;
    }
}

}  // namespace engine
