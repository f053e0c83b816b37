#pragma once

#include <optional>
#include <utility>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"

namespace velora {

class AttributeDetailUI;
class NotificationNickNameUpdated;
class TitleDDL;
class User;

/// The hero's attribute page. It asks for the attribute sheet when it is made, and builds itself when that comes.
class PersonalAttributeUI : public MenuController {
public:
    static constexpr int kTag = 101;

    /// The one that lives, or a new one.
    static PersonalAttributeUI* createPersonalAttributeUI();
    static PersonalAttributeUI* getInstance() { return s_pInstance; }

    PersonalAttributeUI();

    void updateTitle(const std::string& title) { setCurTitle(title); }
    void updateCornerInfo(int id, int value);

    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void childRemoved(VLFormBase* child) override;

private:
    /// Asks for the sheet and returns the request; the window's own asking waits under the spinner.
    NormalNetMsg* getNetData(bool wait = true);
    void createUI();
    void updateUI();
    void createAttributeUI();
    void createLocalUI(const User& hero);
    void createRolePic(const User& hero);

    void updateAttribute(float);
    void updateExp(const User& hero);
    void updateHp(const User& hero);
    void updateLv(const User& hero);

    void setCurTitle(const std::string& title);
    void openSelectTitle(const engine::Node& button);
    void onNotificated(NotificationNickNameUpdated& renamed);

    static inline engine::Weak<PersonalAttributeUI> s_pInstance;

    engine::Weak<AttributeDetailUI> detailWindow_;
    engine::Weak<TitleDDL> titleWindow_;
    /// Where the layout has the name, which moves into the place of a missing icon.
    std::optional<float> elementNameX_;
    // A value and its maximum, as the bars show them.
    std::pair<uint32_t, uint32_t> shownExp_;
    std::pair<int32_t, int32_t> shownHp_;
    uint16_t shownLevel_ = 0;
    /// A lost choice of title asks the sheet again while it is shown.
    /// Without a wait of its own, as the door's askings go: one lost again is asked again once the link stands.
    ShownWhileOpen shown_{HeldStore::heroSheet, [this] { return std::vector{getNetData(false)}; }};
};

}  // namespace velora
