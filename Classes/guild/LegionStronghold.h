#pragma once

#include <functional>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/records/StrongholdMessages.h"

namespace ui {
class UEPFileNode;
class UEPLabel;
}  // namespace ui
namespace vl {
class UIScrollView;
}

namespace velora {

/// The strongholds of the player's guild in the phase that the server says: those open for application, those being
/// fought over with their count-downs, or those the guild holds and the others. From here the player applies for,
/// enters or gives up a stronghold.
class LegionStronghold : public MenuController {
public:
    static LegionStronghold* create();

    bool init() override;
    /// Takes a state reply, with a new layout when the phase calls for it, and redraws. False without a layout.
    bool init(const LegionStrongholdNetMsg& reply);
    void requestData();
    void updateShow();
    void showFightCountDownTimer(float);
    static std::string showCountDown(uint32_t seconds);

    const std::optional<LegionStrongholdNetData>& getData() const { return data_; }

    void onExit() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void onReceived(NormalNetMsg* message) override;

private:
    /// Fills the rows of the application or the battle phase, and hides those left over.
    void fillPhaseRows(size_t count, const std::function<void(int index)>& fill);
    void updateShowReady();
    void addOneReadyTaskToScroll(int index);
    void updateShowFight();
    void addOneFightTaskToScroll(int index);
    void showFightCountDown(ui::UEPFileNode* row, const StrongholdFightList& stronghold);
    void updateShowManage();
    void updateShowManageOwn();
    void updateShowManageOther();
    void addOneManageTaskToScroll(int index, bool own);
    /// The row with that tag, made from "1" below the one before it if it is missing.
    ui::UEPFileNode* rowAt(int index, float extraGap = 0);
    void hideRowsFrom(int first, int end, bool remove);
    void fitScrolling(bool byRows);
    void showHolder(const ui::NamedComponents& row, const std::string& holderName, uint8_t holderEmblem) const;
    void showGuildSlots(const ui::NamedComponents& row, const std::vector<StrongholdReadyData>& guilds) const;

    std::optional<LegionStrongholdNetData> data_;
    engine::Weak<ui::UEPFileNode> ownHeader_;
    engine::Weak<ui::UEPFileNode> otherHeader_;
    vl::UIScrollView* scrollView_ = nullptr;
    uint32_t rowCount_ = 0;
    uint32_t otherRowCount_ = 0;
    /// The tag after the last row of other strongholds, as last drawn.
    int otherRowsEnd_ = 0;
    int selectedIndex_ = 0;
};

}  // namespace velora
