#pragma once

#include <array>

#include "Classes/units/UnitListeners.h"
#include "platform/engine/scene/Node.h"
#include "velorasoft/ui/UIListeners.h"

namespace engine {
class ProgressTimer;
}

namespace velora {

class NotificationShowMainMenuUI;

/// The HUD's frame of the hero's target. A boss's stays hidden, because the boss panel takes its place.
class TargetUI : public engine::Node, public BufferListner, public ui::UECompTouchListener {
public:
    /// The subclass for that kind of unit; null if it has none, or if the frame cannot be built.
    static TargetUI* create(Unit* unit);

    virtual bool init(Unit* unit);
    void onExit() override;
    /// A tap acts as the attack button does.
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

    void showEleType(uint8_t element);
    void updateTargetHP();

    // The frame shows no buffs.
    void initBuffer(const std::vector<State*>&) override {}
    void addBuffer(State*) override {}
    void removeBuffer(uint64_t) override {}

protected:
    /// The target if it is still there and of that class.
    template <class Kind>
    Kind* target() const {
        return dynamic_cast<Kind*>(unit_.get());
    }
    void showName(const std::string& name);
    void showLevel(const std::string& level);
    void showHealth(int32_t hp, int32_t maximum);
    /// For a unit that has no hit points: its bar goes, with the track and the figure.
    void hideHealth();
    /// Names a unit of that class and follows its health; false for any other.
    template <class Kind>
    bool initFighter(Unit* unit);

private:
    using Node::init;

    void initLayers();
    void initBoss();
    bool isFieldBoss() const;
    /// Stacks a field boss's health: the first layer holds the last of it, and the other five take turns.
    void showLayers(uint32_t hp, uint32_t perLayer);
    void onMainMenu(NotificationShowMainMenuUI& menu);

    ui::UESurfaceNode* surface_ = nullptr;
    engine::Weak<Unit> unit_;
    engine::ProgressTimer* hpBar_ = nullptr;
    std::array<vl::UICompoment*, 6> layers_{};
    float layerWidth_ = 0;
    int32_t shownHp_ = 0;
    int32_t shownMaxHp_ = 0;
    bool boss_ = false;
};

class NpcTargetUI : public TargetUI {
public:
    bool init(Unit* unit) override;
};

class MaterialTargetUI : public TargetUI {
public:
    bool init(Unit* unit) override;
};

class MonsterTargetUI : public TargetUI {
public:
    bool init(Unit* unit) override;
    void update(float) override { updateTargetHP(); }
};

class MercenaryTargetUI : public TargetUI {
public:
    bool init(Unit* unit) override;
    void update(float) override { updateTargetHP(); }
};

/// A tap on a friendly player's frame offers what can be done with that player.
class PlayerTargetUI : public TargetUI {
public:
    bool init(Unit* unit) override;
    void update(float seconds) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
};

}  // namespace velora
