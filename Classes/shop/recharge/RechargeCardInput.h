#pragma once

#include <string>

#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/text/IMEListener.h"

namespace velora {

/// Recharging with a prepaid card: the player types its number and password, confirms, and the card goes to the game
/// server with the password scrambled by the server's key.
class RechargeCardInput : public MenuController, public vl::IMEListener {
public:
    static RechargeCardInput* create(char cardKind, int faceValue, std::string title, std::string scrambleKey,
                                     engine::Point origin);

    using MenuController::init;
    bool init(char cardKind, int faceValue, std::string title, std::string scrambleKey, engine::Point origin);

    /// The server's decoder undoes it. An empty key leaves the password as it is.
    static std::string passEncode(const std::string& password, const std::string& key);

    void attachWithIME(vl::UICompoment*) override {}
    void detachWithIME(vl::UICompoment*) override {}
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void messageAction(ui::UIComponent* component, ui::ActionEvent* event) override;
    void onReceived(NormalNetMsg* message) override;

private:
    void prepareInput(const char* name, int tag, const std::string& placeholder, bool secret);

    char cardKind_ = 0;
    int faceValue_ = 0;
    std::string title_;
    std::string scrambleKey_;
};

}  // namespace velora
