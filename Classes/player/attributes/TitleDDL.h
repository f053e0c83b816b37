#pragma once

#include "Classes/gameui/windows/DropDownListUI.h"

namespace velora {

/// The list in which the player picks the title over the hero's head.
class TitleDDL : public DropDownListUI {
public:
    static TitleDDL* createTitleDDL() { return engine::make<TitleDDL>(); }

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;

protected:
    const vl::XMLNode* getItemXMLNode() override;
    void createItem(vl_uiedit::UEComponent* row, DropDownListItem* item, bool isLast) override;

private:
    void doSelectItem(int index);
    void sendSelect(int titleId);
    void updatePersonalAttributeUITitle(int titleId) const;

    /// Never shown; the rows are copied from it.
    engine::Ref<engine::Node> rowLayout_;
};

}  // namespace velora
