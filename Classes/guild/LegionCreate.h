#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/text/IMEListener.h"

namespace vl {
class UIScrollView;
}

namespace velora {

class LegionCreateInfoNetMsg;
class LegionCreateNetMsg;

/// Founding a guild: a name of up to six characters, an emblem paged through in an order drawn anew each time, and the
/// price in diamonds. Once the guild stands, its window replaces the search.
class LegionCreate : public MenuController, public vl::IMEListener {
public:
    static LegionCreate* create(ui::VLFormBase* parent);

    void initUIWithData(uint8_t iconNum, uint32_t diamond);
    /// Takes the emblem of the page that is shown.
    void updatePageButton();
    void doCreateLegion();
    uint8_t getChosenEmblem() const { return emblem_; }

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void attachWithIME(vl::UICompoment*) override;
    void detachWithIME(vl::UICompoment* input) override;

private:
    bool init(ui::VLFormBase* parent);
    void onInfo(LegionCreateInfoNetMsg& info);
    void onCreated(LegionCreateNetMsg& guild);
    void onPageChanged(vl::UIScrollView*) { updatePageButton(); }
    void turnPage(int step);
    void closeParent();

    engine::Weak<ui::VLFormBase> parent_;
    engine::Weak<vl::UIScrollView> emblems_;
    std::string name_;
    uint8_t emblem_ = 0;
    uint32_t price_ = 0;
};

}  // namespace velora
