#pragma once

#include "Classes/arena/ArenaKit.h"
#include "Classes/arena/records/ArenaMessages.h"

namespace ui {
class RecycledRows;
}

namespace velora {

/// The arena's first stage: the first-placed player, the player's standing and the rows around it, the rules, and
/// the queue for a fight.
class ArenaUI : public ArenaQueueWindow {
public:
    static constexpr int kFunction = 1700;

    /// Asks for the overview at once; the layout is built when it comes.
    static ArenaUI* create();
    ~ArenaUI() override;

    /// False while there is no overview.
    bool init() override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

    void setArenaData(ArenaData* data) { arenaData_ = data; }

private:
    void onOverview(ArenaNetMessage& overview);
    void onQueued(PVPRequestToQueueUp& reply) { showWaiting(reply.getAverageWaitTime(), reply.getRemainTime(), 70); }
    NormalNetMsg* quitRequest() const override { return new PVPRequestToQuitQueueUp; }

    void drawTopOneInfo();
    void drawSelfInfo();
    void createList();
    void createListItem(const ui::NamedComponents& row, const _RankList& entry) const;

    /// Belongs to the reply, and is read only while it is handled.
    ArenaData* arenaData_ = nullptr;
    /// The last reply, whose ranks the list shows.
    engine::Ref<ArenaNetMessage> overview_;
    std::unique_ptr<ui::RecycledRows> rows_;
    /// The colours of the row template's labels, for rows that are not the player's.
    std::vector<vl::Color> rowColors_;
};

/// The arena's rules.
class ArenaDetailUI : public MenuController {
public:
    static ArenaDetailUI* create();
    bool init() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
};

}  // namespace velora
