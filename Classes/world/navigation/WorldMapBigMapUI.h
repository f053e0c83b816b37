#pragma once

#include <map>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/world/navigation/WorldMapMessages.h"

namespace velora {

/// The whole world, with a button for each map. Choosing one has the window below show it.
class WorldMapBigMapUI : public MenuController {
public:
    static WorldMapBigMapUI* create(int /*shownMapId*/) {
        return engine::initialised(new WorldMapBigMapUI, &WorldMapBigMapUI::initSelf);
    }

    bool initSelf();
    void onRefreshUI(const WorldMapBigMapData* overview);
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void onNotificated(NotificationWorldMapBigMap& notification) { onRefreshUI(notification.bigMapData); }
    void pointAt(const engine::Node& button);
    void showHolder(const WorldMapBigMapSlotData& slot);

    /// By the name of the button.
    std::map<std::string, WorldMapBigMapSlotData> slots_;
    engine::Weak<engine::Node> arrow_;
};

}  // namespace velora
