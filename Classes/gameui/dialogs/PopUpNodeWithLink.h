#pragma once

#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/text/TextLinkListener.h"

namespace velora {

/// The standard dialog, with a content in the game's span markup whose links can be clicked.
class PopUpNodeWithLink : public PopUpUI, public TextLinkListener {
public:
    static PopUpNodeWithLink* createPopUpUI(const std::string& okActionName, const std::string& cancelActionName,
                                            const std::string& content, VLMessageListener* listener,
                                            PopUpNodeWithLinkListener* linkListener, int id = 0);

    using PopUpUI::PopUpUI;

    void setLinkData(DialogData data) { linkData_ = std::move(data); }
    void* getLinkData() const { return linkData_.get(); }

    /// Icons always come from the game's own atlas.
    void createUI() override;
    void textLink(const std::string& link, engine::Point worldPos) override;
    /// Its links too, when the one who heard them has gone: the world of a map that has gone heard both.
    void answerTo(VLMessageListener* listener) override;

    delegates::CMultiDelegate2<ui::UIComponent*, std::string> linkDelegate;

protected:
    TextShow* createContent(int width) override;

private:
    engine::Weak<PopUpNodeWithLinkListener> linkListener_;
    DialogData linkData_;
};

}  // namespace velora
