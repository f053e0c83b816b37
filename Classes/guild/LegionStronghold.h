#pragma once

#include <memory>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/records/StrongholdMessages.h"

namespace ui {
class RecycledRows;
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
    ~LegionStronghold() override;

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
    /// The kinds of row in the scroll pane. The two phases share a layout, yet a battle's row shows panels that an
    /// application's does not hide, so a row of one phase is never reused for the other.
    enum RowKind { kStrongholdRow, kHoldsNoneRow, kOthersHeaderRow, kOtherRow, kBattleRow };

    /// Takes the scroll pane of a new layout, whose row "1" stays there hidden as the template of the rows.
    void setUpRows();
    /// In the held list the guild's own rows, or the note that it holds none, come first; then, when there are others,
    /// their header and their rows. A row's tag is its place in that list, so an own row's is its stronghold's index.
    int kindOf(int index) const;
    void fillRow(engine::Node& row, int index);
    /// Shows the rows of the application or the battle phase.
    void fillPhaseRows(size_t count);
    void updateShowReady();
    void addOneReadyTaskToScroll(engine::Node& node, int index);
    void updateShowFight();
    void addOneFightTaskToScroll(engine::Node& node, int index);
    void showFightCountDown(engine::Node& node, const StrongholdFightList& stronghold);
    void updateShowManage();
    void updateShowManageOwn();
    void updateShowManageOther(engine::Node& header) const;
    void showHoldsNone(engine::Node& node) const;
    void addOneManageTaskToScroll(engine::Node& node, int index, bool own);
    /// The rows that the guild's own strongholds take: one for the note that it holds none.
    int ownRows() const;
    void fitScrolling(bool byRows);
    void showHolder(const ui::NamedComponents& row, const std::string& holderName, uint8_t holderEmblem) const;
    void showGuildSlots(const ui::NamedComponents& row, const std::vector<StrongholdReadyData>& guilds) const;

    std::optional<LegionStrongholdNetData> data_;
    engine::Weak<ui::UEPFileNode> ownHeader_;
    vl::UIScrollView* scrollView_ = nullptr;
    /// Only the strongholds in view have a row, so that a full frame of them builds a screen of rows.
    std::unique_ptr<ui::RecycledRows> rows_;
    int selectedIndex_ = 0;
};

}  // namespace velora
