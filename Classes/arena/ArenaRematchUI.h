#pragma once

#include "Classes/arena/ArenaKit.h"
#include "Classes/arena/records/ArenaMessages.h"
#include "Classes/social/chat/ChatStrip.h"

namespace ui {
class RecycledRows;
}

namespace velora {

/// The rematch, the tournament's qualifying stage: its notice and state, the player's rank, the qualifiers, a line of
/// live chat, and while it is open the queue for a fight and the time until it closes.
class ArenaRematchUI : public ArenaQueueWindow, public ChatListener {
public:
    static constexpr int kFunction = 6000;

    static ArenaRematchUI* create() { return engine::create<ArenaRematchUI>(); }
    ArenaRematchUI();
    ~ArenaRematchUI() override;

    /// Asks for the rematch; nothing shows until it comes.
    bool init() override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void newMessage(ChatData* line) override { chat_.newMessage(line); }

    void reqUpdateMainUI();
    uint32_t getCountdown() const { return countdown_; }

private:
    engine::Ref<engine::Node> rowTemplate_;
    /// The qualifiers after the first record, which is never drawn.
    std::unique_ptr<ui::RecycledRows> rows_;
    void onOverview(ArenaRematchUINetMsg& reply);
    void onQueued(PVPRemateRequestToQueueUp& reply) {
        showWaiting(reply.getAverageWaitTime(), reply.getRemainTime(), kWaitingIcon);
    }
    NormalNetMsg* quitRequest() const override { return new PVPRemateRequestToQuitQueueUp; }

    void createUI();
    void UpdatePlayerList();
    void updateTime(float);
    void lookSelf();

    static constexpr int kWaitingIcon = 70;

    engine::Ref<ArenaRematchUINetMsg> rematchMsg_;
    ChatStrip chat_;
    uint32_t countdown_ = 0;
    int rowHeight_ = 0;
};

}  // namespace velora
