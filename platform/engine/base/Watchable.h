#pragma once

#include <memory>

namespace engine {

/// Something that a `Weak<T>` can watch. Every `Object` is one; an uncounted class may derive from it directly.
class Watchable {
public:
    /// Shared by all watchers of one object, and outlives it. `target` is null once the object is gone.
    struct Link {
        Watchable* target;
    };

    Watchable() = default;
    /// A copy is another object: watchers stay with the original.
    Watchable(const Watchable&) {}
    Watchable& operator=(const Watchable&) { return *this; }
    virtual ~Watchable();

    /// Not synchronised: watch an object on the thread that owns it.
    const std::shared_ptr<Link>& getWeakLink() const;

protected:
    /// Shows every watcher null, as the object's end does.
    void expireWeakLink();

private:
    mutable std::shared_ptr<Link> link_;
};

}  // namespace engine
