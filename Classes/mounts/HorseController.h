#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/net/NetMsgListener.h"
#include "platform/engine/base/Ref.h"

namespace engine {
class Node;
}

namespace velora {

class HorseData;
class HorseDeblockingDetail;
class HorseDeblockingStrenghen;
class HorseDeblockingUI;
class HorseTrained;
class HorseUI;
class NormalNetMsg;

/// Where most mount replies arrive: it stores them, redraws the mount screen that shows them and asks again where a
/// change calls for it. It also keeps the mount whose sealed position is viewed, and the re-roll's locked slots.
class HorseMessage : public NetMsgListener {
public:
    ~HorseMessage() override;

    void onReceived(NormalNetMsg* message) override;
    void onUnanswered(NormalNetMsg* request) override;
    /// Takes a `new` message; with `wait` the spinner covers the wait. A failure is shown as the warning of `window`,
    /// the mount screen that asks, which goes with it; null only for what the game asks of itself, whose refusal
    /// stays its time. A window that asks it while it opens names itself as `waiter` too: it then waits for the reply
    /// as for a request of its own, and the wait goes with the window, while the hub still stores the reply.
    void sendHorseData(NormalNetMsg* message, bool wait, const engine::Node* window, NetMsgListener* waiter = nullptr);

    uint32_t getHorseId() const { return horseId_; }
    void setHorseId(uint32_t horseId) { horseId_ = horseId; }
    void clearLockPosVec() { locks_.clear(); }
    void setLockPosVec(std::vector<uint32_t> locks) { locks_ = std::move(locks); }
    std::vector<uint32_t> getLockPosVec() const { return locks_; }
    bool isLockAtt(int pos) const;
    /// Stores what a training reply says. A reply without rows stores nothing.
    void setTraUpdateAtt(NormalNetMsg* message);

private:
    /// A request that the hub sent, and the screen for which it asked.
    struct Asked {
        engine::Weak<NormalNetMsg> message;
        engine::Weak<engine::Node> window;
        /// Sent with the spinner, whose overlay shows its refusal itself.
        bool waited = false;
    };
    /// Forgets the request, and gives what it asked; an empty one for a reply that the hub did not ask for.
    Asked takeAsked(const NormalNetMsg* message);

    uint32_t horseId_ = 0;
    std::vector<uint32_t> locks_;
    std::vector<Asked> asked_;
};

/// The mount feature's one instance, from the mount menu's opening to its closing: it owns the data store and the
/// hub, and names the mount screens that are open so that replies reach them. A screen that goes is forgotten.
class HorseController {
public:
    static HorseController* getInstance();
    /// Whether there is one now, without making it.
    static bool hasInstance();
    /// Deletes the instance, with its store and hub.
    void release();

    HorseData* getHorseData();
    HorseMessage* getHorseMsg();

    /// Forgets the unlocking screen, and gives the main screen, made if there is none.
    HorseUI* createHorseUI();
    /// Forgets the main screen, and gives the unlocking screen, made if there is none.
    HorseDeblockingUI* createHorseDeblockingUI();
    /// The held detail screen, whatever its position, or a new one.
    HorseDeblockingDetail* createHorseDeblockingDetail(int position);
    HorseDeblockingStrenghen* createHorseDeblockingStrenghen();

    HorseUI* getHorseUI() const { return main_; }
    HorseDeblockingUI* getDeblockingUI() const { return unlocking_; }
    HorseDeblockingDetail* getHorseDeblockingDetail() const { return detail_; }
    HorseDeblockingStrenghen* getHorseDeblockingStrenghen() const { return reroll_; }
    HorseTrained* getHorseTrained() const { return training_; }

    void setHorseUINULL() { main_ = nullptr; }
    void setHorseDeblockingUINULL() { unlocking_ = nullptr; }
    void setHorseDeblockingDetailNULL() { detail_ = nullptr; }
    void setHorseDeblockingStrengthenNULL() { reroll_ = nullptr; }
    void setHorseTrainedNULL() { training_ = nullptr; }

    void setIsExist(bool exists) { exists_ = exists; }
    bool getIsExist() const { return exists_; }

    /// The mount selected on the open main screen; 0 without one.
    static uint32_t selectedSkinId();

    ~HorseController();

private:
    HorseController() = default;

    std::unique_ptr<HorseMessage> hub_;
    std::unique_ptr<HorseData> data_;
    // A screen's node tree owns it; these only watch, so a screen that is gone reads as null.
    engine::Weak<HorseUI> main_;
    engine::Weak<HorseDeblockingUI> unlocking_;
    engine::Weak<HorseTrained> training_;
    engine::Weak<HorseDeblockingDetail> detail_;
    engine::Weak<HorseDeblockingStrenghen> reroll_;
    bool exists_ = false;
};

}  // namespace velora
