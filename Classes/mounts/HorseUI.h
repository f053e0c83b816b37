#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/mounts/HorseStandPage.h"
#include "Classes/mounts/records/HorseRecords.h"

namespace ui {
class RecycledRows;
class SimpleAnimat;
class UEPFileNode;
class UEPToggleButton;
}  // namespace ui

namespace velora {

/// The mount page: the player's mounts in a list, the chosen one on a stand with the rider, its power, riding and
/// trying, the training of its four attributes and the way to advance it. Replies reach it through the hub.
///
/// The list builds entries only for the mounts in view, and fills them again for those that scroll in; the selection
/// is held by the mount's place in the list, and an entry shows it checked whenever it shows that place.
class HorseUI : public HorseStandPage {
public:
    static HorseUI* create();
    /// The screen made last, while it lives.
    static HorseUI* getInstance();

    HorseUI();
    ~HorseUI() override;
    bool init() override;

    /// The mount data has been stored: power, figure and list, then the trained attributes are asked for.
    void initUiData(bool playSound);
    /// Puts a mount on the figure on the stand, with the rider or alone.
    void changeHorse(int avatarId, int riderOffset, uint32_t effectId, bool playEffect, bool onlyHorse);
    /// The selected mount; 0 without one.
    uint32_t getHorseSkinId() const;
    void setButtonState(uint8_t state);
    void updateHorseList(bool playEffect);
    /// The list's entry of a mount, while it is in view.
    ui::UEPFileNode* getEntry(int position) const;
    /// Does nothing.
    void setHorseState() {}

    // The training panel: HorseUITraining.cpp.
    /// Draws the panel from the stored data; with `playSound` it follows a training.
    void updateTrainedUI(bool playSound);
    /// Hides the panel for a mount that is not owned.
    void setTrainBtnsState(bool hide);
    void drawAttExpBar(const std::string& row, const std::string& canvas, int value, int max, float fullWidth);
    void resetNetWait(float) { networkWait_ = false; }
    void resetCriWait(float) { criticalWait_ = false; }
    bool isTouchLocked() const { return networkWait_ || criticalWait_; }

    engine::Node* getPlayerHelpNode(const std::string& name) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void restoreToggle(const std::string& name, vl::UICompoment* component);
    void selectEntry(vl::UICompoment* component);
    void ride(vl::UICompoment* component);
    void train(uint8_t kind);
    void confirmHighTraining();
    void drawSecondAttributes(const struct _HORSE_DATA& data) const;
    vl::UIScrollView* mountList() const;
    /// Makes the list's rows on the first mount data, taking the template out of the list.
    void makeRows(vl::UIScrollView* list);
    engine::Node* makeEntry(int tag);
    /// Sets all that the mount at a position shows in an entry, which may have shown another.
    void fillEntry(engine::Node& row, int position) const;
    /// Scrolls so that the selected mount's entry is in the middle of the list.
    void lookAtSelected(vl::UIScrollView* list) const;

    engine::Weak<ui::SimpleAnimat> changeEffect_;
    unsigned mountSound_ = 0;
    int selectedIndex_ = -1;
    /// The mounts of the last mount data, in list order.
    std::vector<_HORSE_SKIN> skins_;
    /// The entries' template, kept out of the list.
    engine::Ref<ui::UEPFileNode> model_;
    /// The toggles of every entry made, one radio group.
    std::vector<engine::Weak<ui::UEPToggleButton>> toggles_;
    std::unique_ptr<ui::RecycledRows> rows_;
    bool allFull_ = false;
    bool criticalWait_ = false;
    bool networkWait_ = false;
};

}  // namespace velora
