#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/guild/records/LegionDiplomaticMessages.h"
#include "Classes/net/requests/UnansweredWatch.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "ui/lists/UIScrollCacheList.h"
#include "velorasoft/text/IMEListener.h"

namespace velora {

class LegionCooprationInvate;
class NotificationCornerInfoUpdated;

/// The other guilds of the server and how each stands towards the player's: at war or allied, with the time left.
/// An officer with the right declares or stops a war, or asks for an alliance, from a guild's menu, and answers the
/// alliance requests that came in.
class LegionDiplomatic : public MenuController,
                         public ui::PageRequest,
                         public ui::PageChanged,
                         public FunctionMenuListener,
                         public vl::IMEListener {
public:
    static LegionDiplomatic* create(MenuController* parent);

    const std::vector<LegionDiplomaticListItemData>& getListData() const { return listData_; }
    const std::vector<LegionCooprationApplyListData>& getInvitedListData() const { return invitedListData_; }
    LegionCooprationInvate* getInvitation() const { return invitation_.get(); }
    /// Asks for the list again. `forgetInvitation` lets go of the request window, which is closing.
    void refreshLegionList(bool showWait, bool forgetInvitation);
    /// The time counters run down by the seconds given.
    void refreshListItemTime(float elapsed);

    void childRemoved(ui::VLFormBase* child) override { MenuController::childRemoved(child); }
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void functionMenuCallBack(FunctionMenu* menu, int entry, int argument) override;
    void attachWithIME(vl::UICompoment*) override;
    void detachWithIME(vl::UICompoment*) override;
    /// The whole list comes in one reply.
    void requestPage(int, int, int) override {}
    void onPageChanged(ui::UIScrollCacheList*) override {}

private:
    bool init(MenuController* parent);
    void onList(LegionDiplomaticInfoNetMsg& list);
    void onInvitations(LegionDiplomaticInviteListNetMsg& list);
    void onHandled(LegionDiplomaticHandleNetMsg& reply);
    void initList(uint16_t totalPage, uint16_t startPage, uint16_t count);
    void updateListItem(int index);
    void updateCornerInfo();
    void onBadge(NotificationCornerInfoUpdated& badge);
    void openMenu();
    void legionWarApply(const LegionDiplomaticListItemData& guild);
    void ask(const std::string& question, const std::string& ok, const std::string& cancel,
             const LegionDiplomaticListItemData& guild);
    void send(const LegionDiplomaticListItemData& guild, uint8_t handleType, uint8_t paid);
    const LegionDiplomaticListItemData* selectedGuild() const;
    /// The listed guild with that id, or null.
    const LegionDiplomaticListItemData* listedGuild(uint64_t id) const;

    std::vector<LegionDiplomaticListItemData> listData_;
    std::vector<LegionCooprationApplyListData> invitedListData_;
    engine::Weak<MenuController> parent_;
    std::unique_ptr<guild::RowList> rows_;
    engine::Weak<LegionCooprationInvate> invitation_;
    int selected_ = -1;
    float elapsed_ = 0;
    bool pending_ = false;
    /// Clears the pending flag when a list request goes unanswered: the tick, which it holds back, would stop for good.
    UnansweredWatch listAsked_{[this](NormalNetMsg*) { pending_ = false; }};
    std::string searchText_;
    int32_t coopNum_ = 0;
    int32_t maxCoopNum_ = 0;
    int32_t nextCallWarTime_ = 0;
    int32_t item1Num_ = 0;
    uint8_t item1Quality_ = 0;
    std::string item1Name_;
    int32_t item2Num_ = 0;
    uint8_t item2Quality_ = 0;
    std::string item2Name_;
    int32_t declareWarItemNum_ = 0;
    int32_t declareWarPrice_ = 0;
    int32_t stopWarItemNum_ = 0;
    int32_t stopWarPrice_ = 0;
    int32_t applyNum_ = 0;
};

}  // namespace velora
