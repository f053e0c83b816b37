#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace engine {
class Node;
}
namespace ui {
class SimpleAnimat;
}

namespace velora {

/// Opens and closes the world map's window, and keeps what it needs to know across windows and maps.
class WorldMapWrap {
public:
    /// Without `force`, only to go on showing a run. Map 0 is the hero's. Nothing opens on a special map.
    static void openUI(bool force, uint32_t mapId);
    static void closeCurBigMapUI();
    /// The window before is left open.
    static void setCurBigMapUI(engine::Node* window);
    /// A run is over or given up: unchecks the window's chosen entry, and ends the run (`runEnded`).
    static void cancelAutoMove();
    /// A run is over or given up, also before its way came: the window no longer opens by itself on a later map,
    /// unless the run ends as the hero steps through a portal, whose map is then the run's own arrival.
    static void runEnded();

    /// Whether a run that the world map has started is under way.
    static bool isAutoPathing();
    static void setAutoPathing(bool running);
    /// Whether the window is to open again on the next map, which a run of the map leads to while it is under way.
    static bool isNeedAutoOpen();
    static void setNeedAutoOpen(bool reopen);

    /// The ids of an NPC's functions, ascending.
    static std::vector<int> convertNpcFuncFlag(uint32_t flags);
    /// A value of the world map's configuration: a placeholder if the key is missing, nothing if the file is.
    static std::optional<std::string> getSetting(const std::string& section, uint32_t key);
    /// The looping arrow that marks where the hero is, or null.
    static ui::SimpleAnimat* createHeroMarker();

private:
    /// Null unless it is in the game scene's menu layer.
    static engine::Node* shownWindow();

    /// The run's two flags, which belong to the login that started the run: a logout ends them with the login.
    struct Route {
        bool m_bAutoPathing = false;
        bool m_bNeedAutoOpen = false;
    };
    static Route& route();

    static inline engine::Weak<engine::Node> m_pCurBigMapUI;
};

}  // namespace velora
