#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/role/DeathMessages.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {

/// The dialog of a dead hero: it counts down to the revival, and may offer a paid one on the spot. However it is
/// closed, a choice goes to the server.
class UserDeathUI : public MenuController, public ui::UEDecodeListener {
public:
    static UserDeathUI* create(const UserReliveData& data) { return engine::make<UserDeathUI>(data); }
    /// Null while there is none.
    static UserDeathUI* getInstance();
    /// Whether a dialog is open that still offers the choice: one that is closing offers none.
    static bool offersChoice();

    explicit UserDeathUI(UserReliveData data);
    ~UserDeathUI() override;

    /// One of the choices of `UserRebornSelectNetMsg`.
    void reborn(uint8_t choice);
    void setClosed() override;
    void appearDone(UIAppear*) override { setEnableChildren(true); }
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    /// Either free way back, whichever the map shows. Where it shows neither the player can only pay or wait, and the
    /// back key leaves the dialog as it is.
    std::vector<std::string> closeControls() const override;

    // The chat button stays within reach above the dialog, except while the chat window is open.
    void onCreateSurface(ui::UESurfaceNode* surface) override;
    void onDestorySurface(ui::UESurfaceNode* surface) override;
    void onTouchFromUEDecode(ui::UESurfaceNode*, vl_uiedit::UEComponent*) override {}

private:
    void doLoseEffect();
    void build();
    void arrangeButtons();
    void initUIWithData();
    void showCountdown(int seconds);
    void updateTime(float seconds);

    const UserReliveData data_;
    float timeLeft_ = 0;
    bool choiceSent_ = false;
    bool closing_ = false;
};

}  // namespace velora
