#pragma once

#include "platform/engine/base/ListenerList.h"
#include "platform/engine/base/Watchable.h"

namespace velora {

/// The script half of an event: the ids of the Lua functions that listen to it, in the order of adding. Scripts see
/// every multicast delegate as this class. It owns the ids, and releases them so that the functions can be collected.
class LuaDelegate : public engine::Watchable {
public:
    ~LuaDelegate() override;

    /// An id that is already present is not added again. Returns `handler`.
    int addScriptHandler(int handler);
    /// Releases the id even if it was never added here.
    void removeScriptHandler(int handler);
    /// Changes nothing while there is no protocol to release the ids to.
    void clearScriptHandler();

protected:
    engine::ListenerList<int> handlers_;
};

}  // namespace velora
