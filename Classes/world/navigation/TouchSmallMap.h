#pragma once

#include <string>

#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "platform/engine/scene/Node.h"
#include "velorasoft/ui/UIListeners.h"

namespace ui {
class UEPCanvas;
}

namespace velora {

class NotificationCornerInfoUpdated;

/// The HUD's corner with the button for the world map, or on a special map for leaving it, and the mail badge. It
/// places itself on the screen.
class TouchSmallMap : public engine::Node, public ui::UECompTouchListener, public VLMessageListener {
public:
    static TouchSmallMap* create() { return engine::create<TouchSmallMap>(); }
    /// Of the panel that was built last, or 0.
    static float getContetntWidth() { return sm_fContentWidth; }

    bool init() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;

    /// The panel shows no weather.
    void updateWeatherIcon(int /*iconId*/) {}
    /// Any badge but that of unread mail is ignored.
    void showMail(int cornerKind, int count);
    void shakeMail();

private:
    void onNotificated(NotificationCornerInfoUpdated& badge);
    void askToLeave();

    static inline float sm_fContentWidth = 0;

    ui::UEPCanvas* mailBadge_ = nullptr;
};

}  // namespace velora
