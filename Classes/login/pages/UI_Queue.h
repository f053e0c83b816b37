#pragma once

#include <cstdint>

#include "Classes/app/Session.h"
#include "Classes/login/pages/LoginWindow.h"

namespace velora {

/// The player's place in the waiting line of a full server.
class UI_Queue : public LoginWindow {
public:
    static UI_Queue* create(LoginProcessListenerGetter* getter) { return createPage<UI_Queue>(getter); }
    /// For the page that is open or the next one; it shows after `refreshContent`.
    static void setQueueUI(uint32_t place, uint32_t secondsLeft);

    using LoginWindow::LoginWindow;

    bool init() override;
    void refreshContent();
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    static inline LoginValue<uint32_t, LoginStore::queuePlace> sm_uPosInQueue;
    static inline LoginValue<uint32_t, LoginStore::queueTimeLeft> sm_uLeftTime;
};

}  // namespace velora
