#pragma once

#include "Classes/story/guide/steps/PlayerHelpFactory.h"

namespace velora {

class PHEUi;

/// Waits until a window or a part of the HUD is on screen and has finished opening, hands it to the script's UI
/// object and lets the script go on. It gives up the search after a number of frames.
class PFWOpenUI : public PlayerHelpFactory, public ui::AddVLFormBaseListener {
public:
    static PFWOpenUI* createPFWOpenUI() { return engine::make<PFWOpenUI>(); }
    PFWOpenUI();
    ~PFWOpenUI() override;

    void initFactory() override;
    void update(float seconds) override;
    bool checkController(ui::VLFormBase* form) override;
    void addVLFormBase(ui::VLFormBase* form, engine::Node* node) override;

    bool checkNode(engine::Node* node);
    /// Whether the found window has settled: no opening animation and no network wait.
    bool checkOpenFinish();

    bool isFound() const { return found_; }

private:
    /// The script's UI object, while the guide lasts.
    PHEUi* searchedUI() const;
    void searchHud();

    int uiKind_ = 0;
    int countdown_ = -1;
    int settleCount_ = 200;
    bool found_ = false;
    int additionValue_ = 0;
    engine::Weak<ui::VLFormBase> foundForm_;
};

}  // namespace velora
