#pragma once

#include <cstdint>
#include <string>

#include "Classes/gameui/windows/MenuController.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {

class NotificationCornerInfoUpdated;
class RoleShow;
struct _HORSE_DATA;

/// What the two pages of the mount menu share: the player on a stand, the mount power, the badge of the mount
/// counters, the scroll arrows, and fresh data once the shop, the bounties or the trials close.
class HorseStandPage : public MenuController, public vl::UIScrollViewDelegate, public ui::UEDecodeListener {
public:
    ~HorseStandPage() override;

    /// A training has been stored: the base attributes and the power.
    void updateUiData();
    void drawInfo(const _HORSE_DATA& data);
    void drawHorsePower(uint32_t power);
    /// A fresh figure of the player on the stand.
    void initHorseShow();
    void updateCornerInfo(int counter, int value);
    void updateArrowState(vl::UIScrollView* view);

    void scrollViewMoveStart(vl::UIScrollView* view) override { updateArrowState(view); }
    void scrollViewMoving(vl::UIScrollView* view) override { updateArrowState(view); }
    void scrollViewMoveComplete(vl::UIScrollView* view) override { updateArrowState(view); }
    void onCreateSurface(ui::UESurfaceNode*) override {}
    void onTouchFromUEDecode(ui::UESurfaceNode*, vl_uiedit::UEComponent*) override {}
    void onDestorySurface(ui::UESurfaceNode* surface) override;

protected:
    struct Names {
        const char* power;
        const char* badge;
        const char* badgeNumber;
    };
    explicit HorseStandPage(Names names) : names_(names) {}
    /// Loads the layout, whose outer parts let touches through, sets up the stand, and follows the badge counters.
    bool loadPage(const std::string& layout);
    /// Sends a `new` request through the hub, with the spinner; its refusal is this page's warning.
    void send(NormalNetMsg* message);

    RoleShow* getRoleShow() const { return roleShow_; }
    engine::Node* getStand() const { return stand_; }

private:
    void onNotificated(NotificationCornerInfoUpdated& notification);

    Names names_;
    engine::Weak<engine::Node> stand_;
    engine::Weak<RoleShow> roleShow_;
};

}  // namespace velora
