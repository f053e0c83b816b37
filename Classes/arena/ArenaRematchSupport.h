#pragma once

#include <memory>

#include "Classes/arena/records/ArenaMessages.h"
#include "Classes/gameui/windows/MenuController.h"

namespace ui {
class RecycledRows;
}

namespace velora {

/// A finalist's support: the finalist, the flowers and eggs given, and the two ways of giving more.
class ArenaRematchSupport : public MenuController {
public:
    /// Null without a finalist.
    static ArenaRematchSupport* create(std::shared_ptr<_FinalList> finalist);
    /// The open support screen, or null.
    static ArenaRematchSupport* getInstance();

    explicit ArenaRematchSupport(std::shared_ptr<_FinalList> finalist);
    /// Asks the finals for their news if the player has given support.
    ~ArenaRematchSupport() override;

    bool init() override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

    /// Gives the first kind of support.
    void reqSupportPlayer();

private:
    engine::Ref<engine::Node> rowTemplate_;
    /// The lines of support.
    std::unique_ptr<ui::RecycledRows> rows_;
    void support(uint8_t kind);
    void UpdateUI();

    std::shared_ptr<_FinalList> finalist_;
    engine::Ref<ArenaRematchSupportNetMsg> reply_;
    bool refreshFinals_ = false;
};

/// How support works.
class ArenaRematchSupportRule : public MenuController {
public:
    static ArenaRematchSupportRule* create() { return engine::create<ArenaRematchSupportRule>(); }
    bool init() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
};

/// Asks before the first support.
class ArenaRematchFirstSupport : public MenuController {
public:
    static ArenaRematchFirstSupport* create() { return engine::create<ArenaRematchFirstSupport>(); }
    bool init() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
};

}  // namespace velora
