#pragma once

#include "Classes/guild/LegionFrame.h"

namespace velora {

class NotificationCornerInfoUpdated;
class NotificationLeaveLegion;

/// The way into the guild: the guild's window for a member, and otherwise the search for one.
class LegionNode {
public:
    /// A window, or null when a script should have made it and did not.
    static engine::Node* create();
};

/// The window of the player's guild: information, members, skills, diplomacy (or missions) and the log, each of which
/// a script may replace. It closes when the player leaves the guild.
class LegionInfoMainUI : public LegionFrame {
public:
    static constexpr int kTag = 510;

    enum Tab { kInfoTab = 1, kMemberTab, kSkillTab, kDiplomacyTab, kLogTab };

    static LegionInfoMainUI* create(int tab);

    LegionInfoMainUI();

    /// Of the badges of applications (39) and the server's two (31, 38); others are ignored.
    void updateCornerInfo(int cornerId, int count);

protected:
    void showTab(int tab) override;

private:
    bool init(int tab);
    void onBadge(NotificationCornerInfoUpdated& badge);
    void onLeft(NotificationLeaveLegion&) { setClosed(); }
};

}  // namespace velora
