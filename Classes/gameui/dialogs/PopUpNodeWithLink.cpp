/*
 * Extends the standard dialog with clickable links. The parsed content reports clicks back to the
 * dialog, which passes them to its link listener and then to `linkDelegate`; a click does not
 * itself close the dialog.
 */
#include "Classes/gameui/dialogs/PopUpNodeWithLink.h"

#include "Classes/gameui/text/TextShowParse.h"

namespace velora {

PopUpNodeWithLink* PopUpNodeWithLink::createPopUpUI(const std::string& okActionName,
                                                    const std::string& cancelActionName, const std::string& content,
                                                    VLMessageListener* listener,
                                                    PopUpNodeWithLinkListener* linkListener, int id) {
    auto* dialog = new PopUpNodeWithLink(okActionName, cancelActionName, content, listener, id);
    dialog->linkListener_ = linkListener;
    return dialog;
}

void PopUpNodeWithLink::createUI() {
    // Resets only the atlas and sprite, before the base class draws the buttons. The chosen frame
    // is kept in `iconIndex` and survives.
    ok_.icon = cancel_.icon = {};
    PopUpUI::createUI();
}

TextShow* PopUpNodeWithLink::createContent(int width) {
    TextShowParse* text = TextShowParse::node(width);
    text->setFont(24, "song");
    text->parseTxt(content_, 0xffffff);
    text->setTouch(this);
    return text;
}

void PopUpNodeWithLink::answerTo(VLMessageListener* listener) {
    PopUpUI::answerTo(listener);
    // A link listener that is still there is kept. Otherwise the new listener takes over if it
    // also hears links; if not, the cast gives null and only the delegate hears them.
    if (listener && linkListener_.expired()) {
        linkListener_ = dynamic_cast<PopUpNodeWithLinkListener*>(listener);
    }
}

void PopUpNodeWithLink::textLink(const std::string& link, engine::Point worldPos) {
    if (linkListener_) {
        linkListener_->textLink(link, worldPos, this);
    }
    linkDelegate(this, link);
}

}  // namespace velora
