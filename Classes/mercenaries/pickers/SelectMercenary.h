#pragma once

#include "Classes/items/SelectItemBaseUI.h"
#include "Classes/mercenaries/SelectMercenaryListener.h"
#include "Classes/mercenaries/records/MercenaryData.h"

namespace velora {

/// The list in which the player picks one of the roster. It closes once it has told its listener, which may be null.
class SelectMercenary : public SelectItemBaseUI {
public:
    static constexpr int kTag = 250;

    /// With `checkStates`, the battle mercenary needs a confirmation and a busy one can be called back.
    static SelectMercenary* createSelectMercenaryUI(SelectMercenaryListener* listener, bool checkStates) {
        return engine::create<SelectMercenary>(listener, checkStates);
    }

    SelectMercenary() : SelectItemBaseUI(true) { setTag(kTag); }
    using SelectItemBaseUI::init;
    bool init(SelectMercenaryListener* listener, bool checkStates);

    SelectItemList* getSelectItemList() override;
    void createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) override;
    virtual void selectItem(uint32_t index);
    /// Makes the rows a radio group, and picks that row or else the last.
    virtual void removeSelectItemCallBack(uint32_t index);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void onReceived(NormalNetMsg* message) override;
    /// The first free mercenary in view.
    engine::Node* getPlayerHelpNode(const std::string& name) override;

protected:
    static constexpr const char* kRowButton = "nk";
    static constexpr const char* kBackdrop = "xzwk";

    bool open(const std::string& layout, SelectMercenaryListener* listener);
    /// Fills all of a row but its state. Null for an entry that is no mercenary.
    static const MercenaryBaseInfo* fillRow(const ui::NamedComponents& row, SelectItemData* entry);
    static void addPortrait(engine::Node* holder, const MercenaryBaseInfo& base);
    MercenaryData* entryAt(uint32_t index);
    void report(MercenaryData* entry) const;
    void finishWith(MercenaryData* entry);
    virtual void onCalledBack(MercenaryData* entry);

    void rowMade(ui::UEPFileNode& row) override;
    /// Every picker's rows show the chosen entry's check, whoever fills them.
    void rowShown(ui::UEPFileNode& row, int index) override;
    /// Checks the row's toggle, where it has one, for the chosen entry alone.
    void showChoice(const ui::UEPFileNode& row) const;

    engine::Weak<SelectMercenaryListener> listener_;

private:
    bool checkStates_ = true;
    /// The entry whose toggle is checked, where the rows have toggles; it stays with its entry as the list scrolls.
    int chosen_ = -1;
    /// Makes the toggles of all rows made one radio group, and those of the rows made later join it.
    void groupToggles();

    /// The toggles of all rows made; one group once `removeSelectItemCallBack` has run, as before that a tap on the
    /// checked toggle must still reach the picker (a pop-up that was cancelled leaves its row checked).
    std::vector<engine::Weak<ui::UEPToggleButton>> toggles_;
    bool grouped_ = false;
};

/// The picker without the battle mercenary.
class SelectEffectitveMercenary : public SelectMercenary {
public:
    std::vector<SelectItemData*> getVItemList() override { return getSelectItemList()->getEffectiveItemList(); }
};

}  // namespace velora
