#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/records/LegionInfoMessages.h"
#include "velorasoft/text/IMEListener.h"

namespace velora {

class NotificationCornerInfoUpdated;
class TextInputAreaUI;

/// The first tab of the guild's window: the guild, the player's place in it and its notice, which is edited in place.
/// It opens contributing, and takes the player to the guild's grounds and back.
class LegionInfo : public MenuController, public vl::IMEListener {
public:
    static LegionInfo* create();

    LegionInfo();

    void initUIWithData(const LegionInfoData& data);
    /// Asks again, without the spinner.
    void refreshData();
    /// Only the contribution badge (19) is shown here.
    void updateCornerInfo(int badgeId, int count);
    const LegionInfoData& getInfo() const { return info_; }

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void attachWithIME(vl::UICompoment*) override {}
    /// Sends the notice if it has changed.
    void detachWithIME(vl::UICompoment* input) override;

private:
    bool init() override;
    void onInfo(LegionInfoNetMsg& reply);
    void onBulletin(LegionBulletinNetMsg& reply);
    void onBadge(NotificationCornerInfoUpdated& badge);

    LegionInfoData info_;
    engine::Weak<TextInputAreaUI> noticeInput_;
};

}  // namespace velora
