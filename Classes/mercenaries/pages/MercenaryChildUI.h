#pragma once

#include <memory>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/mercenaries/records/MercenaryData.h"
#include "velorasoft/ui/UIScrollView.h"

namespace ui {
class RecycledRows;
class UEPToggleButton;
}  // namespace ui

namespace velora {

/// Hears which entry of a page's roster strip is chosen.
class MercenaryChildUIListener {
public:
    virtual ~MercenaryChildUIListener() = default;
    /// With the entry's toggle button.
    virtual void changeRoleSelect(engine::Node* button) = 0;
};

/// The base of the pages that show one mercenary, beside a strip of the whole roster.
class MercenaryChildUI : public MenuController {
public:
    MercenaryChildUI();
    ~MercenaryChildUI() override;

    /// The mercenary of a strip's button, which keeps it alive. Null for any other node.
    static MercenaryData* mercenaryOf(engine::Node* button);

    void setMercenaryChildUIListener(MercenaryChildUIListener* listener) { listener_ = listener; }
    virtual void resetMercenaryData(MercenaryData* data) = 0;
    /// Builds the strip anew and selects `current`; without one, the battle mercenary or else the first.
    virtual void initMercenaryTipLeft(const MercenaryData* current);
    /// After a mercenary has left the roster: builds the strip anew, and selects that position or else the last.
    virtual void delSelectByIndex(uint32_t index);
    void RoleSelect(engine::Node* button);
    void updateArrowState(vl::UIScrollView* strip) const;
    void resetMercenaryUnlockCorner(uint64_t mercenaryId, uint32_t count) const;

    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    /// `name` is a position in the roster.
    engine::Node* getPlayerHelpNode(const std::string& name) override;

protected:
    /// Loads a tab of the main window, with its strip.
    bool loadPage(const std::string& layout, MercenaryData* current, MercenaryChildUIListener* listener);
    MercenaryBaseInfo& base() const { return *current_->getBaseInfo(); }

    engine::Ref<MercenaryData> current_;

private:
    static ui::UEPToggleButton* getBtnByCanvas(engine::Node* entry);
    static ui::UEPToggleButton* addBtnByCanvas(engine::Node* head, engine::Node* frame, engine::Node* entry);
    static void resetMercenaryUnlockCornerByCanvas(engine::Node* entry, uint32_t count);
    vl::UIScrollView* strip() const;
    engine::Node* entryAt(int position) const;
    engine::Node* makeEntry(int tag);
    /// Shows the mercenary at a roster position in an entry, checked when it is the chosen one.
    void fillEntry(engine::Node& entry, int position);
    /// A tap checked an entry's button.
    void chooseEntry(engine::Node* button);

    engine::Weak<MercenaryChildUIListener> listener_;
    /// The entries in view, each tagged with its mercenary's roster position.
    std::unique_ptr<ui::RecycledRows> entries_;
    /// The buttons of every entry made, which are one group.
    std::vector<engine::Weak<ui::UEPToggleButton>> buttons_;
    /// The roster position of the chosen entry, or -1.
    int chosen_ = -1;
};

}  // namespace velora
