#pragma once

#include "Classes/login/pages/LoginWindow.h"
#include "platform/engine/services/NotificationCenter.h"

namespace velora {

struct NotificationCloseLoginUI;
struct NotificationOpenLoginUI;

/// The title screen: the account, the last server, the account security panel, and a touch anywhere to start.
class HomePage : public LoginWindow {
public:
    static HomePage* create(LoginProcessListenerGetter* getter) { return createPage<HomePage>(getter); }
    /// Frees what the game has left in the caches.
    static void releaseGameResources();

    explicit HomePage(LoginProcessListenerGetter* getter);
    ~HomePage() override;

    /// `kind` is the `LoginPage` of an account security window; any other does nothing.
    void openAccountSafeUI(int kind);
    void closeAccountSafeUI(int kind);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void addVersionLabel();
    void followScreen();
    void adaptToChannel();
    void ccbNodeCallback();
    void showStartHint() const;
    void onOpenRequested(NotificationOpenLoginUI& request);
    void onCloseRequested(NotificationCloseLoginUI& request);

    bool isShowing(const std::string& canvas) const;
    void onPanelTouched(const std::string& name);
    void onOverseasTouched(const std::string& name);
    void openSecurityPanel();
    void closeSecurityPanel();
    void resetSecurityPanel();

    SceneBuilderBaseLayer* opening_ = nullptr;
    /// Where the page stands, and the screen that its parts were last laid out on.
    engine::Point placed_;
    engine::Rect screen_;
    engine::Subscription resized_;
    /// As the layout has them.
    engine::Point panelPosition_;
    engine::Point panelAnchor_;
    /// While the panel grows or shrinks.
    bool panelBusy_ = false;
    /// Once the opening has played, in the editions where a touch anywhere starts.
    bool startsByATouch_ = false;
};

}  // namespace velora
