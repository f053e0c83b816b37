#pragma once

#include <memory>
#include <string>

#include "Classes/gameui/dialogs/VLMessage.h"
#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "ui/controls/UIComponent.h"
#include "ui/forms/UIAppear.h"

namespace ui {
class UESurfaceNode;
}
namespace vl_uiedit {
class UEButton;
}

namespace velora {

class TextShow;

/// Is told that a dialog has closed itself because its time ran out.
class PopUpTimeOverListener {
public:
    virtual ~PopUpTimeOverListener() = default;
    virtual void timeOver(int id) = 0;
};

/// A pointer that a dialog carries for its caller. A plain one is only lent; a smart one is kept with the dialog.
class DialogData {
public:
    DialogData(void* lent = nullptr) : data_(std::shared_ptr<void>(), lent) {}
    template <class T>
    DialogData(std::unique_ptr<T> owned) : data_(std::move(owned)) {}
    template <class T>
    DialogData(std::shared_ptr<T> shared) : data_(std::move(shared)) {}
    template <class T>
    DialogData(const engine::Ref<T>& kept) : data_(std::make_shared<engine::Ref<T>>(kept), kept.get()) {}

    void* get() const { return data_.get(); }

private:
    std::shared_ptr<void> data_;
};

/// What the top layer needs of a dialog. A dialog is made empty, with one reference and not autoreleased, so that a
/// script may keep it for a while before it queues or shows it. It builds itself when shown, and gives that reference
/// up then: from there on its parent keeps it. A queue record that goes without having shown its dialog gives it up
/// too.
class PopUpUIBase : public ui::UIComponent {
public:
    /// Begins with `handOverReference`.
    virtual void createUI() = 0;
    /// Leaves its parent in the next tick.
    virtual void doClose() { safeRemoveFromParent(true); }
    virtual void doMessageAction() {}
    virtual bool equal(const engine::Node* other) const;
    /// The back key: answers as the dialog's way out would, and says whether it has one.
    virtual bool answerBack() { return false; }
    /// Once it has been answered or closed, while it still shows on its way out.
    virtual bool isLeaving() const { return false; }

    /// Queues the dialog on the top layer, in a message that belongs to its listener. What another player asks is
    /// queued as his (tools/dialog-places lists every place that queues a dialog, and whose word each is).
    void enqueue(DialogFrom from = DialogFrom::game, int priority = 0);

    /// Gives the reference that the dialog was made with to the autorelease pool, once; later calls do nothing.
    void handOverReference();

    /// Who hears its answers from now on, such as the next map's world for one that has gone with its map; null while
    /// nobody does.
    virtual void answerTo(VLMessageListener* listener) { messageListener = listener; }

    /// May be null.
    engine::Weak<VLMessageListener> messageListener;

private:
    bool referenceHandedOver_ = false;
};

/// The standard dialog: rich text over an OK and a cancel button. A press goes to the listener as an action of the
/// button's name, and closes the dialog.
///
///     PopUpUI::createPopUpUI("light", "back", kLightQuestion.format(price), this)->enqueue();
class PopUpUI : public PopUpUIBase, public ui::ActionListener, public ui::UECompTouchListener, public UIAppearListener {
public:
    /// What `buttonDelegate` reports.
    enum Answer { kOk = 0, kCancel = 1 };

    /// A button with an empty name and no icon is hidden, and the other is centred.
    static PopUpUI* createPopUpUI(const std::string& okActionName, const std::string& cancelActionName,
                                  const std::string& content, VLMessageListener* listener, int id = 0);

    PopUpUI(const std::string& okActionName, const std::string& cancelActionName, std::string content,
            VLMessageListener* listener, int id);

    // Captions, set before the dialog is shown. An icon is a frame of the game's atlas, or of another.
    void setOkCancelString(const std::string& ok, const std::string& cancel);
    void setOkIcon(int frame) { ok_.setIcon({}, frame); }
    void setOkIcon(const std::string& atlas, const std::string& sprite, int frame);
    void setCancelIcon(int frame) { cancel_.setIcon({}, frame); }
    void setCancelIcon(const std::string& atlas, const std::string& sprite, int frame);

    /// Arrives as `event->action->getActionData()`.
    virtual void setOKActionData(DialogData data) { ok_.setData(std::move(data)); }
    virtual void setCancelActionData(DialogData data) { cancel_.setData(std::move(data)); }

    /// Grows out of a screen point; (0, 0) stands for the middle.
    void setShowAnimUI(bool show, engine::Point origin = {});
    /// Closes without an answer after that long; 0 is never.
    void setCloseTime(int seconds);
    void setTimeOverListener(PopUpTimeOverListener* listener) { timeOverListener_ = listener; }
    /// While set, the buttons do nothing.
    void setIsClosed(bool closed);
    bool getIsClosed() const { return isClosed_; }
    /// For a question whose cancel loses what the player has, such as the game itself: the back key, pressed by
    /// reflex when a box appears, then leaves the question open instead of answering it.
    void setBackKeepsOpen(bool keeps) { backKeepsOpen_ = keeps; }
    int getId() const { return id_; }

    void createUI() override;
    void doClose() override;
    bool equal(const engine::Node* other) const override;
    /// The cancel button's answer, when the dialog offers one and the back key may give it.
    bool answerBack() override;
    bool isLeaving() const override { return leaving_; }
    void update(float seconds) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void appearDone(UIAppear*) override {}
    void uiRemoved(UIAppear*) override;

    /// Fired before the listener is told.
    delegates::CMultiDelegate2<ui::UIComponent*, int> buttonDelegate;
    /// Fired with the id.
    delegates::CMultiDelegate1<int> timeOverDelegate;

protected:
    struct IconInfo {
        std::string atlas = "atlas_game/output/game1.xml";
        std::string sprite = "dongtai";
    };

    /// One of the two answers.
    struct Choice {
        explicit Choice(const std::string& actionName);

        bool isOffered() const { return !name.empty() || iconIndex != 0; }
        void setIcon(IconInfo source, int frame);
        void setData(DialogData carried);
        void showIconOn(vl_uiedit::UEButton& target) const;
        /// Shows the text, or else the icon, which is `defaultIcon` unless one was chosen.
        void dress(vl_uiedit::UEButton& target, int defaultIcon);

        std::string name;
        engine::Ref<ui::Action> action;
        DialogData data;
        std::string text;
        IconInfo icon;
        int iconIndex = 0;
    };

    /// Decodes the layout and fills in its content; the buttons are left to the caller. False if it is missing.
    bool loadLayout(const std::string& path);
    virtual TextShow* createContent(int width);
    /// The content in the dialogs' own size.
    std::string contentMarkup() const;
    void startAppearing();
    void answer(Answer which);

    const int id_;
    Choice ok_;
    Choice cancel_;
    std::string content_;
    engine::Weak<ui::UESurfaceNode> surface_;
    engine::Weak<TextShow> contentText_;

private:
    void arrangeButtons();

    engine::Ref<UIAppear> appear_;
    engine::Weak<PopUpTimeOverListener> timeOverListener_;
    engine::Point animOrigin_;
    float closeTime_ = 0;
    bool showAnim_ = false;
    bool isClosed_ = false;
    bool leaving_ = false;
    bool backKeepsOpen_ = false;
};

}  // namespace velora
