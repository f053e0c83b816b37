#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/login/account/ServerDataWrap.h"
#include "Classes/login/pages/LoginWindow.h"
#include "ui/lists/RecycledRows.h"

namespace ui {
class UEPToggleButton;
}  // namespace ui

namespace velora {

struct NotificationLoginFailed;

/// A window of servers to choose from, which keeps their states fresh. Its buttons carry copies of the records.
class ServerChooser : public LoginWindow, public ServerListUpdateListener {
public:
    /// `entryButton` is the button inside each of the layout's entries.
    ServerChooser(LoginProcessListenerGetter* getter, const char* entryButton);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

protected:
    /// Null if the button has none.
    static const ServerData* serverOf(const engine::Node* button);
    static void showNotice(const ServerData& server);

    void startRefreshing();
    /// Without a server the entry is hidden.
    void showServer(engine::Node* entry, const ServerData* server) const;
    /// Only if it is still listed, and was played with the account that is logged in.
    void showLastServer(const std::string& entry) const;

private:
    static bool isSelectSameServer(const ServerData& server);

    void selectOneServer(const ServerData& server);
    void reGetRoleList(const ServerData& server);
    void autoRefresh();

    const char* entryButton_;
};

/// The few servers that the operator recommends, and the last one.
class UI_RecommendServerList : public ServerChooser {
public:
    static UI_RecommendServerList* create(LoginProcessListenerGetter* getter) {
        return createPage<UI_RecommendServerList>(getter);
    }
    explicit UI_RecommendServerList(LoginProcessListenerGetter* getter);

    bool init() override;
    void serverListUpdated() override { refreshRecom(); }
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    /// Chooses the server that a node carries, at the end of an animation of that node.
    void endScale(engine::Node* node);

private:
    void refreshRecom();
    void chooseLastServer(const ServerData* server);
    void onLoginFailed(NotificationLoginFailed& notification);
};

/// Every server, zone by zone.
class SelectServerList : public ServerChooser {
public:
    static SelectServerList* create(LoginProcessListenerGetter* getter) { return createPage<SelectServerList>(getter); }
    explicit SelectServerList(LoginProcessListenerGetter* getter);
    ~SelectServerList() override;

    bool init() override;
    void serverListUpdated() override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    /// Also makes the zone toggles anew, and shows the first zone.
    void refreshSvrList();
    void refreshSvrListbyArea(size_t zoneIndex);
    /// The servers of the zone shown, as the model holds them now; null when it holds none of that zone.
    const std::vector<ServerData>* shownServers() const;
    /// A line of entries side by side, of which only the lines in view are built.
    engine::Node* makeLine(int line);
    void fillLine(engine::Node& line, int index);
    /// Also shows the zone chosen on the toggles.
    void makeZoneToggles();
    engine::Node* makeZoneToggle(int tag);
    void fillZoneToggle(engine::Node& place, int index) const;

    /// Every zone that has been listed while the window was open.
    std::set<int> zoneIds_;
    size_t zoneIndex_ = 0;
    /// The radio group: the layout's own toggle first, then every copy made, of which only those in view show.
    std::vector<ui::UEPToggleButton*> zoneToggles_;
    ui::UEPToggleButton* firstToggle_ = nullptr;
    std::unique_ptr<ui::RecycledRows> zones_;
    std::unique_ptr<ui::RecycledRows> lines_;
    /// The nodes of each entry of a line that carry its index, renumbered as the line is shown for other entries.
    ui::RowTags entryTags_;
};

}  // namespace velora
