/*
 * Shows a mercenary's attribute values in the panel that its base class builds. The factories open
 * the panel on a MercenaryAttribute, with or without adding it to a form, and shownAttributes
 * supplies the values to lay out. A touch on "close" marks the panel closed and then tells the
 * subscribers of eventClose; other touches go to the base.
 */
#pragma once

#include "Classes/mercenaries/records/MercenaryAttribute.h"
#include "Classes/player/attributes/AttributeDetailUI.h"
#include "ui/forms/VLForm.h"

namespace velora {

/// The attribute tabs of one of the player's mercenaries, or of a candidate. It keeps the record alive.
class MercenaryAttributeDetailUI : public AttributeDetailUI {
public:
    static MercenaryAttributeDetailUI* createAttributeDetailUI(engine::Point worldPos, MercenaryAttribute* source) {
        return openAs<MercenaryAttributeDetailUI>(worldPos, source);
    }
    static MercenaryAttributeDetailUI* createAttributeDetailUI(ui::VLForm* form, engine::Point worldPos,
                                                               MercenaryAttribute* source) {
        MercenaryAttributeDetailUI* panel = createAttributeDetailUI(worldPos, source);
        form->addComponent(panel);
        return panel;
    }

    // Scripts fill a list of their own with these.
    using AttributeDetailUI::createBase;
    using AttributeDetailUI::createElement;
    using AttributeDetailUI::createSpecial;

    virtual void closeAttributeUI() {
        setClosed();
        eventClose(0);
    }
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override {
        if (name == "close") {
            closeAttributeUI();
        } else {
            AttributeDetailUI::onTouchFromUEComp(name, touched);
        }
    }

    delegates::CMultiDelegate1<int> eventClose;

protected:
    ShownAttributes shownAttributes() const override {
        // The cast is unchecked, so attrSource_ must hold a MercenaryAttribute or null. Null gives
        // an empty ShownAttributes instead of reading the rates.
        auto* values = static_cast<MercenaryAttribute*>(attrSource_.get());
        return values ? ShownAttributes{values, values->getHPRecoveryRate(), values->getMPRecoveryRate(),
                                        values->getElementType(), false}
                      : ShownAttributes{};
    }
};

}  // namespace velora
