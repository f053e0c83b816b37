/*
 * Lets the player pick a title and waits for the server before showing it. A touch on a row
 * becomes an item index, then a title id in a request; the list stays open until the reply.
 * Success passes the title's text to the attribute page, and either outcome closes the list.
 */
#include "Classes/player/attributes/TitleDDL.h"

#include "Classes/app/MainController.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/role/PersonalAttributeNetMsg.h"
#include "Classes/player/attributes/PersonalAttributeUI.h"
#include "Classes/player/attributes/RoleSheet.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kRowLayout = "shuxing/ui_chenghao.gui.xml";
constexpr const char* kTitle = "nk";

// Compares by text, not by id. Without a title list no row counts as current.
bool isCurrent(const TitleDDLItem& item) {
    const TitleListNetMsg* titles = MainController::userData->getPersonalAttribute()->getTitleListNetMsg();
    return titles && titles->getCurTitle(true) == item.getTitle();
}

void fillLabel(ui::UEPLabel& label, const TitleDDLItem& item) {
    label.setEnable(true);
    // A label that already has its text node gets it refilled, not doubled.
    auto* text = label.getChildByTag<TextShow>(sheet::kTitleTag);
    if (!text) {
        text = TextShow::node(label.getWidth(), sheet::kTitleBorder);
        text->setAnchorPoint({0, 0.5f});
        text->setPositionY(label.getContentSize().height / 2);
        label.addChild(text, 0, sheet::kTitleTag);
    }
    // The title now worn gets a colour of its own, and the size follows the label's font.
    const std::string style =
        vl::stringFormat("<f color = {0%s} size = {1%d}>", isCurrent(item) ? "ffffff00" : "ffffffff",
                         static_cast<int>(label.getLabel()->getFontSize()));
    text->clearText();
    text->setUntrustedText(style + item.getTitle() + "</f>", vl::TextAnchor::Center);
}

}  // namespace

const vl::XMLNode* TitleDDL::getItemXMLNode() {
    ui::UEEditDecode* decoder = ui::UEEditDecode::getInstance();
    ui::UESurfaceNode* layout = decoder->createFromFile(kRowLayout);
    // The node returned belongs to this layout, so the reference must be held while rows are
    // copied from it.
    rowLayout_ = layout;
    return decoder->findUEXmlNode(layout, "root");
}

void TitleDDL::createItem(vl_uiedit::UEComponent* row, DropDownListItem* item, bool isLast) {
    const ui::Descendants parts(row);
    ui::UEPLabel* label = parts.getUELabel(kTitle);
    if (const auto* title = dynamic_cast<TitleDDLItem*>(item); label && title) {
        fillLabel(*label, *title);
    }
    // The line separates rows, so the last one goes without.
    parts.setShown("xian", !isLast);
}

void TitleDDL::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "totalcontainers") {
        setClosed();
    } else if (name == kTitle) {
        // The row's tag serves as the item's index, which is not the title's id.
        doSelectItem(component->getTag());
    }
}

void TitleDDL::doSelectItem(int index) {
    if (const auto* title = dynamic_cast<TitleDDLItem*>(getSelectItem(index))) {
        sendSelect(title->getId());
    } else {
        // No title at that index means no request and no reply to close the list later, so it
        // closes now.
        setClosed();
    }
}

void TitleDDL::sendSelect(int titleId) {
    NewSendHandler::sendNetMsg(new SelectTitleNetMsg(titleId), this, true, false);
}

void TitleDDL::onReceived(NormalNetMsg* message) {
    if (const auto* reply = message->as<SelectTitleNetMsg>()) {
        if (reply->succeeded()) {
            // Done before closing, while the items and the parent can still be looked up.
            updatePersonalAttributeUITitle(reply->getId());
        }
        setClosed();
    }
}

void TitleDDL::updatePersonalAttributeUITitle(int titleId) const {
    // Under a parent of another type, or for an id not in the list, nothing is updated.
    auto* panel = dynamic_cast<PersonalAttributeUI*>(getParent());
    if (const auto* title = dynamic_cast<TitleDDLItem*>(getItemById(titleId)); panel && title) {
        panel->updateTitle(title->getTitle());
    }
}

}  // namespace velora
